// The base of every object of the library.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/critical_section.h"
#include "core/error.h"
#include "core/ref.h"

namespace pelorus {

class vxString;

// The next of the process-wide serial numbers, from 1.
int32_t NextObjectId();

// Makes the object lock if it does not exist yet, and returns it.
vxCriticalSection& InitObjectLock();

#if defined(__SANITIZE_THREAD__)
// The one lock that guards positions, shapes and queues shared between threads: `const Guard guard{ObjectLock()};`
inline vxCriticalSection& ObjectLock() {
  static vxCriticalSection& lock = InitObjectLock();
  return lock;
}
#else
namespace detail {
// The object lock exists before any code runs, and is never destroyed: the library's threads may still take it while
// the process exits. Every position call takes it, so it is reached without a test of whether it has been made.
union ObjectLockStorage {
  constexpr ObjectLockStorage() : lock{} {}
  ~ObjectLockStorage() {}  // NOLINT(modernize-use-equals-default): a union's default would be deleted.
  vxCriticalSection lock;
};
inline constinit ObjectLockStorage object_lock;
}  // namespace detail

// The one lock that guards positions, shapes and queues shared between threads: `const Guard guard{ObjectLock()};`
inline vxCriticalSection& ObjectLock() { return detail::object_lock.lock; }
#endif

// An object with an error state, a reference count and an ID. Make one with MakeRef and hold it in a Ref.
class vxObject : public vxError {
 public:
  using vxError::vxError;

  // Lets go of what the object holds. It runs when the last reference goes, before the destructor, and owners may also
  // call it earlier, so it must be safe to repeat.
  virtual void Close() {}

  // The one entry point of threads, pool jobs, timers and marshalled calls. `source` tells which of them is calling.
  virtual void OnCallback(vxObject* /*source*/, vxObject* /*argument*/) {}

  // The object as text, or null when it has none.
  virtual Ref<vxString> ToString();

  // For Ref alone. Both return the new count; at 0, Release has run Close, and the caller must delete the object.
  int32_t AddRef() { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }
  int32_t Release() {
    const int32_t left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) CloseForGood();
    return left;
  }

  // Whether anybody holds a reference besides the caller.
  bool IsShared() const { return references_.load(std::memory_order_acquire) > 1; }

  int32_t GetID() const { return id_.load(std::memory_order_relaxed); }
  void SetID(int32_t id) { id_.store(id, std::memory_order_relaxed); }

  static void LockObject() { ObjectLock().Enter(); }
  static void UnlockObject() { ObjectLock().Leave(); }

 private:
  void CloseForGood() noexcept;

  std::atomic<int32_t> references_{1};
  std::atomic<int32_t> id_{NextObjectId()};
};

// Whether two references name the very same object; callbacks and wait loops tell their sources apart by it.
inline bool IsSameObject(const vxObject* a, const vxObject* b) { return a == b; }

}  // namespace pelorus
