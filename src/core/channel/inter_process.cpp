#include "core/channel/inter_process.h"

#include "core/channel/channel_class.h"
#include "core/channel/channel_protocol.h"
#include "core/channel/hidden_window.h"
#include "pelorus/host/errors.h"

namespace pelorus {
namespace {

constexpr Error kIsClient{ErrorCode::kWrongState, "Already connected"};
constexpr Error kAlreadyBound{ErrorCode::kWrongState, "Already bound"};
constexpr Error kNotBound{ErrorCode::kWrongState, "Not bound"};
constexpr Error kNameInUse{ErrorCode::kCannotCreate, "Name of interprocess socket in use"};
constexpr Error kCannotCreateWindow{ErrorCode::kCannotCreate, "Error creating window"};
constexpr Error kCannotPostOpen{ErrorCode::kCannotCreate, "PostMessage() VX_WM_OPEN failed"};
constexpr Error kNoService{ErrorCode::kNotFound, "Could not find remote service"};
constexpr Error kAlreadyConnected{ErrorCode::kAlreadyConnected, "Already connected"};
constexpr Error kLost{ErrorCode::kConnectionLost, "Connection lost"};
constexpr Error kPeerClosed{ErrorCode::kConnectionLost, "Remote peer closed connection"};
constexpr Error kNotOpen{ErrorCode::kNotConnected, "Connection not opened"};

using Instances = WindowInstances<vxInterProcess>;

std::u16string ListenerTitle(const vxString& name) { return kListenerTitlePrefix + std::u16string{name.WideView()}; }

}  // namespace

vxInterProcess::vxInterProcess(HWND peer) : peer_{peer} { RegisterChannelClass(WindowProc); }

// Leaves only what the channel's thread has reported, if anything.
void vxInterProcess::ClearCallError() {
  const Guard guard{error_lock_};
  m_copy_err(&thread_error_);
}

Ref<vxEvent> vxInterProcess::Hand(const Ref<vxEvent>& event) {
  ClearCallError();
  return event;
}

void vxInterProcess::Bind(const vxString* name) {
  ClearCallError();
  if (bound_) return;
  if (!name) {
    Fail(errors::kInvalidParameter);
  } else if (connection_thread_->IsRunning()) {
    Fail(kIsClient);
  } else if (FindWindowW(kChannelClass, ListenerTitle(*name).c_str())) {
    Fail(kNameInUse);
  } else {
    title_ = ListenerTitle(*name);
    bound_ = true;
  }
}

void vxInterProcess::Listen() {
  ClearCallError();
  if (bound_) {
    StartThread(*server_thread_);
  } else {
    Fail(kNotBound);
  }
}

Ref<vxInterProcess> vxInterProcess::Accept() {
  ClearCallError();
  auto connection = RefCast<vxInterProcess>(accept_queue_.Pop());
  if (connection) connection->Connect();
  return connection;
}

bool vxInterProcess::Connect(const vxString* name) {
  ClearCallError();
  if (connection_thread_->IsRunning()) return Fail(kAlreadyConnected);
  if (!name && !HasPeer()) return RefuseConnect(errors::kInvalidParameter);
  if (bound_) return RefuseConnect(kAlreadyBound);
  if (!HasPeer()) {
    server_ = FindWindowW(kChannelClass, ListenerTitle(*name).c_str());
    if (!server_) return RefuseConnect(kNoService);
  }
  title_ = kConnectionTitle;
  return StartThread(*connection_thread_);
}

bool vxInterProcess::RefuseConnect(const Error& error) {
  Close();
  return Fail(error);
}

bool vxInterProcess::StartThread(vxThread& thread) {
  if (!thread.Start(*this)) {
    m_copy_err(&thread);
    return false;
  }
  started_event_->Wait();
  return true;
}

void vxInterProcess::Send(Ref<vxDataBlock> block) {
  ClearCallError();
  if (!block) return;
  // Close cannot begin between the test and the push, so its last flush finds every block that was taken.
  Guard guard{send_lock_};
  HWND window = window_;
  if (!window || stopping_ || ended_ || !connection_thread_->IsRunning()) {
    guard.unlock();
    Fail(kNotOpen);
    return;
  }
  send_queue_.Push(std::move(block));
  guard.unlock();
  PostMessageW(window, VX_WM_SEND, 0, 0);
}

Ref<vxDataBlock> vxInterProcess::Receive() {
  ClearCallError();
  return RefCast<vxDataBlock>(receive_queue_.Pop());
}

void vxInterProcess::Close() {
  // Before Send can fail, so that a Send on another thread is told that it came too late.
  {
    const Guard guard{error_lock_};
    thread_error_.ClearError();
    ClearError();
  }
  Guard guard{send_lock_};
  stopping_ = true;
  guard.unlock();
  if (HWND window = window_) PostMessageW(window, VX_WM_STOP, 0, 0);
  connection_thread_->Stop();
  server_thread_->Stop();

  window_ = peer_ = server_ = nullptr;
  title_.clear();
  bound_ = ended_ = false;
  for (vxQueue* queue : {&accept_queue_, &receive_queue_, &send_queue_}) queue->Close();
  for (const auto& event : {accepted_event_, closed_event_, started_event_}) event->Reset();
  {
    // A later call no longer hears what the thread reported, but the caller of Close still can.
    const Guard error_guard{error_lock_};
    thread_error_.ClearError();
  }
  guard.lock();
  stopping_ = false;
}

void vxInterProcess::ReleaseInstances() { Instances::Release(); }

LRESULT vxInterProcess::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto* data = message == WM_COPYDATA ? reinterpret_cast<const COPYDATASTRUCT*>(lparam) : nullptr;
  const auto channel = data && data->dwData == kChannelData ? Instances::Find(window) : nullptr;
  if (!channel) return ForwardChannelMessage(window, message, wparam, lparam);
  const std::span bytes{static_cast<const uint8_t*>(data->lpData), data->lpData ? data->cbData : 0};
  channel->receive_queue_.Push(MakeRef<vxDataBlock>(bytes));
  channel->silent_ticks_ = 0;
  channel->data_event_->Set();
  return 0;
}

void vxInterProcess::OnCallback(vxObject* source, vxObject*) {
  const bool is_server = IsSameObject(source, server_thread_.get());
  if (!is_server && !IsSameObject(source, connection_thread_.get())) return;
  // The list of windows holds the channel while its loop runs, but at unload that reference goes while the loop still
  // reads the channel, and a message handled meanwhile may then drop the last one.
  const Ref<vxInterProcess> self{this};
  HWND window = CreateChannelWindow(title_.c_str(), WindowProc);
  if (!window) {
    Report(kCannotCreateWindow, true);
    started_event_->Set();
    return;
  }
  window_ = window;
  Instances::Add(window, Ref{this});
  started_event_->Set();
  if (is_server) {
    RunServerLoop();
  } else {
    RunConnectionLoop();
  }
  DestroyChannelWindow(window, WindowProc);
  Instances::Remove(window);
}

void vxInterProcess::RunServerLoop() {
  MSG message;
  while (GetMessageW(&message, window_, 0, 0) > 0 && !(message.message == VX_WM_STOP && stopping_)) {
    if (message.message != VX_WM_OPEN) continue;
    accept_queue_.Push(MakeRef<vxInterProcess>(reinterpret_cast<HWND>(message.wParam)));
    accepted_event_->Set();
  }
}

void vxInterProcess::RunConnectionLoop() {
  const auto own_window = reinterpret_cast<WPARAM>(GetWindow());
  if (!PostMessageW(server_ ? server_ : peer_.load(), VX_WM_OPEN, own_window, 0)) Report(kCannotPostOpen, true);
  silent_ticks_ = 0;
  SetTimer(window_, kKeepAliveTimer, kKeepAlivePeriodMs, nullptr);

  bool stop = false;
  MSG message;
  while (GetMessageW(&message, window_, 0, 0) > 0) {
    stop |= message.message == VX_WM_STOP && stopping_;
    if (!ended_) Handle(message);
    if (!ended_ && HasPeer()) Flush();
    // Blocks that wait for a peer keep the loop going, until it comes or the connection is lost.
    if (stop && (ended_ || HasPeer() || send_queue_.Count() == 0)) break;
  }
  if (!ended_.exchange(true) && HasPeer()) PostMessageW(peer_, VX_WM_CLOSE, 0, 0);
}

void vxInterProcess::Handle(const MSG& message) {
  switch (message.message) {
    case VX_WM_OPEN: peer_ = reinterpret_cast<HWND>(message.wParam); break;
    case VX_WM_KEEPALIVE: silent_ticks_ = 0; break;
    case VX_WM_CLOSE:
      peer_ = nullptr;
      End(kPeerClosed);
      break;
    case WM_TIMER:
      if (++silent_ticks_ >= kTicksUntilLost) {
        End(kLost);
      } else if (HasPeer()) {
        PostMessageW(peer_, VX_WM_KEEPALIVE, 0, 0);
      }
      break;
    default: break;
  }
}

void vxInterProcess::Flush() {
  const auto own_window = reinterpret_cast<WPARAM>(GetWindow());
  while (const auto block = RefCast<vxDataBlock>(send_queue_.Pop())) {
    COPYDATASTRUCT data{kChannelData, static_cast<DWORD>(block->GetSize()), block->GetData()};
    const bool taken = SendMessageTimeoutW(peer_, WM_COPYDATA, own_window, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                                           kTicksUntilLost * kKeepAlivePeriodMs, nullptr);
    // If the peer's window is gone, its VX_WM_CLOSE or its silence will say why. One that takes nothing would otherwise
    // hold this thread, and Close, for ever.
    if (!taken && GetLastError() != ERROR_INVALID_WINDOW_HANDLE) return End(kLost);
  }
}

void vxInterProcess::Report(const Error& error, bool from_host) {
  const Guard guard{error_lock_};
  if (from_host) {
    thread_error_.FailWithLastError(error);
  } else {
    thread_error_.Fail(error);
  }
  m_copy_err(&thread_error_);
  closed_event_->Set();
}

void vxInterProcess::End(const Error& reason) {
  KillTimer(window_, kKeepAliveTimer);
  ended_ = true;
  Report(reason, false);
}

}  // namespace pelorus
