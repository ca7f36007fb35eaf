/*
 * Implements signals and waits under one process-wide lock. A wait first looks for an object
 * already signalled; otherwise it queues a Place with each object and sleeps. Signal writes the
 * result straight into the Waiter, and the woken thread removes its places.
 */
#include "host/threads/waitable.h"

#include <array>

#include "host/deadline.h"
#include "host/process_wide.h"

namespace pelorus::host {
namespace {

struct WaitLock : std::mutex {};

}  // namespace

struct Waitable::Waiter {
  std::condition_variable released;
  // WAIT_TIMEOUT doubles as "not released yet".
  DWORD result = WAIT_TIMEOUT;
};

Waitable::Place** Waitable::LinkTo(const Place* place) {
  // Gives the pointer that leads to `place`, so callers can append at null or unlink without a
  // special case for the head.
  Place** link = &line_;
  while (*link != place) link = &(*link)->next;
  return link;
}

void Waitable::Signal() {
  const std::lock_guard guard{ProcessWide<WaitLock>()};
  signalled_ = true;
  // The waiters get their results here and now, so a Reset cannot take the signal from one that has yet to wake.
  for (const Place* place = line_; place && signalled_; place = place->next) {
    // A waiter released by another object stays in line until it wakes; it must not use up this
    // signal as well.
    if (place->waiter->result != WAIT_TIMEOUT) continue;
    place->waiter->result = place->index;
    place->waiter->released.notify_one();
    signalled_ = !resets_itself_;
  }
}

void Waitable::Reset() {
  const std::lock_guard guard{ProcessWide<WaitLock>()};
  signalled_ = false;
}

DWORD Waitable::WaitForAny(std::span<const std::shared_ptr<Waitable>> objects, DWORD milliseconds) {
  std::unique_lock<std::mutex> lock{ProcessWide<WaitLock>()};
  for (DWORD i = 0; i < objects.size(); ++i) {
    if (!objects[i]->signalled_) continue;
    objects[i]->signalled_ = !objects[i]->resets_itself_;
    return i;
  }
  if (milliseconds == 0) return WAIT_TIMEOUT;

  Waiter waiter;
  std::array<Place, MAXIMUM_WAIT_OBJECTS> places;
  for (DWORD i = 0; i < objects.size(); ++i) {
    places[i] = {&waiter, i, nullptr};
    *objects[i]->LinkTo(nullptr) = &places[i];
  }
  const Deadline deadline = DeadlineIn(milliseconds);
  while (waiter.result == WAIT_TIMEOUT && !HasPassed(deadline)) WaitUntil(waiter.released, lock, deadline);
  // The places lie on this stack, so all are unlinked before returning, with the lock held.
  for (DWORD i = 0; i < objects.size(); ++i) *objects[i]->LinkTo(&places[i]) = places[i].next;
  return waiter.result;
}

}  // namespace pelorus::host
