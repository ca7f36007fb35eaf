#include "core/critical_section.h"

#if PELORUS_LEAVE_WITH_A_STORE
#include "pelorus/host/threads.h"

namespace pelorus {

namespace detail {
constinit std::atomic<bool> waiters_fence_all_threads{false};
}  // namespace detail

namespace {

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "the host waits on the lock's state word itself");

// Set while the process starts, so that locks are left with plain stores from then on. Until then, and for good where
// the host cannot reach every thread, Leave uses a fence of its own, which pairs with either kind of waiter.
const bool fence_all_threads_at_start = [] {
  const bool can = HostProcess_FlushesWriteBuffers() != FALSE;
  if (can) detail::waiters_fence_all_threads.store(true, std::memory_order_release);
  return can;
}();

}  // namespace

void vxCriticalSection::WaitAndEnter() {
  waiters_.fetch_add(1, std::memory_order_relaxed);
  // Between the count and the first look at the state, so that whoever holds the lock now, and everyone who takes it
  // after, sees the count when leaving. One barrier serves all the tries that follow: each later try reads a state
  // no older than the first read. Where the host reaches only this thread, leavers fence too.
  FlushProcessWriteBuffers();
  for (;;) {
    uint32_t expected = kFree;
    if (state_.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed)) break;
    // Sleeps only if the lock is still held; the holder it sleeps on will see the count and wake a waiter.
    uint32_t held = kHeld;
    WaitOnAddress(&state_, &held, sizeof held, INFINITE);
  }
  waiters_.fetch_sub(1, std::memory_order_relaxed);
}

void vxCriticalSection::WakeOne() { WakeByAddressSingle(&state_); }

}  // namespace pelorus
#endif
