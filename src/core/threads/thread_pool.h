// The process-wide pool of worker threads.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "core/threads/callback.h"
#include "core/threads/pool_worker.h"
#include "core/threads/shared_service.h"

namespace pelorus {

// A job is a call of `target->OnCallback(the worker's vxThread, user_data)`. The jobs of one group run one at a time,
// in order. Workers are made on demand, and retire when they have been idle for their life span.
//
// A job that is refused comes back null. One that is accepted either runs or is dropped: then it is marked cancelled
// and signalled, and its target is told if it is a vxDropListener.
class vxThreadPool final : public vxObject, public SharedService<vxThreadPool> {
 public:
  // AssignPending and AssignExclusive on the process-wide pool.
  static Ref<vxCallback> Run(Ref<vxObject> target, Ref<vxObject> user_data, int32_t group);
  static Ref<vxCallback> Queue(Ref<vxObject> target, Ref<vxObject> user_data);
  static Ref<vxCallback> QueueExclusive(Ref<vxObject> target, Ref<vxObject> user_data);
  static void RunAndWait(Ref<vxObject> target, Ref<vxObject> user_data, int32_t group);

  // Queues a job, which waits when all workers are busy and no more may be made.
  Ref<vxCallback> AssignPending(Ref<vxObject> target, Ref<vxObject> user_data = nullptr, int32_t group = kNoGroup);
  // Forces a job: it gets a worker at once, beyond the maximum if need be, unless its group makes it wait.
  Ref<vxCallback> AssignExclusive(Ref<vxObject> target, Ref<vxObject> user_data = nullptr, int32_t group = kNoGroup);

  // Drops, or counts, the group's jobs that wait for a shared worker.
  void CancelGroup(int32_t group);
  int32_t CountPending(int32_t group) const;

  bool IsGroupBusy(int32_t group) const;
  int32_t NewGroupId();
  // Gives the group an exclusive worker, which runs all its later jobs and never retires.
  void ReserveGroup(int32_t group);

  // Drops the waiting jobs, waits for the running ones, and refuses new ones until Reopen.
  void Close() override;
  void Reopen();

  // Removes the workers that have retired.
  void Prune();
  int32_t CountWorkers() const;

  // In milliseconds, for workers made afterwards.
  void SetLifeSpan(int32_t life_span) { life_span_ = life_span; }
  int32_t GetLifeSpan() const { return life_span_; }
  void SetMaxWorkers(int32_t count);
  int32_t GetMaxWorkers() const { return max_workers_; }

  // Takes out the first waiting job whose group is free; null when there is none.
  Ref<vxCallback> TakeNextPending();

 private:
  friend class vxPoolWorker;

  Ref<vxCallback> Assign(Ref<vxCallback> job, bool forced);
  void Dispatch(const Ref<vxCallback>& job, bool forced);
  vxPoolWorker* ExclusiveWorker(int32_t group) const;
  vxPoolWorker* IdleOrNewWorker(bool forced);
  vxPoolWorker* NewWorker(int32_t group);
  void WakeWorkerForPending();
  static void Drop(const std::deque<Ref<vxCallback>>& jobs);

  std::atomic<int32_t> life_span_{vxPoolWorker::kDefaultLifeSpan};
  std::atomic<int32_t> max_workers_{10};

  // The lock also guards the workers' state, so that finding no work and turning idle are one step. No job runs or is
  // released under it.
  mutable vxCriticalSection lock_;
  std::vector<Ref<vxPoolWorker>> workers_;
  std::deque<Ref<vxCallback>> pending_;
  std::vector<int32_t> busy_groups_;  // One for each running job, also of a worker that is being closed.
  int32_t next_group_ = 1024;
  bool closed_ = false;
};

}  // namespace pelorus
