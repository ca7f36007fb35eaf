// An open serial port.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "host/deadline.h"
#include "host/descriptor.h"
#include "host/files/stream.h"
#include "pelorus/host/serial.h"

namespace pelorus::host {

// Methods that return a DWORD give ERROR_SUCCESS or the reason of their failure.
class SerialDevice final : public Stream {
 public:
  // "COM4" for "com4:" and for "\\.\COM4"; nothing for a name that is no port's.
  static std::optional<std::string> NameIn(std::u16string_view file_name);
  // Null on failure, with the reason for GetLastError.
  static std::shared_ptr<SerialDevice> Open(const std::string& name);

  SerialDevice(Descriptor tty, Descriptor wake_up, const DCB& settings);
  ~SerialDevice() override;

  Transfer Read(std::span<uint8_t> buffer) override;
  Transfer Write(std::span<const uint8_t> bytes) override;
  void OnHandleClosed() override;

  DCB GetSettings();
  DWORD SetSettings(const DCB& settings);
  COMMTIMEOUTS GetTimeouts();
  void SetTimeouts(const COMMTIMEOUTS& timeouts);

  void WatchLines(DWORD mask);
  DWORD WaitForLines(DWORD& events);

  int Tty() const { return tty_.get(); }

 private:
  template <class Move>
  Transfer MoveSome(short readiness, Deadline deadline, Move move);

  // Both stay open until the last call has left, so that their numbers cannot pass to another port meanwhile.
  const Descriptor tty_;
  const Descriptor wake_up_;  // Readable once the handle is closed.
  std::atomic<bool> closed_{false};

  std::mutex mutex_;  // Guards the rest.
  DCB settings_;
  COMMTIMEOUTS timeouts_{};
  std::condition_variable watch_changed_;
  DWORD watch_mask_ = 0;
  DWORD watch_count_ = 0;  // Calls of WatchLines.
  DWORD lines_seen_ = 0;
};

}  // namespace pelorus::host
