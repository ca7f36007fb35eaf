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

// Where the host can put a full barrier on every running thread of the process at a waiter's request, a lock that no
// thread sleeps on is left without an atomic exchange: see vxCriticalSection::Leave. ThreadSanitizer cannot see that
// barrier, so under it every lock is left by exchange, as everywhere where the host cannot put it.
#if !defined(__SANITIZE_THREAD__)
#define PELORUS_LEAVE_WITH_A_STORE 1
#else
#define PELORUS_LEAVE_WITH_A_STORE 0
#endif

namespace pelorus {

#if PELORUS_LEAVE_WITH_A_STORE
namespace detail {
// Whether the host can put a full barrier on every running thread of the process, so that a lock may be left by a
// store. It only ever turns true, once, when the process starts.
extern constinit std::atomic<bool> waiters_fence_all_threads;
}  // namespace detail
#endif

// A lock that the holding thread may enter again. Every position call takes one, so the free lock is taken inline,
// with one compare-and-swap, and left with a plain store while no thread sleeps on it; no call goes into another
// library. A thread that finds it held looks again a few times and gives up its core a few times, then sleeps; from
// the first sleep on, the lock is left by an atomic exchange until it has been found free a long run of times in a
// row. critical_section.cpp tells why no waiter is lost.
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
      uint32_t seen = kFree;
      if (!state_.compare_exchange_strong(seen, kHeld | by_store_.load(std::memory_order_relaxed),
                                          std::memory_order_acquire, std::memory_order_relaxed)) {
        EnterContended(seen);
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
      // A holding that may end with a store is changed only by a waiter that turns it to leaving by exchange; that
      // waiter counts itself in sleepers_ first and then has a full barrier put on every running thread. The barrier
      // comes between this thread's store and its load, so either the waiter sees the lock free or this thread sees
      // the count and wakes a sleeper. It stands in for a fence of this thread's own, which is why a compiler barrier
      // suffices here.
      const bool by_store = state_.load(std::memory_order_relaxed) == (kByStore | kHeld);
      if (by_store) {
        state_.store(kFree, std::memory_order_release);
        std::atomic_signal_fence(std::memory_order_seq_cst);
      }
      if (!by_store || sleepers_.load(std::memory_order_relaxed) != 0) LeaveContended(by_store);
#else
      LeaveContended(false);
#endif
    }
    PELORUS_TELL_TSAN(__tsan_mutex_post_unlock(this, 0));
  }

  // Enters only if no other thread holds it.
  bool TryEnter() {
    PELORUS_TELL_TSAN(__tsan_mutex_pre_lock(this, __tsan_mutex_try_lock));
    const void* const self = ThisThread();
    bool entered = true;
    if (holder_.load(std::memory_order_relaxed) == self) {
      ++depth_;
    } else if (uint32_t seen = kFree; TakeIfFree(seen)) {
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
  // The state word: kHeld while a thread holds the lock; kSleepers while a thread may sleep on it, so that leaving must
  // wake one; kByStore while this holding may end with a plain store, and otherwise must end with an exchange, which
  // sees kSleepers set at any moment. A holder takes kByStore as by_store_ tells, and only a waiter takes it away.
  enum : uint32_t { kFree = 0, kHeld = 1, kSleepers = 2, kByStore = 4 };

  // A mark of the calling thread that costs no call: the address of its thread control block.
  static const void* ThisThread() { return __builtin_thread_pointer(); }

  // Takes the lock if `seen`, the state last read, is free and still current, marked as by_store_ tells or, from a
  // thread that slept, with kSleepers; otherwise `seen` becomes the current state.
  bool TakeIfFree(uint32_t& seen, bool sleepers = false) {
    const uint32_t marks = sleepers ? uint32_t{kSleepers} : by_store_.load(std::memory_order_relaxed);
    return (seen & kHeld) == 0 &&
           state_.compare_exchange_strong(seen, kHeld | marks, std::memory_order_acquire, std::memory_order_relaxed);
  }

  // Whether leaving the lock in this state takes an exchange.
  static constexpr bool LeftByExchange(uint32_t state) { return (state & kByStore) == 0; }

  // Out of the way of the inline paths, which a lone thread takes.
  [[gnu::cold]] void EnterContended(uint32_t seen);
  bool Spin(uint32_t& seen);
  void Sleep(uint32_t& seen);
  // Wakes a sleeper after leaving by store, or leaves by exchange.
  [[gnu::cold]] void LeaveContended(bool stored);
  void LeaveByExchange();

  std::atomic<uint32_t> state_{kFree};
  std::atomic<uint32_t> sleepers_{0};         // Threads from just before their first sleep until they hold the lock.
  std::atomic<uint32_t> by_store_{kFree};     // kByStore while holdings may end with a store.
  std::atomic<const void*> holder_{nullptr};  // Only the holder itself can find its own mark here.
  int depth_ = 0;                             // Entries beyond the first, touched by the holder alone.
  uint32_t quick_leaves_ = 0;  // Leavings by exchange since a thread last found it held; touched by the holder.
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
