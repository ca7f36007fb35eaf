#include "core/critical_section.h"

#include "pelorus/host/threads.h"

// Why no thread sleeps on a free lock.
//
// A thread sleeps only in Sleep, on a word that reads kHeld | kSleepers; the host returns at once if the word no longer
// reads so. Every thread is counted in sleepers_ from before its first look in Sleep until it holds the lock. The
// invariant: while a thread sleeps, (1) the word has kSleepers, or (2) a thread counted in sleepers_ is awake and does
// not yet hold the lock, or (3) the holding ends with a store, and every thread that leaves by store reads a count
// above zero and wakes one. It holds because:
//  - Leaving by exchange clears kSleepers, and wakes one when it did: that one is awake and counted, (2).
//  - A woken thread marks kSleepers as it takes the lock if another thread is counted, (1). One counted after it read
//  the count marks kSleepers itself before it sleeps: the count and the mark are
//    read-modify-writes of one order with that read, and the mark goes onto a held word, this thread's or a later
//    holder's.
//  - A thread marks a holding that may end with a store by taking kByStore away and adding kSleepers, and then has a
//    full barrier put on every running thread and looks again. A holder that read kByStore | kHeld before the mark
//    stores kFree over it, which clears kSleepers, then reads the count: the barrier forced on it falls before that
//    read, which sees this thread counted, (3), or after the store, which this thread then sees instead of sleeping.
//    Later holders that leave by store read the count through the chain of takings and leavings that followed.
//  - Nothing adds kByStore to a held word, so a holding that a thread marked with kSleepers alone ends with an
//    exchange. Takings with kByStore start again only through by_store_, which the holder sets after reading the
//    count as zero; a thread that finds such a holding marks it as above.
// The host's wait and wake agree on the word: a wake that comes before the sleep finds a word that the sleeper will not
// sleep on.

namespace pelorus {

#if PELORUS_LEAVE_WITH_A_STORE
namespace detail {
constinit std::atomic<bool> waiters_fence_all_threads{false};
}  // namespace detail
#endif

namespace {

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free,
              "the host waits on the lock's state word itself");

#if PELORUS_LEAVE_WITH_A_STORE
// Set while the process starts, so that locks may be left with plain stores from then on; until then, and for good
// where the host cannot reach every thread, every lock is left by exchange.
const bool fence_all_threads_at_start = [] {
  const bool can = HostProcess_FlushesWriteBuffers() != FALSE;
  if (can) detail::waiters_fence_all_threads.store(true, std::memory_order_release);
  return can;
}();
#endif

// A thread that finds the lock held looks again a few times, a pause apart, which covers a holder that leaves within
// about one position call; then it gives up its core a few times, which lets a holder that had lost its core run and
// leaves the lock's cache line to the holder meanwhile; and only then sleeps. Threads that convert positions on six
// cores took about twice as long when they looked longer, or looked more often instead of giving up the core.
constexpr int kLooks = 4;
constexpr int kYields = 8;

// Leavings by exchange, with no thread finding the lock held, before holdings may end with a store again. The next
// sleeper then puts a barrier on every running thread, which costs as much as about a thousand exchanges.
constexpr uint32_t kQuickLeavesBeforeStore = 4096;

// Tells the core that this thread is spinning, so that a sibling on it runs meanwhile.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__arm__) || defined(__aarch64__)
  __asm__ __volatile__("yield");
#endif
}

}  // namespace

void vxCriticalSection::EnterContended(uint32_t seen) {
  if (!TakeIfFree(seen) && !Spin(seen)) Sleep(seen);
  quick_leaves_ = 0;
}

bool vxCriticalSection::Spin(uint32_t& seen) {
  for (int look = 0; look < kLooks; ++look) {
    Relax();
    seen = state_.load(std::memory_order_relaxed);
    if (TakeIfFree(seen)) return true;
  }
  for (int yield = 0; yield < kYields; ++yield) {
    ::Sleep(0);  // The host's: gives up the rest of the time slice.
    seen = state_.load(std::memory_order_relaxed);
    if (TakeIfFree(seen)) return true;
  }
  return false;
}

void vxCriticalSection::Sleep(uint32_t& seen) {
  sleepers_.fetch_add(1, std::memory_order_seq_cst);
  seen = state_.load(std::memory_order_relaxed);
  for (;;) {
    if ((seen & kHeld) == 0) {
      if (TakeIfFree(seen, sleepers_.load(std::memory_order_seq_cst) > 1)) break;
      continue;
    }
    if (!LeftByExchange(seen)) {
      by_store_.store(kFree, std::memory_order_relaxed);
      if (state_.compare_exchange_strong(seen, (seen & ~uint32_t{kByStore}) | kSleepers, std::memory_order_seq_cst,
                                         std::memory_order_relaxed)) {
        FlushProcessWriteBuffers();
        seen = state_.load(std::memory_order_relaxed);
      }
      continue;
    }
    if ((seen & kSleepers) == 0) {
      if (!state_.compare_exchange_strong(seen, seen | kSleepers, std::memory_order_seq_cst,
                                          std::memory_order_relaxed)) {
        continue;
      }
      seen |= kSleepers;
    }
    uint32_t asleep_on = seen;
    WaitOnAddress(&state_, &asleep_on, sizeof asleep_on, INFINITE);
    seen = state_.load(std::memory_order_relaxed);
  }
  sleepers_.fetch_sub(1, std::memory_order_relaxed);
}

void vxCriticalSection::LeaveByExchange() {
#if PELORUS_LEAVE_WITH_A_STORE
  if (++quick_leaves_ >= kQuickLeavesBeforeStore && detail::waiters_fence_all_threads.load(std::memory_order_relaxed) &&
      sleepers_.load(std::memory_order_seq_cst) == 0) {
    quick_leaves_ = 0;
    by_store_.store(kByStore, std::memory_order_relaxed);
  }
#endif
  if ((state_.exchange(kFree, std::memory_order_seq_cst) & kSleepers) != 0) WakeByAddressSingle(&state_);
}

void vxCriticalSection::LeaveContended(bool stored) {
  if (stored) {
    WakeByAddressSingle(&state_);
  } else {
    LeaveByExchange();
  }
}

}  // namespace pelorus
