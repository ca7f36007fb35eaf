/*
 * Runs events, a stoppable thread, a worker pool and timers on real threads, polling with
 * Eventually instead of sleeping for fixed times. Jobs are Task objects, and Do wraps a plain
 * function as one. The Pool fixture has a pool of its own and can hold jobs at a gate while a test
 * looks at the queue. The Timers fixture uses the shared instances, so it meets them in the state
 * that earlier tests left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <thread>

#include "core/threads/event_set.h"
#include "core/threads/thread_pool.h"
#include "core/threads/timer_service.h"
#include "support/error_of.h"
#include "support/eventually.h"

namespace pelorus::test {
namespace {

struct Task final : vxObject, vxDropListener {
  explicit Task(std::function<void(vxObject*, vxObject*)> function) : body{std::move(function)} {}
  void OnCallback(vxObject* source, vxObject* argument) override { body(source, argument); }
  void OnJobDropped(vxObject*) override { ++dropped; }

  const std::function<void(vxObject*, vxObject*)> body;
  std::atomic<int> dropped{0};
};

template <class Function>
Ref<Task> Do(Function function) {
  return MakeRef<Task>([function](vxObject*, vxObject*) { function(); });
}

// The jthreads join when the vector is destroyed, so step may refer to the caller's locals. Fixed
// seeds repeat each thread's choices, though not the interleaving.
void OnFourThreads(const std::function<void(std::minstd_rand&)>& step, int steps) {
  std::vector<std::jthread> threads;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    threads.emplace_back([&, seed] {
      std::minstd_rand random{seed};
      for (int i = 0; i < steps; ++i) step(random);
    });
  }
}

TEST(Event, SetReportsTheEarliestAddedAndHolds64) {
  vxEventSet set;
  EXPECT_EQ(set.WaitAny(), nullptr);
  std::vector<Ref<vxEvent>> events;
  // The set takes 64 events, so the one at index 64 is left out: setting it wakes nobody, and
  // removing it changes nothing, which is why the count below is 64 - 1 = 63.
  for (int i = 0; i < 65; ++i) set.Add(events.emplace_back(MakeRef<vxEvent>(7, i)));
  events[64]->Set();
  EXPECT_EQ(set.WaitAny(5), nullptr);

  std::jthread setter{[&] { events[63]->Set(); }};
  EXPECT_EQ(set.WaitAny()->GetKind(), 63);
  events[2]->Set();
  // Index 63 is signalled too, so index 2 wins by being added earlier. Asking twice shows that a
  // wait does not reset the event.
  EXPECT_EQ(set.WaitAny(0), events[2]);
  EXPECT_EQ(set.WaitAny(0), events[2]);
  set.Remove(events[2].get());
  set.Remove(events[64].get());
  EXPECT_EQ(set.Count(), 63);
  EXPECT_EQ(set.WaitAny(0), events[63]);

  // One event without a handle fails the wait for the whole set, although index 63 is still
  // signalled.
  events[0]->SetHandle(nullptr);
  EXPECT_FALSE(events[0]->Set());
  EXPECT_EQ(events[0]->Wait(), WAIT_FAILED);
  EXPECT_EQ(set.WaitAny(), nullptr);
}

TEST(Event, APulseReleasesWaitersWhichMayDestroyTheEventAtOnce) {
  for (int round = 0; round < 50; ++round) {
    auto event = MakeRef<vxEvent>();
    HANDLE handle = event->GetHandle();
    std::atomic<int> released{0};
    const auto wait = [&](Ref<vxEvent> own) { released += own->WaitTimeout(kPatienceMs); };
    const std::jthread waiters[] = {std::jthread{wait, event}, std::jthread{wait, event}};
    // The waiters now hold the last references, so one of them destroys the event as soon as it is
    // released. A pulse sent before a thread waits is lost, hence the repeated pulses until both
    // have counted themselves.
    event = nullptr;
    ASSERT_TRUE(Eventually([&] {
      SetEvent(handle);
      ResetEvent(handle);
      return released == 2;
    }));
  }
}

TEST(Thread, RunsItsOwnerOnceForEachStartAndStopWaits) {
  const auto thread = MakeRef<vxThread>();
  const auto argument = MakeRef<vxObject>();
  int runs = 0;
  // The body stays until Stop, so the second Start below meets a running thread and its null
  // argument must not reach the body. A plain int is enough for runs because Stop returns after
  // the body has ended.
  Task owner{[&](vxObject* source, vxObject* given) {
    EXPECT_EQ(source, thread.get());
    EXPECT_EQ(given, argument.get());
    thread->GetStopEvent()->Wait();
    ++runs;
  }};
  thread->Stop();
  for (int round = 1; round <= 2; ++round) {
    HANDLE handle = thread->Start(owner, argument);
    EXPECT_EQ(thread->Start(owner, nullptr), handle);
    EXPECT_TRUE(thread->IsRunning());
    thread->Stop();
    EXPECT_EQ(runs, round);
    EXPECT_FALSE(thread->IsRunning() || argument->IsShared());
  }
}

class Pool : public testing::Test {
 protected:
  ~Pool() override {
    // The gate opens first because Close waits for running jobs, and a blocker would otherwise
    // hold it up for good, also after a failed ASSERT.
    gate->Set();
    pool->Close();
  }

  const Ref<vxThreadPool> pool = MakeRef<vxThreadPool>();
  const Ref<vxEvent> gate = MakeRef<vxEvent>();
  std::atomic<int> begun{0};
  const Ref<Task> blocker = Do([this] {
    ++begun;
    gate->Wait();
  });
};

TEST_F(Pool, MakesTenWorkersAndOneMoreForAForcedJob) {
  std::vector<Ref<vxCallback>> jobs;
  for (int i = 0; i < 12; ++i) jobs.push_back(pool->AssignPending(blocker));
  ASSERT_TRUE(Eventually([&] { return begun == 10; }));
  EXPECT_EQ(pool->CountWorkers(), 10);
  EXPECT_EQ(pool->CountPending(kNoGroup), 2);
  // Its worker must not take one of the older jobs instead.
  EXPECT_TRUE(pool->AssignExclusive(Do([] {}))->WaitTimeout(kPatienceMs));
  gate->Set();
  for (const auto& job : jobs) EXPECT_TRUE(job->WaitTimeout(kPatienceMs));
  EXPECT_EQ(begun, 12);
}

TEST_F(Pool, StrandsNoJobThatComesAsItsOnlyWorkerTurnsIdle) {
  pool->SetMaxWorkers(1);
  const auto nothing = Do([] {});
  // Each job arrives just as the worker ends the one before, aiming at the moment between finding
  // the queue empty and going idle. A job missed there would time out.
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(pool->AssignPending(nothing)->WaitTimeout(kPatienceMs / 2));
}

TEST_F(Pool, CancelsOnlyTheWaitingJobsOfAGroup) {
  const int32_t group = pool->NewGroupId();
  EXPECT_EQ(group, 1024);
  const auto running = pool->AssignPending(blocker, nullptr, group);
  ASSERT_TRUE(Eventually([&] { return begun == 1; }));
  // A group runs one job at a time, so both of these wait, even the exclusive one. The job of
  // another group still finishes, which rules out a lack of workers as the cause.
  const auto waiting = pool->AssignPending(blocker, nullptr, group);
  pool->AssignExclusive(blocker, nullptr, group);
  EXPECT_TRUE(pool->AssignPending(Do([] {}), nullptr, pool->NewGroupId())->WaitTimeout(kPatienceMs));
  EXPECT_EQ(pool->CountPending(group), 2);
  EXPECT_TRUE(pool->IsGroupBusy(group));

  pool->CancelGroup(group);
  EXPECT_TRUE(waiting->WaitTimeout(0) && waiting->IsCancelled());
  EXPECT_FALSE(running->WaitTimeout(0) || running->IsCancelled());
  EXPECT_EQ(blocker->dropped, 2);
  EXPECT_EQ(pool->CountPending(group), 0);
}

TEST_F(Pool, CloseSignalsWhatItDropsAndWaitsForWhatRuns) {
  pool->ReserveGroup(2);
  std::vector<Ref<vxCallback>> waiting;
  for (const int32_t group : {1, 2}) {
    pool->AssignPending(blocker, nullptr, group);
    waiting.push_back(pool->AssignPending(blocker, nullptr, group));
  }
  ASSERT_TRUE(Eventually([&] { return begun == 2; }));
  // Close needs its own thread because it cannot return while two blockers stand at the gate, yet
  // it must signal the waiting jobs before that.
  std::jthread closer{[&] { pool->Close(); }};
  EXPECT_TRUE(waiting[0]->WaitTimeout(kPatienceMs));
  EXPECT_EQ(pool->AssignPending(blocker), nullptr);
  EXPECT_EQ(ErrorOf(*pool), "10003 Thread pool closed");

  // The group is still busy, though on a worker that is on its way out.
  pool->Reopen();
  const auto next = pool->AssignPending(blocker, nullptr, 1);
  EXPECT_FALSE(next->WaitTimeout(0));
  EXPECT_EQ(pool->CountPending(1), 1);
  // The Close still under way must not drop next, which was added after Reopen. So begun ends at
  // 3: the two first blockers and next.
  gate->Set();
  closer.join();
  EXPECT_TRUE(waiting[1]->WaitTimeout(0) && waiting[1]->IsCancelled());
  EXPECT_TRUE(next->WaitTimeout(kPatienceMs));
  EXPECT_EQ(begun, 3);
}

TEST_F(Pool, RetiresIdleWorkersButNotExclusiveOnes) {
  pool->SetLifeSpan(1);
  pool->ReserveGroup(5);
  pool->AssignPending(Do([] {}))->Wait();
  EXPECT_TRUE(Eventually([&] {
    pool->Prune();
    return pool->CountWorkers() == 1;
  }));
  EXPECT_TRUE(pool->AssignPending(Do([] {}), nullptr, 5)->WaitTimeout(kPatienceMs));
  EXPECT_EQ(pool->CountWorkers(), 1);
}

TEST_F(Pool, RunsOrDropsEveryJobOnceWhileThreadsAddCancelAndClose) {
  constexpr int kGroups = 3;
  std::atomic<int> inside[kGroups] = {};
  std::atomic<int> accepted{0};
  std::atomic<int> ran{0};
  std::vector<Ref<Task>> tasks;
  for (auto& count : inside) {
    tasks.push_back(Do([&] {
      EXPECT_EQ(++count, 1);
      std::this_thread::yield();
      --count;
      ++ran;
    }));
  }
  pool->SetLifeSpan(1);
  const auto step = [&](std::minstd_rand& random) {
    const int group = random() % kGroups;
    // Of the 40 choices, 0 closes and reopens, 1 to 3 cancel, 4 to 7 add an exclusive job and the
    // rest a pending one. A null job means another thread had the pool closed, and is not counted.
    // Multiples of 4 wait, and a drop must end that wait too.
    const int choice = random() % 40;
    if (choice == 0) {
      pool->Close();
      pool->Reopen();
    } else if (choice < 4) {
      pool->CancelGroup(group);
    } else if (const auto job = choice < 8 ? pool->AssignExclusive(tasks[group], nullptr, group)
                                           : pool->AssignPending(tasks[group], nullptr, group)) {
      ++accepted;
      EXPECT_TRUE(choice % 4 != 0 || job->WaitTimeout(kPatienceMs / 2));
    }
  };
  OnFourThreads(step, 1000);
  // Close must come before the sum, since a job still queued or running would be missing from it.
  pool->Close();
  EXPECT_EQ(ran + tasks[0]->dropped + tasks[1]->dropped + tasks[2]->dropped, accepted);
}

class Timers : public testing::Test {
 protected:
  static constexpr uint32_t kAnHour = 3'600'000;

  // An earlier fixture has closed both shared instances. The pool needs reopening, while timers
  // are expected to fire on a closed service without it.
  Timers() { pool->Reopen(); }
  ~Timers() override {
    service->Close();
    pool->Close();
  }

  const Ref<vxThreadPool> pool = vxThreadPool::Get();
  const Ref<vxTimerService> service = vxTimerService::Get();
  std::atomic<int> fired{0};
  const Ref<Task> counter = Do([this] { ++fired; });
};

TEST_F(Timers, FireWhenDueAndRepeatUntilRemoved) {
  EXPECT_EQ(vxTimerService::Schedule(nullptr, nullptr, 0, 0), 0);
  EXPECT_EQ(ErrorOf(*service), "10003 Instance cannot be NULL");
  // The longest delay there is must not wrap round to now, nor hold up earlier timers.
  const auto never = Do([] { ADD_FAILURE(); });
  const int32_t far = vxTimerService::ScheduleOnce(never, nullptr, UINT32_MAX);
  const auto done = MakeRef<vxEvent>();
  const auto once = MakeRef<Task>([this](vxObject* source, vxObject* user_data) {
    EXPECT_EQ(source, service.get());
    static_cast<vxEvent*>(user_data)->Set();
  });
  vxTimerService::ScheduleOnce(once, done, 5);
  EXPECT_TRUE(done->WaitTimeout(kPatienceMs));

  vxTimerService::Schedule(counter, nullptr, 1, 1);
  vxTimerService::Schedule(counter, nullptr, kAnHour, 1);
  EXPECT_TRUE(Eventually([&] { return fired >= 5; }));
  vxTimerService::UnscheduleAll(counter.get());
  // A firing under way can still hold a reference, so this release is awaited. The far timer is
  // not firing, and must let go as soon as it is unscheduled.
  EXPECT_TRUE(Eventually([&] { return !counter->IsShared() && !once->IsShared(); }));
  EXPECT_TRUE(never->IsShared());
  vxTimerService::Unschedule(far);
  EXPECT_FALSE(never->IsShared());
}

TEST_F(Timers, NeitherHoldUpAClosingPoolNorStayStuckBehindOne) {
  vxTimerService::ScheduleOnce(counter, nullptr, kAnHour);
  pool->Close();
  // Comes due while the pool is closed and must still fire after Reopen. It and the next timer
  // make 2, as the first is an hour away.
  vxTimerService::ScheduleOnce(counter, nullptr, 0);
  pool->Reopen();
  vxTimerService::ScheduleOnce(counter, nullptr, 0);
  EXPECT_TRUE(Eventually([&] { return fired == 2; }));
}

TEST_F(Timers, StillFireAfterThreadsHaveAddedRemovedAndClosed) {
  const auto step = [&](std::minstd_rand& random) {
    const int choice = random() % 30;
    if (choice == 0) {
      pool->Close();
      pool->Reopen();
    } else if (choice == 1) {
      service->Close();
    } else if (choice < 6) {
      service->RemoveTimersOf(counter.get());
    } else {
      const int32_t id = service->AddTimer(counter, nullptr, random() % 2, choice % 4 == 0 ? 2 : 0);
      if (choice % 3 == 0) service->RemoveTimer(id);
    }
  };
  OnFourThreads(step, 500);
  const auto done = MakeRef<vxEvent>();
  vxTimerService::ScheduleOnce(Do([done] { done->Set(); }), nullptr, 1);
  EXPECT_TRUE(done->WaitTimeout(kPatienceMs));
}

TEST(SharedService, IsNotMadeAgainAfterShutdown) {
  struct Service final : vxObject, SharedService<Service> {
    void Close() override { closed = true; }
    bool closed = false;
  };
  // With no instance yet, Shutdown must not stop Get from making one. After the second Shutdown,
  // Get gives null, while the local reference keeps the closed object readable.
  Service::Shutdown();
  const auto service = Service::Get();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(Service::Get(), service);
  Service::Shutdown();
  EXPECT_TRUE(service->closed);
  EXPECT_EQ(Service::Get(), nullptr);
}

}  // namespace
}  // namespace pelorus::test
