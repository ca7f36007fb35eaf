#include "core/threads/thread.h"

#include <exception>
#include <memory>

#include "pelorus/host/handles.h"

namespace pelorus {
namespace {

constexpr Error kCannotStart{ErrorCode::kOutOfMemory, "Could not create thread"};

}  // namespace

// The new thread's own copy of what it needs, since the vxThread may be gone before it ends.
struct vxThread::Run {
  vxThread* thread;
  vxObject* owner;
  Ref<vxObject> argument;
};

DWORD vxThread::Procedure(void* parameter) {
  const std::unique_ptr<Run> run{static_cast<Run*>(parameter)};
  try {
    run->owner->OnCallback(run->thread, run->argument.get());
  } catch (const std::exception&) {
    // Memory ran out. That ends this thread, but not the application.
  }
  return 0;
}

HANDLE vxThread::Start(vxObject& owner, Ref<vxObject> argument) {
  ClearError();
  const Guard guard{lock_};
  if (handle_) return handle_;
  auto run = std::make_unique<Run>(Run{this, &owner, argument});
  stop_->Reset();
  running_ = true;
  handle_ = CreateThread(nullptr, 0, Procedure, run.get(), 0, &thread_id_);
  if (!handle_) {
    running_ = false;
    return FailWithLastError(kCannotStart);
  }
  static_cast<void>(run.release());  // The thread has it now.
  argument_ = std::move(argument);
  return handle_;
}

void vxThread::Stop() {
  ClearError();
  Guard guard{lock_};
  HANDLE handle = std::exchange(handle_, nullptr);
  if (!handle) return;
  const bool is_own_body = std::exchange(thread_id_, 0) == CurrentThreadId();
  const Ref<vxObject> argument = std::move(argument_);
  running_ = false;
  stop_->Set();
  guard.unlock();
  if (!is_own_body) WaitForSingleObject(handle, stop_timeout_);
  CloseHandle(handle);
}

}  // namespace pelorus
