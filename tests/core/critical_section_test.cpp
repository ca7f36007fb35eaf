#include "core/critical_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <list>
#include <mutex>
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

// The stress: many threads on a few locks, for two seconds, or for as many as PELORUS_LOCK_STRESS_SECONDS gives:
// entering plainly, twice over, by TryEnter and two locks at once, waiting on a condition variable, and threads that
// end while new ones start. Every quarter second all threads stop at a checkpoint, outside every lock: a thread that
// cannot get there while the lock it waits for is free has slept through its wake-up, which fails the test instead of
// hanging it. From each checkpoint the locks start out left by a store once more, where the host allows that.
using Clock = std::chrono::steady_clock;

constexpr int kLocks = 4;  // Three of their own, and the object lock.
constexpr int kThreads = 16;
constexpr int kMaxWaiting = kThreads / 2;  // Threads that may wait on the condition at once; the rest produce.
constexpr int kNotWaiting = -1;

// The figures of a thread, added into the totals when it ends.
struct Tally {
  std::array<long, kLocks> bumps{};
  long steps = 0, failed_tries = 0, produced = 0, consumed = 0, waits = 0;
  long left_held = 0;  // Steps after which the thread still held a lock.

  void Add(const Tally& other) {
    for (int lock = 0; lock < kLocks; ++lock) bumps[lock] += other.bumps[lock];
    steps += other.steps;
    failed_tries += other.failed_tries;
    produced += other.produced;
    consumed += other.consumed;
    waits += other.waits;
    left_held += other.left_held;
  }
};

class Stress {
 public:
  Stress() : locks_{&own_[0], &own_[1], &own_[2], &ObjectLock()} {}

  // Runs until the deadline, with a checkpoint every `interval`.
  void Run(Clock::duration length, Clock::duration interval) {
    const Clock::time_point end = Clock::now() + length;
    uint64_t seed = 1;
    std::unique_lock parked{pause_mutex_};
    Clock::time_point checkpoint = Clock::now() + interval;
    for (;;) {
      std::erase_if(workers_, [](const Worker& worker) { return worker.ended; });  // Joins them.
      while (living_ < kThreads) Start(seed++);
      if (Clock::now() >= checkpoint) {
        if (!Checkpoint(parked) || Clock::now() >= end) break;
        checkpoint = Clock::now() + interval;
      }
      pause_changed_.wait_until(parked, checkpoint);
    }
    parked.unlock();
    Stop();
  }

  const Tally& totals() const { return totals_; }
  long checkpoints() const { return checkpoints_; }
  long threads_started() const { return started_; }

 private:
  struct Worker {
    std::atomic<int> waiting_for{kNotWaiting};  // The lock that it is entering, if any.
    Tally tally;                                // Its own, read by others only at a checkpoint.
    bool ended = false;                         // Under pause_mutex_.
    std::jthread thread;                        // Last, so that it is joined before the rest goes.
  };

  // Starts a thread that takes a few thousand steps and ends. Called with pause_mutex_ held.
  void Start(uint64_t seed) {
    ++living_;
    ++started_;
    Worker& worker = workers_.emplace_back();
    worker.thread = std::jthread{[this, &worker, seed] { Work(worker, seed); }};
  }

  void Work(Worker& worker, uint64_t seed) {
    uint64_t random = seed * 0x9E3779B97F4A7C15u | 1;
    const auto next = [&random](uint64_t bound) {
      random ^= random << 13;
      random ^= random >> 7;
      random ^= random << 17;
      return static_cast<int>(random % bound);
    };
    Tally& tally = worker.tally;
    const int steps = 1000 + next(4000);
    for (int step = 0; step < steps; ++step) {
      if (pausing_.load(std::memory_order_acquire)) Park();
      const int first = next(kLocks);
      const int second = next(kLocks);
      Step(worker, next(6), first, second, tally);
      if (locks_[first]->IsHeld() || locks_[second]->IsHeld()) ++tally.left_held;
      ++tally.steps;
    }
    const std::scoped_lock ended{pause_mutex_};
    totals_.Add(tally);
    worker.ended = true;
    --living_;
    pause_changed_.notify_all();
  }

  void Step(Worker& worker, int kind, int first, int second, Tally& tally) {
    switch (kind) {
      case 0: {
        const Guard guard = Take(worker, first);
        Bump(first, tally);
        break;
      }
      case 1: {  // Twice over, then once more by TryEnter, which the holder always gets.
        const Guard guard = Take(worker, first);
        const ScopedLock again{*locks_[first]};
        if (!locks_[first]->TryEnter()) ++guarded_[first].overlaps;
        Bump(first, tally);
        locks_[first]->Leave();
        break;
      }
      case 2:
        if (locks_[first]->TryEnter()) {
          Bump(first, tally);
          locks_[first]->Leave();
        } else {
          ++tally.failed_tries;
        }
        break;
      case 3: {  // Two locks, always in the order of their numbers.
        if (first == second) second = (second + 1) % kLocks;
        const Guard low = Take(worker, std::min(first, second));
        const Guard high = Take(worker, std::max(first, second));
        Bump(first, tally);
        Bump(second, tally);
        break;
      }
      default: ProduceOrConsume(worker, kind == 4, tally);
    }
  }

  // Items go through a count under the first lock, and a condition variable tells a consumer of new ones.
  void ProduceOrConsume(Worker& worker, bool produce, Tally& tally) {
    Guard guard = Take(worker, 0);
    if (produce) {
      ++items_;
      ++tally.produced;
      ready_.notify_one();
      return;
    }
    if (items_ == 0) {
      if (waiting_ >= kMaxWaiting) return;
      ++waiting_;
      ++tally.waits;
      ready_.wait(guard, [this] {
        return items_ > 0 || pausing_.load(std::memory_order_relaxed) || finishing_.load(std::memory_order_relaxed);
      });
      --waiting_;
      if (items_ == 0) return;
    }
    --items_;
    ++tally.consumed;
  }

  // Enters a lock, marked as waiting for it meanwhile.
  Guard Take(Worker& worker, int lock) {
    worker.waiting_for.store(lock, std::memory_order_relaxed);
    Guard guard{*locks_[lock]};
    worker.waiting_for.store(kNotWaiting, std::memory_order_relaxed);
    return guard;
  }

  void Bump(int lock, Tally& tally) {
    test::Bump(guarded_[lock]);
    ++tally.bumps[lock];
  }

  void Park() {
    std::unique_lock parked{pause_mutex_};
    ++parked_;
    pause_changed_.notify_all();
    pause_changed_.wait(parked, [this] { return !pausing_.load(std::memory_order_relaxed); });
    --parked_;
  }

  // Stops every thread outside the locks, checks the counts, and lets them go on. False when the test has failed.
  bool Checkpoint(std::unique_lock<std::mutex>& parked) {
    pausing_.store(true, std::memory_order_release);
    {
      const Guard guard{*locks_[0]};  // So that a consumer about to wait sees the pause, or is woken by this call.
      ready_.notify_all();
    }
    // Threads that are not inside a lock get here within microseconds; a minute means that one never will.
    const Clock::time_point limit = Clock::now() + std::chrono::minutes(1);
    while (parked_ < living_ && Clock::now() < limit) pause_changed_.wait_until(parked, limit);
    if (parked_ < living_) {
      ReportStuck();
      return false;
    }
    ++checkpoints_;
    Tally totals = totals_;
    for (const Worker& worker : workers_) {
      if (!worker.ended) totals.Add(worker.tally);
    }
    ExpectExact(totals);
    LeaveAloneForALongRun();
    pausing_.store(false, std::memory_order_release);
    pause_changed_.notify_all();
    return !HasFailure();
  }

  void ReportStuck() {
    for (const Worker& worker : workers_) {
      const int lock = worker.waiting_for.load(std::memory_order_relaxed);
      if (lock == kNotWaiting) continue;
      const bool free = locks_[lock]->TryEnter();
      if (free) locks_[lock]->Leave();
      ADD_FAILURE() << "a thread waits for lock " << lock << (free ? ", which is free" : ", which is held");
    }
    ADD_FAILURE() << living_ - parked_ << " of " << living_ << " threads did not reach the checkpoint";
    std::fflush(stdout);
    std::abort();  // The stuck threads cannot be joined.
  }

  // Every entry counted once under its lock, no two holders at once, every item produced consumed or still there.
  void ExpectExact(const Tally& totals) {
    for (int lock = 0; lock < kLocks; ++lock) {
      EXPECT_EQ(guarded_[lock].count, totals.bumps[lock]) << "lock " << lock;
      EXPECT_EQ(guarded_[lock].overlaps, 0) << "lock " << lock;
      EXPECT_TRUE(locks_[lock]->TryEnter()) << "lock " << lock;
      locks_[lock]->Leave();
    }
    EXPECT_EQ(totals.left_held, 0);
    EXPECT_EQ(totals.produced, totals.consumed + items_);
  }

  // Sixteen threads on four locks keep every lock left by exchange, so that a holding that ends with a store would
  // never meet a sleeper. Taken here alone, well over the few thousand times after which a lock that no thread found
  // held turns back to leaving by a store, each lock meets the threads in that state again when they go on: the first
  // to sleep then marks a holding that its holder may still end with a store, which must wake it.
  void LeaveAloneForALongRun() {
    constexpr int kTimes = 10000;
    for (vxCriticalSection* lock : locks_) {
      for (int time = 0; time < kTimes; ++time) {
        lock->Enter();
        lock->Leave();
      }
    }
  }

  // Lets every thread run out its steps, with no consumer left waiting.
  void Stop() {
    finishing_.store(true, std::memory_order_relaxed);
    {
      const Guard guard{*locks_[0]};
      ready_.notify_all();
    }
    workers_.clear();  // Joins them.
    ExpectExact(totals_);
  }

  std::array<vxCriticalSection, kLocks - 1> own_;
  std::array<vxCriticalSection*, kLocks> locks_;
  std::array<Guarded, kLocks> guarded_;

  long items_ = 0;  // Under the first lock, as is waiting_.
  int waiting_ = 0;
  std::condition_variable_any ready_;

  std::atomic<bool> pausing_{false};
  std::atomic<bool> finishing_{false};
  std::mutex pause_mutex_;  // Guards what follows.
  std::condition_variable pause_changed_;
  int living_ = 0, parked_ = 0;
  long checkpoints_ = 0, started_ = 0;
  Tally totals_;  // Of the threads that have ended.
  std::list<Worker> workers_;

  static bool HasFailure() { return ::testing::Test::HasFailure(); }
};

TEST(CriticalSectionStress, ManyThreadsOnAFewLocksNeitherLoseCountsNorSleepOnAFreeLock) {
  const char* setting = std::getenv("PELORUS_LOCK_STRESS_SECONDS");
  const double seconds = setting ? std::strtod(setting, nullptr) : 2;
  Stress stress;
  const Clock::time_point start = Clock::now();
  stress.Run(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)),
             std::chrono::milliseconds(250));
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  const Tally& totals = stress.totals();
  long bumps = 0;
  for (const long count : totals.bumps) bumps += count;
  std::printf(
      "%.1f s: %ld steps by %ld threads, %ld entries counted, %ld failed tries, %ld items through %ld waits, "
      "%ld checkpoints\n",
      took, totals.steps, stress.threads_started(), bumps, totals.failed_tries, totals.consumed, totals.waits,
      stress.checkpoints());
  EXPECT_GT(stress.checkpoints(), 0);
}

}  // namespace
}  // namespace pelorus::test
