// The client's end of the stream from Muxwell, the server that shares one receiver among programs.
#pragma once

#include <atomic>
#include <span>

#include "core/channel/form_sync.h"
#include "core/channel/inter_process.h"
#include "core/containers/ring_buffer.h"

namespace pelorus {

inline constexpr const char* kMuxwellService = "_output";

class vxMuxwellConnection;

// Takes a connection's notices in place of its events.
class vxMuxwellListener {
 public:
  // It reads the buffer under the object lock. A null buffer says that the channel has closed.
  virtual void OnReceived(vxMuxwellConnection& connection, vxRingBuffer* buffer) = 0;

 protected:
  ~vxMuxwellListener() = default;
};

// For one owning thread at a time. When the channel closes, its reason becomes the connection's error and the error
// event is set; the connection counts as open until it is closed.
class vxMuxwellConnection final : public vxObject {
 public:
  // Starts the server unless it answers already, and gives it 15 seconds.
  void EnsureServerRunning();
  // Null when the registry does not say.
  static Ref<vxString> FindServerPath();

  void Open(const vxString* service);
  void Open(const char* service) { Open(MakeRef<vxString>(service).get()); }
  bool IsOpen() const { return thread_->IsRunning(); }
  // The same, with an error when it is not.
  bool CheckOpen();
  // Drops what has not been read. The connection can be opened again.
  void Close() override;

  // The next bytes, up to a bufferful; null when there are none. The rest wait in the channel.
  Ref<vxDataBlock> ReadData();
  Ref<vxRingBuffer> GetQueue() const { return buffer_; }
  void Send(Ref<vxDataBlock> block);

  // Whoever waits on one resets it.
  Ref<vxEvent> GetDataEvent() const { return data_event_; }
  Ref<vxEvent> GetErrorEvent() const { return error_event_; }

  // Set these before Open. The listener is called on the thread that opened the connection, or if `direct` on the
  // connection's own.
  void SetListener(vxMuxwellListener* listener) { listener_ = listener; }
  void SetDirectCallback(bool direct) { direct_ = direct; }
  bool GetDirectCallback() const { return direct_; }

  void OnCallback(vxObject* source, vxObject* argument) override;

 private:
  static constexpr int32_t kBufferSize = 4096;

  void ReaderLoop();
  bool FillBuffer();
  void Announce(vxEvent& event, vxRingBuffer* buffer);
  void NotifyListener(vxRingBuffer* buffer);

  const Ref<vxInterProcess> channel_ = MakeRef<vxInterProcess>();
  const Ref<vxThread> thread_ = MakeRef<vxThread>();
  const Ref<vxEvent> data_event_ = MakeRef<vxEvent>();
  const Ref<vxEvent> error_event_ = MakeRef<vxEvent>();
  Ref<vxFormSync> form_sync_;
  std::atomic<vxMuxwellListener*> listener_{nullptr};
  std::atomic<bool> direct_{false};

  // Under the object lock.
  const Ref<vxRingBuffer> buffer_ = MakeRef<vxRingBuffer>(kBufferSize);
  Ref<vxDataBlock> block_;              // The last one taken from the channel,
  std::span<const uint8_t> left_over_;  // and what the buffer had no room for.
};

}  // namespace pelorus
