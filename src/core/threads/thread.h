// The library's one way to run code on a thread of its own.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/threads/event.h"

namespace pelorus {

// Runs `owner.OnCallback(this, argument)`. To end it, the owner tells that body to return and then calls Stop; dropping
// the last reference stops it too.
class vxThread final : public vxObject {
 public:
  // The thread's handle, or null on failure. One that was started is left as it is. No reference to the owner is taken,
  // so the owner must stop the thread before it goes.
  HANDLE Start(vxObject& owner, Ref<vxObject> argument = nullptr);

  // Sets the stop event and waits for the body to return, unless it is the body that calls.
  void Stop();
  void Close() override { Stop(); }

  // From Start until Stop, even when the body has returned by itself.
  bool IsRunning() const { return running_; }

  // Set by Stop and reset by Start, for a body to wait on.
  Ref<vxEvent> GetStopEvent() const { return stop_; }
  // How long Stop waits; at first, without limit.
  void SetStopTimeout(uint32_t milliseconds) { stop_timeout_ = milliseconds; }

  static uint32_t CurrentThreadId() { return GetCurrentThreadId(); }

 private:
  struct Run;

  static DWORD Procedure(void* parameter);

  const Ref<vxEvent> stop_ = MakeRef<vxEvent>();
  std::atomic<uint32_t> stop_timeout_{INFINITE};
  std::atomic<bool> running_{false};
  vxCriticalSection lock_;
  HANDLE handle_ = nullptr;
  DWORD thread_id_ = 0;
  Ref<vxObject> argument_;
};

}  // namespace pelorus
