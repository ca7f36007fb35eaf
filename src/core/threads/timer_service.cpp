/*
 * Keeps timers in a list ordered by due time and lets a job of the thread pool wait for the first
 * of them. Adding or removing timers changes the list under the lock and sets an event, on which
 * the waiting job looks at the list again. When an entry is due, OnCallback takes it out, puts a
 * periodic one back, queues the next waiting job and only then, with the lock released, calls the
 * target.
 */
#include "core/threads/timer_service.h"

#include <algorithm>

#include "core/containers/extract.h"
#include "core/threads/event_set.h"
#include "core/threads/thread_pool.h"

namespace pelorus {
namespace {

constexpr Error kNoTarget{ErrorCode::kInvalidArgument, "Instance cannot be NULL"};

}  // namespace

int32_t vxTimerService::Schedule(Ref<vxObject> target, Ref<vxObject> user_data, uint32_t delay, int32_t period) {
  const auto service = Get();
  return service ? service->AddTimer(std::move(target), std::move(user_data), delay, period) : 0;
}

int32_t vxTimerService::ScheduleOnce(Ref<vxObject> target, Ref<vxObject> user_data, uint32_t delay) {
  return Schedule(std::move(target), std::move(user_data), delay, 0);
}

void vxTimerService::Unschedule(int32_t timer_id) {
  if (const auto service = Get()) service->RemoveTimer(timer_id);
}

void vxTimerService::UnscheduleAll(const vxObject* target) {
  if (const auto service = Get()) service->RemoveTimersOf(target);
}

int32_t vxTimerService::AddTimer(Ref<vxObject> target, Ref<vxObject> user_data, uint32_t delay, int32_t period) {
  ClearError();
  if (!target) return Fail(kNoTarget);
  // The entry reads the clock here, before the lock is taken, so time spent waiting for the lock
  // counts toward the delay.
  const auto entry = MakeRef<vxTimerEntry>(std::move(target), std::move(user_data), delay, period);
  const Guard guard{lock_};
  Insert(entry);
  if (has_loop_) {
    wake_->Set();
  } else {
    StartLoop();
  }
  return entry->GetID();
}

int32_t vxTimerService::AddTimerOnce(Ref<vxObject> target, Ref<vxObject> user_data, uint32_t delay) {
  return AddTimer(std::move(target), std::move(user_data), delay, 0);
}

template <class Condition>
void vxTimerService::RemoveWhere(Condition condition) {
  ClearError();
  Guard guard{lock_};
  const auto removed = Extract(entries_, condition);
  if (!removed.empty()) wake_->Set();
  // `removed` is destroyed before `guard`, so without this unlock the last reference to a target
  // could go while the lock is held.
  guard.unlock();
}

void vxTimerService::RemoveTimer(int32_t timer_id) {
  RemoveWhere([&](const auto& entry) { return entry->GetID() == timer_id; });
}

void vxTimerService::RemoveTimersOf(const vxObject* target) {
  RemoveWhere([&](const auto& entry) { return entry->GetTarget() == target; });
}

void vxTimerService::Close() {
  RemoveWhere([](const auto&) { return true; });
}

// Behind the entries that are due at the same time.
void vxTimerService::Insert(Ref<vxTimerEntry> entry) {
  const auto is_earlier = [](const auto& a, const auto& b) {
    return vxTimerEntryComparer::Compare(a.get(), b.get()) < 0;
  };
  const auto place = std::upper_bound(entries_.begin(), entries_.end(), entry, is_earlier);
  entries_.insert(place, std::move(entry));
}

void vxTimerService::StartLoop() {
  // Call with the lock held. If the pool refuses the job the flag stays false, and the next
  // AddTimer tries again.
  has_loop_ = false;
  if (!entries_.empty()) has_loop_ = vxThreadPool::QueueExclusive(Ref{this}, nullptr) != nullptr;
}

// Null when no timer is left, or when the pool is closing and wants its worker back.
Ref<vxTimerEntry> vxTimerService::AwaitDueEntry(Guard& guard, const vxThread* worker) {
  const vxEventSet events{worker ? worker->GetStopEvent() : nullptr, wake_};
  while (!entries_.empty()) {
    const uint64_t now = GetTickCount64();
    const uint64_t due = entries_.front()->GetDue();
    if (due <= now) return entries_.front();
    // Reset before the unlock: whoever sets the event holds the lock, so a change made after the
    // unlock still ends the wait. Resetting later could lose it.
    wake_->Reset();
    guard.unlock();
    // INFINITE would mean no time-out, so a longer wait is cut to one less and the loop then waits
    // for the rest.
    const auto fired = events.WaitAny(static_cast<uint32_t>(std::min<uint64_t>(due - now, INFINITE - 1)));
    guard.lock();
    if (fired && fired != wake_) break;
  }
  return nullptr;
}

void vxTimerService::OnCallback(vxObject* source, vxObject*) {
  Guard guard{lock_};
  const auto entry = AwaitDueEntry(guard, dynamic_cast<vxThread*>(source));
  if (entry) {
    entries_.erase(entries_.begin());
    // Advance counts from the old due time, not from now. With a period of 100, an entry due at
    // 1000 but handled at 1350 is next due at 1100, so the missed calls are made up one after
    // another. It must be out of the list while its due time changes, or the order would break.
    if (entry->Advance()) Insert(entry);
  }
  StartLoop();
  guard.unlock();
  if (entry) entry->GetTarget()->OnCallback(this, entry->GetUserData().get());
}

void vxTimerService::OnJobDropped(vxObject*) {
  const Guard guard{lock_};
  StartLoop();  // The pool may be open again already, and a timer added that relies on the dropped loop.
}

}  // namespace pelorus
