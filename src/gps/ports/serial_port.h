// A serial port that reads, writes and watches the modem lines on threads of its own.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/containers/data_block.h"
#include "core/containers/queue.h"
#include "core/containers/variant.h"
#include "core/threads/thread.h"
#include "gps/ports/port_device.h"

namespace pelorus {

class vxSerialPort;

// Takes a port's notices, on the port's threads, in place of its queues and events.
class vxSerialListener {
 public:
  virtual void OnData(vxSerialPort& port, vxDataBlock& block) = 0;
  virtual void OnError(vxSerialPort& port) = 0;
  virtual void OnSent(vxSerialPort& port, int32_t count) = 0;
  // The host's MS_ bits.
  virtual void OnModemStatus(vxSerialPort& port, uint32_t status) = 0;

 protected:
  ~vxSerialListener() = default;
};

// The kinds of a port's events, whose owner is the port's ID.
enum class SerialPortEvent : int32_t { kData = 1, kSent = 2, kError = 3, kModem = 4 };

// Open and Close are for one thread at a time, and the rest for any. A thread that fails leaves its reason as the
// port's error, sets the error event and ends; the port counts as open until it is closed.
class vxSerialPort final : public vxObject {
 public:
  explicit vxSerialPort(vxSerialListener* listener = nullptr) : listener_{listener} {}

  // Does nothing when it is open already.
  void Open();
  // Drops what is queued, and returns when the threads have ended.
  void Close() override;
  bool IsOpen() const { return device_ != nullptr; }

  // The device's name. The number can be set only while the port is closed; a null prefix means "COM".
  void SetPort(int32_t number);
  int32_t GetPort() { return Get(number_); }
  void SetPrefix(Ref<vxString> prefix);
  void SetPrefix(const char* prefix) { SetPrefix(prefix ? MakeRef<vxString>(prefix) : nullptr); }
  Ref<vxString> GetPrefix() { return Get(prefix_); }

  // These reach an open device at once. One that it refuses fails with errors::kPortSettings, and the old value stays.
  bool SetBaudRate(int32_t rate) { return ChangeLine(line_.baud_rate, rate); }
  bool SetParity(SerialParity parity) { return ChangeLine(line_.parity, parity); }
  bool SetStopBits(SerialStopBits stop_bits) { return ChangeLine(line_.stop_bits, stop_bits); }
  bool SetDataBits(int32_t count) { return ChangeLine(line_.data_bits, count); }
  bool SetHandshake(SerialHandshake handshake) { return ChangeLine(line_.handshake, handshake); }
  int32_t GetBaudRate() { return Get(line_.baud_rate); }
  SerialParity GetParity() { return Get(line_.parity); }
  SerialStopBits GetStopBits() { return Get(line_.stop_bits); }
  int32_t GetDataBits() { return Get(line_.data_bits); }
  SerialHandshake GetHandshake() { return Get(line_.handshake); }

  // Not while a handshake drives the line.
  void SetRTS(bool on);
  void SetDTR(bool on);
  bool GetRTS() { return Get(line_.rts); }
  bool GetDTR() { return Get(line_.dtr); }
  bool SetBreak(bool on);
  void SetIR(bool on);
  // A closed port gives what was last read.
  bool GetDSR();
  bool GetCTS();
  bool GetRing();
  bool GetRLSD();

  // Takes effect when the time-outs are next applied: by Open or SetWriteTimeout.
  void SetReadMode(SerialReadMode mode) { read_mode_ = mode; }
  SerialReadMode GetReadMode() const { return read_mode_; }
  // On top of a millisecond for each byte.
  void SetWriteTimeout(uint32_t milliseconds);

  // All are on at first. Switching one off empties its queue. Open starts the modem thread only if it is wanted.
  void EnableReceive(bool on) { Enable(received_, on); }
  void EnableSentNotify(bool on) { Enable(sent_, on); }
  void EnableModemEvents(bool on) { Enable(modem_, on); }

  // Queues a block for sending. A closed port drops it.
  void Write(Ref<vxDataBlock> block);
  void Purge(bool receive, bool transmit);

  // The oldest of each, or null: a block, a count of bytes, and a SerialModemEvent.
  Ref<vxDataBlock> PopReceived() { return RefCast<vxDataBlock>(received_.queue.Pop()); }
  Ref<vxVariant> PopSent() { return RefCast<vxVariant>(sent_.queue.Pop()); }
  Ref<vxVariant> PopModemEvent() { return RefCast<vxVariant>(modem_.queue.Pop()); }

  // Whoever waits on one resets it.
  Ref<vxEvent> GetDataEvent() const { return received_.event; }
  Ref<vxEvent> GetSentEvent() const { return sent_.event; }
  Ref<vxEvent> GetErrorEvent() const { return error_event_; }
  Ref<vxEvent> GetModemEvent() const { return modem_.event; }

  // Keeps the Widcomm Bluetooth stack from asking the user for a device when its port is opened.
  void SetSuppressBtBrowser(bool suppress);

  // The body of all three threads.
  void OnCallback(vxObject* source, vxObject* argument) override;

 private:
  // Things that one thread queues for another, and the event that says so.
  struct Notices {
    const Ref<vxEvent> event;
    vxQueue queue{};
    std::atomic<bool> enabled{true};
  };

  Ref<vxEvent> NewEvent(SerialPortEvent kind) const { return MakeRef<vxEvent>(GetID(), static_cast<int32_t>(kind)); }

  // Takes the lock and clears the error.
  [[nodiscard]] Guard Enter() {
    Guard guard{lock_};
    ClearError();
    return guard;
  }

  template <class Value>
  Value Get(const Value& member) {
    const Guard guard = Enter();
    return member;
  }

  template <class Value>
  bool ChangeLine(Value& member, Value value) {
    const Guard guard = Enter();
    const Value old = std::exchange(member, value);
    if (ApplyDcb()) return true;
    member = old;
    return false;
  }

  // Under the lock. While the port is closed, those that return a truth value have nothing to do, and succeed.
  bool OpenDevice();
  bool ApplyDcb();
  bool ApplyTimeouts();
  bool Escape(DWORD function, const Error& failure);
  bool StartThreads();
  void SwitchBtBrowser(bool opening) const;

  bool ReadModemLine(DWORD line, const Error& failure);
  void Enable(Notices& notices, bool on);
  void Post(Notices& notices, Ref<vxObject> notice);

  void ReadThread();
  void WriteThread();
  bool Send(const vxDataBlock& block);
  void ModemThread();
  void ReportFailure(const Error& failure);

  vxSerialListener* const listener_;
  const Ref<vxThread> read_thread_ = MakeRef<vxThread>();
  const Ref<vxThread> write_thread_ = MakeRef<vxThread>();
  const Ref<vxThread> modem_thread_ = MakeRef<vxThread>();
  const Ref<vxEvent> error_event_ = NewEvent(SerialPortEvent::kError);
  Notices received_{NewEvent(SerialPortEvent::kData)};
  Notices sent_{NewEvent(SerialPortEvent::kSent)};
  Notices modem_{NewEvent(SerialPortEvent::kModem)};
  Notices to_send_{MakeRef<vxEvent>()};

  std::atomic<HANDLE> device_{nullptr};  // Written under the lock. Null tells the threads that Close has begun.
  std::atomic<DWORD> modem_status_{0};
  std::atomic<SerialReadMode> read_mode_{SerialReadMode::kAnyBytes};

  vxCriticalSection lock_;  // Guards the rest. It is never held while reading, writing or waiting.
  int32_t number_ = 0;
  Ref<vxString> prefix_;
  SerialLineSettings line_;
  uint32_t write_timeout_ms_ = 0;
  bool infrared_ = false;
  bool switches_bt_browser_ = false;
  bool suppress_bt_browser_ = false;
};

}  // namespace pelorus
