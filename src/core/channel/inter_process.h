// A two-way channel for blocks of bytes between processes, built on hidden windows.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/containers/data_block.h"
#include "core/containers/queue.h"
#include "core/string.h"
#include "core/threads/event.h"
#include "core/threads/thread.h"
#include "pelorus/host/messages.h"

namespace pelorus {

// The kinds of a channel's events, whose owner is the channel's ID.
enum class ChannelEvent : int32_t { kData = 1, kSent = 2, kClosed = 3, kAccepted = 4 };

// A server binds a name, listens and accepts; a client connects to the name. Each listener and each end of a connection
// has a thread, and must be ended with Close: dropping the reference is not enough.
//
// Bind, Listen, Connect and Close are for one thread at a time; the rest is for any. When a connection ends by itself,
// the closed event is set, and the reason is the channel's error until Close or the next Connect.
class vxInterProcess final : public vxObject {
 public:
  // An incoming connection knows its peer from the start.
  explicit vxInterProcess(HWND peer = nullptr);

  void Bind(const vxString* name);
  void Bind(const char* name) { Bind(name ? MakeRef<vxString>(name).get() : nullptr); }
  // Clients can connect once it has returned.
  void Listen();
  // The next connection that is waiting, started; null when there is none.
  Ref<vxInterProcess> Accept();

  // Returns without waiting for the server to accept. An incoming connection needs no name.
  bool Connect(const vxString* name = nullptr);
  bool Connect(const char* name) { return Connect(name ? MakeRef<vxString>(name).get() : nullptr); }

  // Queues a block. Those sent before the server has accepted are kept until it does. Once Close has begun, it fails;
  // every block that it took is delivered before the connection ends, unless the connection is lost.
  void Send(Ref<vxDataBlock> block);
  // Null when nothing is waiting.
  Ref<vxDataBlock> Receive();

  // Delivers what is queued, tells the peer, and leaves the channel ready to be bound or connected again. It clears the
  // error as it begins, so that a Send refused meanwhile, or a loss while it delivers, is still reported afterwards.
  void Close() override;

  // The channel sets these, and whoever waits on one resets it. Nothing sets the last.
  Ref<vxEvent> GetDataEvent() { return Hand(data_event_); }
  Ref<vxEvent> GetAcceptEvent() { return Hand(accepted_event_); }
  Ref<vxEvent> GetClosedEvent() { return Hand(closed_event_); }
  Ref<vxEvent> GetSentEvent() { return Hand(sent_event_); }

  HWND GetWindow() const { return window_; }
  bool IsActive() const { return server_thread_->IsRunning() || connection_thread_->IsRunning(); }
  bool HasPeer() const { return peer_ != nullptr; }

  // The body of both threads.
  void OnCallback(vxObject* source, vxObject* argument) override;

  // For the library's shut-down.
  static void ReleaseInstances();

 private:
  static LRESULT WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  Ref<vxEvent> NewEvent(ChannelEvent kind) const { return MakeRef<vxEvent>(GetID(), static_cast<int32_t>(kind)); }
  Ref<vxEvent> Hand(const Ref<vxEvent>& event);
  void ClearCallError();
  bool StartThread(vxThread& thread);
  bool RefuseConnect(const Error& error);

  // On the channel's own thread.
  void RunServerLoop();
  void RunConnectionLoop();
  void Handle(const MSG& message);
  void Flush();
  void Report(const Error& error, bool from_host);
  void End(const Error& reason);

  const Ref<vxEvent> data_event_ = NewEvent(ChannelEvent::kData);
  const Ref<vxEvent> accepted_event_ = NewEvent(ChannelEvent::kAccepted);
  const Ref<vxEvent> closed_event_ = NewEvent(ChannelEvent::kClosed);
  const Ref<vxEvent> sent_event_ = NewEvent(ChannelEvent::kSent);
  const Ref<vxEvent> started_event_ = MakeRef<vxEvent>();  // The thread has its window, or has failed to make it.
  const Ref<vxThread> connection_thread_ = MakeRef<vxThread>();
  const Ref<vxThread> server_thread_ = MakeRef<vxThread>();
  vxQueue accept_queue_;
  vxQueue receive_queue_;
  vxQueue send_queue_;

  // Written only while no thread runs.
  std::u16string title_;
  HWND server_ = nullptr;  // The listener that a client has found.
  bool bound_ = false;

  std::atomic<HWND> window_{nullptr};
  std::atomic<HWND> peer_;
  std::atomic<bool> ended_{false};     // The connection was lost, or closed by the peer.
  std::atomic<bool> stopping_{false};  // Close has begun. Set and cleared under the send lock.
  int32_t silent_ticks_ = 0;           // The thread's own.

  vxCriticalSection send_lock_;   // Before the send queue's own lock.
  vxCriticalSection error_lock_;  // Keeps a call that clears its error from wiping one that the thread reports.
  vxError thread_error_;
};

}  // namespace pelorus
