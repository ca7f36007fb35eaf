#include "core/threads/thread_pool.h"

#include <algorithm>
#include <exception>

#include "core/containers/extract.h"

namespace pelorus {
namespace {

constexpr Error kPoolClosed{ErrorCode::kInvalidArgument, "Thread pool closed"};

}  // namespace

Ref<vxCallback> vxThreadPool::Run(Ref<vxObject> target, Ref<vxObject> user_data, int32_t group) {
  const auto pool = Get();
  return pool ? pool->AssignPending(std::move(target), std::move(user_data), group) : nullptr;
}

Ref<vxCallback> vxThreadPool::Queue(Ref<vxObject> target, Ref<vxObject> user_data) {
  return Run(std::move(target), std::move(user_data), kNoGroup);
}

Ref<vxCallback> vxThreadPool::QueueExclusive(Ref<vxObject> target, Ref<vxObject> user_data) {
  const auto pool = Get();
  return pool ? pool->AssignExclusive(std::move(target), std::move(user_data)) : nullptr;
}

void vxThreadPool::RunAndWait(Ref<vxObject> target, Ref<vxObject> user_data, int32_t group) {
  if (const auto job = Run(std::move(target), std::move(user_data), group)) job->Wait();
}

Ref<vxCallback> vxThreadPool::AssignPending(Ref<vxObject> target, Ref<vxObject> user_data, int32_t group) {
  return Assign(MakeRef<vxCallback>(std::move(target), std::move(user_data), group), false);
}

Ref<vxCallback> vxThreadPool::AssignExclusive(Ref<vxObject> target, Ref<vxObject> user_data, int32_t group) {
  return Assign(MakeRef<vxCallback>(std::move(target), std::move(user_data), group), true);
}

Ref<vxCallback> vxThreadPool::Assign(Ref<vxCallback> job, bool forced) {
  ClearError();
  const Guard guard{lock_};
  if (closed_) return Fail(kPoolClosed);
  Prune();
  Dispatch(job, forced);
  return job;
}

void vxThreadPool::Dispatch(const Ref<vxCallback>& job, bool forced) {
  const int32_t group = job->GetGroup();
  if (vxPoolWorker* exclusive = ExclusiveWorker(group)) return exclusive->AssignExclusive(job);

  // The worker that ends the group's running job will take the next.
  vxPoolWorker* worker = IsGroupBusy(group) ? nullptr : IdleOrNewWorker(forced);
  if (worker && forced && (group == kNoGroup || CountPending(group) == 0)) {
    worker->Begin(job);
  } else {
    pending_.push_back(job);
  }
  if (worker) worker->AssignPending();
}

vxPoolWorker* vxThreadPool::ExclusiveWorker(int32_t group) const {
  if (group == kNoGroup) return nullptr;
  const auto found = std::ranges::find(workers_, group, &vxPoolWorker::GetGroup);
  return found != workers_.end() ? found->get() : nullptr;
}

vxPoolWorker* vxThreadPool::IdleOrNewWorker(bool forced) {
  for (const auto& worker : workers_) {
    if (worker->IsIdle() && worker->IsRunning() && worker->GetGroup() == kNoGroup) return worker.get();
  }
  return forced || CountWorkers() < max_workers_ ? NewWorker(kNoGroup) : nullptr;
}

vxPoolWorker* vxThreadPool::NewWorker(int32_t group) {
  try {
    workers_.reserve(workers_.size() + 1);
    const auto worker = MakeRef<vxPoolWorker>(Ref{this}, group);
    worker->SetLifeSpan(life_span_);
    worker->Start();
    if (!worker->IsRunning()) return nullptr;
    workers_.push_back(worker);
    return worker.get();
  } catch (const std::exception&) {
    return nullptr;  // The job waits for one of the workers that there are.
  }
}

void vxThreadPool::WakeWorkerForPending() {
  if (pending_.empty()) return;
  Prune();
  if (vxPoolWorker* worker = IdleOrNewWorker(false)) worker->AssignPending();
}

Ref<vxCallback> vxThreadPool::TakeNextPending() {
  const Guard guard{lock_};
  const auto next = std::ranges::find_if(pending_, [&](const auto& job) { return !IsGroupBusy(job->GetGroup()); });
  if (next == pending_.end()) return nullptr;
  Ref<vxCallback> job = std::move(*next);
  pending_.erase(next);
  return job;
}

void vxThreadPool::Drop(const std::deque<Ref<vxCallback>>& jobs) {
  for (const auto& job : jobs) {
    job->SetCancelled(true);
    if (auto* listener = dynamic_cast<vxDropListener*>(job->GetTarget().get())) {
      listener->OnJobDropped(job->GetUserData().get());
    }
    job->Signal();
  }
}

void vxThreadPool::CancelGroup(int32_t group) {
  if (group == kNoGroup) return;
  Guard guard{lock_};
  const auto cancelled = Extract(pending_, [&](const auto& job) { return job->GetGroup() == group; });
  guard.unlock();
  Drop(cancelled);
}

int32_t vxThreadPool::CountPending(int32_t group) const {
  const Guard guard{lock_};
  return static_cast<int32_t>(std::ranges::count(pending_, group, &vxCallback::GetGroup));
}

bool vxThreadPool::IsGroupBusy(int32_t group) const {
  const Guard guard{lock_};
  return group != kNoGroup && std::ranges::find(busy_groups_, group) != busy_groups_.end();
}

int32_t vxThreadPool::NewGroupId() {
  const Guard guard{lock_};
  return next_group_++;
}

void vxThreadPool::ReserveGroup(int32_t group) {
  const Guard guard{lock_};
  if (!closed_ && group != kNoGroup && !ExclusiveWorker(group)) NewWorker(group);
}

void vxThreadPool::Close() {
  ClearError();
  Guard guard{lock_};
  closed_ = true;
  const auto waiting = std::exchange(pending_, {});
  const auto workers = std::exchange(workers_, {});
  // All at once, so that none takes a job from a pool that is reopened while the others are being waited for.
  for (const auto& worker : workers) worker->Dismiss();
  guard.unlock();
  Drop(waiting);
  for (const auto& worker : workers) worker->Close();
}

void vxThreadPool::Reopen() {
  const Guard guard{lock_};
  closed_ = false;
}

void vxThreadPool::Prune() {
  const Guard guard{lock_};
  // A worker that has retired needs the lock no more, so its thread can be waited for here.
  for (const auto& worker : Extract(workers_, [](const auto& w) { return !w->IsRunning(); })) worker->Close();
}

int32_t vxThreadPool::CountWorkers() const {
  const Guard guard{lock_};
  return static_cast<int32_t>(workers_.size());
}

void vxThreadPool::SetMaxWorkers(int32_t count) {
  ClearError();
  const Guard guard{lock_};
  if (closed_) {
    Fail(kPoolClosed);
  } else {
    max_workers_ = count;
  }
}

}  // namespace pelorus
