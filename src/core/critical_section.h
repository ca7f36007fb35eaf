// The library's lock, and the scope guard that holds it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#define PELORUS_TELL_TSAN(call) call
#else
#define PELORUS_TELL_TSAN(call)
#endif

// Where the host can put a full barrier on every running thread of the process at a waiter's request, leaving the
// lock needs no atomic exchange: see vxCriticalSection::Leave. ThreadSanitizer cannot see that barrier.
#if !defined(__SANITIZE_THREAD__)
#define PELORUS_LEAVE_WITH_A_STORE 1
#else
#define PELORUS_LEAVE_WITH_A_STORE 0
#endif

namespace pelorus {

#if PELORUS_LEAVE_WITH_A_STORE
namespace detail {
// Whether every thread that waits for a lock first has the host put a full barrier on every running thread of the
// process. It only ever turns true, once, when the process starts.
extern constinit std::atomic<bool> waiters_fence_all_threads;
}  // namespace detail
#endif

// A lock that the holding thread may enter again. Every position call takes one, so the free lock is taken inline,
// with one atomic exchange, and left with plain stores and loads where the host allows (see Leave); no call goes
// into another library, and only a thread that has to wait goes further.
class vxCriticalSection {
 public:
  // ThreadSanitizer is told of the lock, so that it still checks the order in which locks are taken. Without it the
  // lock is a constant, so that a process-wide one needs no guard of its initialisation.
#if defined(__SANITIZE_THREAD__)
  vxCriticalSection() { __tsan_mutex_create(this, __tsan_mutex_write_reentrant); }
  ~vxCriticalSection() { __tsan_mutex_destroy(this, 0); }
#else
  constexpr vxCriticalSection() = default;
#endif
  vxCriticalSection(const vxCriticalSection&) = delete;
  vxCriticalSection& operator=(const vxCriticalSection&) = delete;

  void Enter() {
    PELORUS_TELL_TSAN(__tsan_mutex_pre_lock(this, 0));
    const void* const self = ThisThread();
    if (holder_.load(std::memory_order_relaxed) == self) {
      ++depth_;
    } else {
      uint32_t expected = kFree;
      if (!state_.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed)) {
        WaitAndEnter();
      }
      holder_.store(self, std::memory_order_relaxed);
    }
    PELORUS_TELL_TSAN(__tsan_mutex_post_lock(this, 0, 0));
  }

  void Leave() {
    PELORUS_TELL_TSAN(__tsan_mutex_pre_unlock(this, 0));
    if (depth_ > 0) {
      --depth_;
    } else {
      holder_.store(nullptr, std::memory_order_relaxed);
#if PELORUS_LEAVE_WITH_A_STORE
      // A waiter counts itself in waiters_, then has a full barrier put on every running thread (or, without that,
      // one of its own), then tries the lock and sleeps only while it is held. Each side's barrier comes between its
      // store and its load, so at least one of them sees the other's: either the waiter finds the lock free, or this
      // thread finds the waiter and wakes it. The barrier forced on this thread stands in for a fence of its own,
      // which is why a compiler barrier suffices here.
      state_.store(kFree, std::memory_order_release);
      if (detail::waiters_fence_all_threads.load(std::memory_order_relaxed)) {
        std::atomic_signal_fence(std::memory_order_seq_cst);
      } else {
        std::atomic_thread_fence(std::memory_order_seq_cst);
      }
      if (waiters_.load(std::memory_order_relaxed) != 0) WakeOne();
#else
      if (state_.exchange(kFree, std::memory_order_release) == kContended) state_.notify_one();
#endif
    }
    PELORUS_TELL_TSAN(__tsan_mutex_post_unlock(this, 0));
  }

  // Enters only if no other thread holds it.
  bool TryEnter() {
    PELORUS_TELL_TSAN(__tsan_mutex_pre_lock(this, __tsan_mutex_try_lock));
    const void* const self = ThisThread();
    uint32_t expected = kFree;
    bool entered = true;
    if (holder_.load(std::memory_order_relaxed) == self) {
      ++depth_;
    } else if (state_.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed)) {
      holder_.store(self, std::memory_order_relaxed);
    } else {
      entered = false;
    }
    PELORUS_TELL_TSAN(__tsan_mutex_post_lock(this, entered ? __tsan_mutex_try_lock : __tsan_mutex_try_lock_failed, 0));
    return entered;
  }

  // Whether the calling thread holds it.
  bool IsHeld() const { return holder_.load(std::memory_order_relaxed) == ThisThread(); }

  // The names by which the standard library's guards and condition variables know a lock.
  void lock() { Enter(); }
  bool try_lock() { return TryEnter(); }
  void unlock() { Leave(); }

 private:
  // kContended: held, and somebody may be waiting, so that leaving must wake one. Where leaving is a store, waiters_
  // tells that instead.
  enum : uint32_t { kFree, kHeld, kContended };

  // A mark of the calling thread that costs no call: the address of its thread control block.
  static const void* ThisThread() { return __builtin_thread_pointer(); }

#if PELORUS_LEAVE_WITH_A_STORE
  void WaitAndEnter();
  void WakeOne();
#else
  void WaitAndEnter() {
    while (state_.exchange(kContended, std::memory_order_acquire) != kFree) {
      state_.wait(kContended, std::memory_order_relaxed);
    }
  }
#endif

  std::atomic<uint32_t> state_{kFree};
#if PELORUS_LEAVE_WITH_A_STORE
  std::atomic<uint32_t> waiters_{0};  // Threads between counting themselves in WaitAndEnter and holding the lock.
#endif
  std::atomic<const void*> holder_{nullptr};  // Only the holder itself can find its own mark here.
  int depth_ = 0;                             // Entries beyond the first, touched by the holder alone.
};

// Holds a lock until the end of the scope: `const Guard guard{lock_};`
using Guard = std::unique_lock<vxCriticalSection>;

// Holds a lock from construction to the end of the scope, and cannot let go of it earlier. It keeps no flag of its
// own, which spares the calls that take the object lock for a single read or write a few instructions each.
class [[nodiscard]] ScopedLock {
 public:
  explicit ScopedLock(vxCriticalSection& lock) : lock_{&lock} { lock.Enter(); }
  ScopedLock(ScopedLock&& other) noexcept : lock_{std::exchange(other.lock_, nullptr)} {}
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;
  ScopedLock& operator=(ScopedLock&&) = delete;
  ~ScopedLock() {
    if (lock_) lock_->Leave();
  }

 private:
  vxCriticalSection* lock_;
};

#undef PELORUS_TELL_TSAN

}  // namespace pelorus
