/*
 * Carries bytes from the server's channel to a client through a ring buffer. The reader thread
 * waits on the channel, moves what fits into the buffer, and then sets an event or calls the
 * listener, directly or through the form sync. ReadData and the listener's loop fill the buffer
 * again themselves, so data beyond one bufferful needs no new notice. The object lock covers the
 * buffer and the block that is partly moved.
 */
#include "gps/muxwell_connection.h"

#include "core/system/launcher.h"
#include "core/system/reg_key.h"
#include "core/threads/event_set.h"

namespace pelorus {
namespace {

constexpr Error kNotRegistered{ErrorCode::kServerNotRegistered,
                               "Could not start Muxwell. Registry key specifying path not found."};
constexpr Error kStartTimedOut{ErrorCode::kCannotCreate, "Could not start Muxwell. Timeout."};
constexpr Error kNotOpen{ErrorCode::kNotConnected, "Connection not opened"};

constexpr const char* kServerKey = R"(Software\Velkor\Muxwell)";
constexpr const char* kServerProgram = "MuxwellCE.exe";

constexpr int kStartTries = 15;
constexpr DWORD kStartPauseMs = 1000;

bool ServerAnswers() {
  const auto probe = MakeRef<vxInterProcess>();
  const bool connected = probe->Connect(kMuxwellService);
  probe->Close();
  return connected;
}

}  // namespace

void vxMuxwellConnection::EnsureServerRunning() {
  ClearError();
  if (ServerAnswers()) return;
  const auto path = FindServerPath();
  if (!path) {
    Fail(kNotRegistered);
    return;
  }
  vxLauncher launcher;
  launcher.Launch(path.get());
  if (m_copy_err(&launcher)) return;
  // Each round asks before it pauses, so a server that is up at once costs no delay. The 15 pauses
  // of 1000 ms come on top of the time the probes take.
  for (int tries = 0; tries < kStartTries; ++tries) {
    if (ServerAnswers()) return;
    Sleep(kStartPauseMs);
  }
  Fail(kStartTimedOut);
}

Ref<vxString> vxMuxwellConnection::FindServerPath() {
  const auto key = vxRegKey::LocalMachine()->OpenSubKey(kServerKey);
  if (!key) return nullptr;
  // InstallPath2 wins when both values are there.
  auto folder = key->GetValueString("InstallPath2");
  if (!folder) folder = key->GetValueString("InstallPath");
  // The value has to end with its own separator.
  return folder ? vxString::Concat4(folder.get(), MakeRef<vxString>(kServerProgram).get()) : nullptr;
}

void vxMuxwellConnection::Open(const vxString* service) {
  ClearError();
  if (!channel_->Connect(service)) {
    m_copy_err(channel_.get());
    return;
  }
  // The form sync is created here, on the opening thread, because that is where the listener is to
  // be called. It is kept for later opens.
  if (!direct_) {
    if (!form_sync_) form_sync_ = MakeRef<vxFormSync>();
    form_sync_->Create();
  }
  if (thread_->Start(*this)) return;
  channel_->Close();
  m_copy_err(thread_.get());
}

bool vxMuxwellConnection::CheckOpen() {
  ClearError();
  if (!IsOpen()) return Fail(kNotOpen);
  return true;
}

void vxMuxwellConnection::Close() {
  // The thread stops first, since its loop uses the channel, the form sync and the buffer that are
  // closed next.
  thread_->Stop();
  channel_->Close();
  if (form_sync_) form_sync_->Close();
  data_event_->Reset();
  error_event_->Reset();
  ClearError();
  const Guard guard{ObjectLock()};
  buffer_->Close();
  // This span points into the block, so it is emptied before the block is let go.
  left_over_ = {};
  block_ = nullptr;
}

Ref<vxDataBlock> vxMuxwellConnection::ReadData() {
  const Guard guard{ObjectLock()};
  FillBuffer();
  if (buffer_->Count() == 0) return nullptr;
  std::vector<uint8_t> bytes(static_cast<size_t>(buffer_->Count()));
  buffer_->Read(bytes);
  return MakeRef<vxDataBlock>(std::move(bytes));
}

void vxMuxwellConnection::Send(Ref<vxDataBlock> block) {
  channel_->Send(std::move(block));
  m_copy_err(channel_.get());
}

void vxMuxwellConnection::OnCallback(vxObject* source, vxObject* argument) {
  if (IsSameObject(source, thread_.get())) {
    ReaderLoop();
  } else if (form_sync_ && IsSameObject(source, form_sync_.get())) {
    NotifyListener(static_cast<vxRingBuffer*>(argument));
  }
}

void vxMuxwellConnection::ReaderLoop() {
  const auto stop = thread_->GetStopEvent();
  const auto data = channel_->GetDataEvent();
  const vxEventSet events{stop, data, channel_->GetClosedEvent()};
  for (auto fired = events.WaitAny(); fired && fired != stop; fired = events.WaitAny()) {
    fired->Reset();
    if (fired == data) {
      FillBuffer();
      Announce(*data_event_, buffer_.get());
    } else {
      // The loop goes on waiting after this, which is why IsOpen stays true until Close stops the
      // thread.
      m_copy_err(channel_.get());
      Announce(*error_event_, nullptr);
    }
  }
  // This also runs after an ordinary stop and releases whoever waits on the event; Close resets it
  // once the thread has ended.
  if (!listener_) error_event_->Set();
}

// Moves what fits from the channel into the buffer, and tells whether that was anything.
bool vxMuxwellConnection::FillBuffer() {
  const Guard guard{ObjectLock()};
  const int32_t before = buffer_->Count();
  while (buffer_->Free() > 0) {
    // A new block is received only when the last one is used up, which keeps the bytes in order.
    // With 4096 bytes free and a block of 5000, 904 are left over and go in first on the next
    // call.
    if (left_over_.empty()) {
      block_ = channel_->Receive();
      if (!block_) break;
      left_over_ = block_->Bytes();
    }
    left_over_ = left_over_.subspan(static_cast<size_t>(buffer_->Write(left_over_)));
  }
  return buffer_->Count() > before;
}

void vxMuxwellConnection::Announce(vxEvent& event, vxRingBuffer* buffer) {
  if (!listener_) {
    event.Set();
  } else if (direct_ || !form_sync_) {
    NotifyListener(buffer);
  } else {
    // The posted call carries a reference to the connection, which keeps it alive until the notice
    // is delivered.
    form_sync_->Post(Ref{this}, form_sync_, Ref{buffer});
  }
}

void vxMuxwellConnection::NotifyListener(vxRingBuffer* buffer) {
  // Read once, because another thread may change the listener between the check and the call.
  vxMuxwellListener* const listener = listener_;
  if (!listener) return;
  // Each call may make room, which FillBuffer uses for bytes still in the channel; the loop ends
  // when nothing more moves. A null buffer gives exactly one call.
  do {
    listener->OnReceived(*this, buffer);
  } while (buffer && FillBuffer());
}

}  // namespace pelorus
