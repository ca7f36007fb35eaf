// Running calls on the application's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <unordered_map>

#include "core/object.h"
#include "pelorus/host/messages.h"

namespace pelorus {

// Carries a call to a vxFormSync, and an event of the GPS parser to the application's window.
inline constexpr UINT VX_WM_CALLBACK = WM_USER + 101;

// Any thread may post calls. They run in order on the thread that called Create, when it dispatches its messages.
class vxFormSync final : public vxObject {
 public:
  vxFormSync() { RegisterClass(); }

  // Makes the hidden window, unless there is one. From then on the owner must call Close, from whichever thread.
  void Create();
  // Destroys the window, and drops the calls that have not run.
  void Close() override;

  // Queues `callback->OnCallback(first, second)`. Nothing happens without a window, or when its thread has ended.
  void Post(Ref<vxObject> callback, Ref<vxObject> first = nullptr, Ref<vxObject> second = nullptr);

  HWND GetWindow() const { return window_; }
  bool HasWindow() const { return window_ != nullptr; }

  // For the library's shut-down.
  static void ReleaseInstances();

 private:
  struct Call {
    Ref<vxObject> callback;
    Ref<vxObject> first;
    Ref<vxObject> second;
  };

  static LRESULT WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void RegisterClass();
  void Dispatch(int32_t call_id);
  Call Take(int32_t call_id);

  vxCriticalSection lock_;  // No call runs or is released under it.
  std::atomic<HWND> window_{nullptr};
  std::unordered_map<int32_t, Call> pending_;  // By the ID that travels in the message.
};

}  // namespace pelorus
