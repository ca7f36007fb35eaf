#include "core/critical_section.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include "core/object.h"

namespace pelorus::test {
namespace {

// What the lock guards: plain counters, so that two holders at once lose counts or find each other inside.
struct Guarded {
  int inside = 0;
  int overlaps = 0;
  long count = 0;
};

// One step under the lock: reads the count, lets the other threads run, and only then writes it back.
void Bump(Guarded& guarded) {
  if (guarded.inside++ != 0) ++guarded.overlaps;
  const long before = guarded.count;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (before % 64 == 0) std::this_thread::yield();
  guarded.count = before + 1;
  --guarded.inside;
}

// Four threads take turns, in phases where one works alone, which leaves the lock uncontended for a long run, and
// phases where all four work at once; each enters plainly, by repeated tries, or twice over.
TEST(CriticalSection, KeepsFourThreadsApartThroughQuietAndBusyPhases) {
  constexpr int kThreads = 4;
  constexpr int kPhases = 16;
  constexpr int kSteps = 10000;
  // A lock that lets two in may also lose its count of entries and never come free: that fails too, not hangs.
  std::promise<void> finished;
  std::jthread watchdog{[done = finished.get_future()] {
    if (done.wait_for(std::chrono::minutes(5)) == std::future_status::timeout) {
      std::fputs("The lock never came free\n", stderr);
      std::abort();
    }
  }};
  vxCriticalSection own_lock;
  for (vxCriticalSection* lock : {&own_lock, &ObjectLock()}) {
    Guarded guarded;
    long expected = 0;
    for (int phase = 0; phase < kPhases; ++phase) expected += phase % 2 == 0 ? kSteps : long{kSteps} * kThreads;
    std::barrier phase_end{kThreads};
    std::atomic<int> held_when_left{0};
    {
      std::vector<std::jthread> threads;
      for (int number = 0; number < kThreads; ++number) {
        threads.emplace_back([&, number] {
          for (int phase = 0; phase < kPhases; ++phase) {
            const bool works = phase % 2 == 1 || phase / 2 % kThreads == number;
            for (int step = 0; works && step < kSteps; ++step) {
              switch (step % 3) {
                case 0: {
                  const Guard guard{*lock};
                  Bump(guarded);
                  break;
                }
                case 1:
                  while (!lock->TryEnter()) std::this_thread::yield();
                  Bump(guarded);
                  lock->Leave();
                  break;
                default:
                  lock->Enter();
                  {
                    const ScopedLock again{*lock};
                    if (!lock->TryEnter()) ++guarded.overlaps;
                    Bump(guarded);
                    lock->Leave();
                  }
                  if (!lock->IsHeld()) ++guarded.overlaps;
                  lock->Leave();
              }
              if (lock->IsHeld()) held_when_left.fetch_add(1, std::memory_order_relaxed);
            }
            phase_end.arrive_and_wait();
          }
        });
      }
    }
    EXPECT_EQ(guarded.overlaps, 0);
    EXPECT_EQ(guarded.count, expected);
    EXPECT_EQ(held_when_left.load(), 0);
    EXPECT_FALSE(lock->IsHeld());
  }
  finished.set_value();
}

// A thread that found the lock held and went to sleep is woken when the holder leaves, however long that takes.
TEST(CriticalSection, WakesAWaiterThatSleptThroughTheHold) {
  vxCriticalSection lock;
  std::atomic<bool> entered{false};
  lock.Enter();
  std::jthread waiter{[&] {
    const Guard guard{lock};
    entered = true;
  }};
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(entered.load());
  lock.Leave();
  waiter.join();
  EXPECT_TRUE(entered.load());
  EXPECT_TRUE(lock.TryEnter());
  lock.Leave();
}

}  // namespace
}  // namespace pelorus::test
