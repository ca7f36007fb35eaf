// How threads hand work and acknowledgements to one another.
#pragma once

#include <cstdint>

#include "core/object.h"
#include "pelorus/host/threads.h"

namespace pelorus {

// A manual-reset event. Any thread may set, reset and wait at any time. The owner's ID and a kind code of the owner's
// choosing let a thread that waits on the events of several objects tell which one fired.
class vxEvent final : public vxObject {
 public:
  explicit vxEvent(int32_t owner = 0, int32_t kind = 0) : owner_{owner}, kind_{kind} {}
  ~vxEvent() override { SetHandle(nullptr); }

  // Releases all who wait at this moment, even if Reset follows at once. A waiter may destroy the event as it wakes.
  bool Set() { return SetEvent(handle_); }
  bool Reset() { return ResetEvent(handle_); }

  // WAIT_OBJECT_0, or WAIT_FAILED.
  uint32_t Wait() const { return WaitForSingleObject(handle_, INFINITE); }
  // Whether it was signalled in time; 0 only tests it.
  bool WaitTimeout(uint32_t milliseconds) const { return WaitForSingleObject(handle_, milliseconds) == WAIT_OBJECT_0; }

  HANDLE GetHandle() const { return handle_; }
  // Takes the handle over, and closes the old one.
  void SetHandle(HANDLE handle);

  int32_t GetOwner() const { return owner_; }
  void SetOwner(int32_t owner) { owner_ = owner; }
  int32_t GetKind() const { return kind_; }
  void SetKind(int32_t kind) { kind_ = kind; }

  Ref<vxObject> GetAttached();
  void SetAttached(Ref<vxObject> object) { attached_ = std::move(object); }

 private:
  HANDLE handle_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  int32_t owner_;
  int32_t kind_;
  Ref<vxObject> attached_;
};

}  // namespace pelorus
