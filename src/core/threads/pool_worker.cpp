#include "core/threads/pool_worker.h"

#include <algorithm>

#include "core/threads/thread_pool.h"

namespace pelorus {
namespace {

constexpr Error kNotShared{ErrorCode::kWrongState, "AssignPending() cannot be called for an exclusive worker"};
constexpr Error kNotExclusive{ErrorCode::kWrongState, "AssignExclusive() cannot be called for non exclusive worker"};
constexpr Error kNegativeLifeSpan{ErrorCode::kInvalidArgument, "Expected positive life span"};

}  // namespace

vxPoolWorker::vxPoolWorker(Ref<vxThreadPool> pool, int32_t group)
    : pool_{std::move(pool)}, lock_{pool_->lock_}, group_{group} {}

vxPoolWorker::~vxPoolWorker() = default;

void vxPoolWorker::Start() {
  const Guard guard{lock_};
  if (!running_) running_ = thread_->Start(*this) != nullptr;
}

void vxPoolWorker::Close() {
  ClearError();
  Guard guard{lock_};
  Dismiss();
  const auto left = std::exchange(own_queue_, {});
  guard.unlock();
  vxThreadPool::Drop(left);
  thread_->Stop();
}

void vxPoolWorker::AssignPending() {
  ClearError();
  const Guard guard{lock_};
  if (group_ != kNoGroup) {
    Fail(kNotShared);
  } else if (running_) {
    Wake();
  }
}

void vxPoolWorker::AssignExclusive(Ref<vxCallback> job) {
  ClearError();
  const Guard guard{lock_};
  if (group_ == kNoGroup) {
    Fail(kNotExclusive);
  } else if (job && running_) {
    own_queue_.push_back(std::move(job));
    Wake();
  }
}

void vxPoolWorker::SetLifeSpan(int32_t life_span) {
  ClearError();
  if (life_span < 0) {
    Fail(kNegativeLifeSpan);
  } else {
    life_span_ = life_span;
  }
}

int32_t vxPoolWorker::GetBusyGroup() const {
  const auto job = GetCurrentJob();
  return job ? job->GetGroup() : kNoGroup;
}

Ref<vxCallback> vxPoolWorker::GetCurrentJob() const {
  const Guard guard{lock_};
  return current_;
}

void vxPoolWorker::Begin(Ref<vxCallback> job) {
  pool_->busy_groups_.push_back(job->GetGroup());
  current_ = std::move(job);
}

void vxPoolWorker::Wake() {
  idle_ = false;
  wake_->Set();
}

void vxPoolWorker::Dismiss() {
  running_ = false;
  wake_->Set();
}

Ref<vxCallback> vxPoolWorker::TakeJob() {
  if (group_ == kNoGroup) return pool_->TakeNextPending();
  if (own_queue_.empty()) return nullptr;
  Ref<vxCallback> job = std::move(own_queue_.front());
  own_queue_.pop_front();
  return job;
}

void vxPoolWorker::RunCurrentJob(Guard& guard) {
  Ref<vxCallback> job = current_;
  guard.unlock();
  job->Invoke(thread_.get());
  guard.lock();
  current_ = nullptr;
  pool_->busy_groups_.erase(std::ranges::find(pool_->busy_groups_, job->GetGroup()));
  // The group's next job may be waiting in the pool, from which a dismissed or exclusive worker takes nothing.
  if (!running_ || group_ != kNoGroup) pool_->WakeWorkerForPending();
  guard.unlock();
  job = nullptr;  // It may hold the last reference to its target.
  guard.lock();
}

void vxPoolWorker::OnCallback(vxObject* source, vxObject*) {
  if (!IsSameObject(source, thread_.get())) return;
  const Ref<vxPoolWorker> self{this};  // In case a job closes the pool.
  Guard guard{lock_};
  while (running_ || current_) {
    if (current_) {
      RunCurrentJob(guard);
    } else if (auto job = TakeJob()) {
      idle_ = false;
      Begin(std::move(job));
    } else {
      idle_ = true;
      wake_->Reset();
      guard.unlock();
      wake_->WaitTimeout(group_ == kNoGroup ? static_cast<uint32_t>(life_span_) : INFINITE);
      guard.lock();
      if (idle_) running_ = false;  // Nobody had work for it.
    }
  }
}

}  // namespace pelorus
