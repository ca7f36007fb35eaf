/*
 * Coordinates the worker that draws passes with the threads that wait for them, using flags and
 * counters under one lock. Queue numbers a pass; the worker then calls Start and ends with
 * Complete or Abandon, and an asynchronous pass may stay in Complete until EndHold resets held_.
 * Waiters recheck their condition in Await whenever Notify sets the shared event, so a change to
 * what they test must be followed by Notify.
 */
#include "viewer/refresh.h"

#include <utility>

#include "core/threads/timer_service.h"

namespace pelorus {

template <class Condition>
void vxRefresh::Await(Guard& guard, Condition condition) {
  while (!condition()) {
    if (!state_changed_) state_changed_ = MakeRef<vxEvent>();
    // Taken under the lock, so a Notify that comes between the unlock and the Wait sets this very
    // event. The reference keeps it alive after Notify has let go of it.
    const Ref<vxEvent> event = state_changed_;
    guard.unlock();
    event->Wait();
    guard.lock();
  }
}

void vxRefresh::Notify() {
  if (const Ref<vxEvent> event = std::move(state_changed_)) event->Set();
}

// Also ends every Wait.
void vxRefresh::Signal() {
  ++signals_;
  Notify();
}

void vxRefresh::EndHold() {
  // If pass 3 was held and pass 4 is to run, the marks of 3 must not pass for those of 4. With no
  // later pass they stay.
  if (held_ != 0 && last_to_run_ > held_) complete_ = aborted_ = false;
  held_ = 0;
  Notify();
}

void vxRefresh::Wait() {
  ClearError();
  Guard guard{lock_};
  // The count catches a tick whose progress_ was cleared again before this thread woke.
  Await(guard, [this, seen = signals_] { return complete_ || aborted_ || progress_ || signals_ != seen; });
}

void vxRefresh::ReleasePass() {
  ClearError();
  const Guard guard{lock_};
  progress_ = false;
  EndHold();
  Signal();
}

bool vxRefresh::IsComplete() const {
  const Guard guard{lock_};
  return complete_;
}

bool vxRefresh::IsAborted() const {
  const Guard guard{lock_};
  return aborted_;
}

vxRefresh::Ticket vxRefresh::Queue(bool asynchronous) {
  const Guard guard{lock_};
  last_to_run_ = ++last_queued_;
  if (!asynchronous) {
    released_through_ = last_queued_;
    EndHold();
  }
  // While an earlier pass is held, the marks still describe that pass; EndHold clears them later.
  if (held_ == 0) complete_ = aborted_ = false;
  return {last_queued_, aborts_};
}

void vxRefresh::DropQueued() {
  const Guard guard{lock_};
  last_to_run_ = 0;
}

bool vxRefresh::WaitForUpdate(Ticket ticket) {
  Guard guard{lock_};
  Await(guard, [&] { return last_completed_ >= ticket.pass || aborts_ != ticket.aborts; });
  return last_completed_ >= ticket.pass;
}

void vxRefresh::Close() {
  ClearError();
  const Guard guard{lock_};
  released_through_ = last_queued_;
  EndHold();
  // Set after EndHold, which may clear it.
  aborted_ = true;
  ++aborts_;
  Signal();
}

void vxRefresh::Start(uint32_t interval) {
  Guard guard{lock_};
  complete_ = aborted_ = false;
  // Set before the timer is scheduled, since OnCallback ignores ticks while it is false.
  ticking_ = interval != kNoUpdateInterval;
  if (!ticking_) return;
  guard.unlock();
  vxTimerService::Schedule(Ref{this}, nullptr, interval, static_cast<int32_t>(interval));
}

void vxRefresh::OnCallback(vxObject* /*source*/, vxObject* /*argument*/) {
  const Guard guard{lock_};
  if (!ticking_) return;  // A tick that was already due when its timer was removed.
  progress_ = true;
  Signal();
}

void vxRefresh::StopTimer() {
  Guard guard{lock_};
  progress_ = false;
  if (!std::exchange(ticking_, false)) return;
  guard.unlock();
  vxTimerService::UnscheduleAll(this);
}

void vxRefresh::Complete(uint64_t pass, bool asynchronous) {
  StopTimer();
  Guard guard{lock_};
  last_completed_ = pass;
  // If pass 1 is asynchronous and a synchronous pass 2 is already queued, released_through_ is 2,
  // so pass 1 is not held, and complete_ stays false until pass 2 is done.
  if (asynchronous && pass > released_through_) held_ = pass;
  // Otherwise the next pass draws over this picture at once, and is the one to wait for.
  if (held_ == pass || last_to_run_ <= pass) {
    complete_ = true;
    ++signals_;
  }
  Notify();
  Await(guard, [this] { return held_ == 0; });
}

void vxRefresh::Abandon(uint64_t pass) {
  StopTimer();
  const Guard guard{lock_};
  // A later pass will still report its own end, so waiters are left waiting for that one.
  if (last_to_run_ > pass) return;
  aborted_ = true;
  ++aborts_;
  Signal();
}

}  // namespace pelorus
