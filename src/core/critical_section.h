// The library's lock, and the scope guard that holds it.
#pragma once

#include <mutex>

#include "pelorus/host/locks.h"

namespace pelorus {

// A lock that the holding thread may enter again.
class vxCriticalSection {
 public:
  vxCriticalSection() { InitializeCriticalSection(&section_); }
  vxCriticalSection(const vxCriticalSection&) = delete;
  vxCriticalSection& operator=(const vxCriticalSection&) = delete;
  ~vxCriticalSection() { Delete(); }

  void Enter() { EnterCriticalSection(&section_); }
  void Leave() { LeaveCriticalSection(&section_); }

  // The names by which the standard library's guards and condition variables know a lock.
  void lock() { Enter(); }
  void unlock() { Leave(); }

 private:
  void Delete() { DeleteCriticalSection(&section_); }

  CRITICAL_SECTION section_;
};

// Holds a lock until the end of the scope: `const Guard guard{lock_};`
using Guard = std::unique_lock<vxCriticalSection>;

}  // namespace pelorus
