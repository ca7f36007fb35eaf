// The handshake between a viewer's render passes and the threads that wait for them.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/threads/event.h"

namespace pelorus {

// As an update interval: no progress is signalled.
inline constexpr uint32_t kNoUpdateInterval = INFINITE;

// Every wait is for a state, so no signal is lost on a thread that comes late. Passes are numbered from 1 as they are
// queued, and run in that order. "Complete" is never left over from an earlier pass while a later one is on its way,
// unless that earlier one is still held for the application to paint.
//
// The lock is a leaf. Start, Complete and Abandon are for the pass's worker, which holds no lock but the run lock.
class vxRefresh final : public vxObject {
 public:
  // What the caller of a synchronous update waits with.
  struct Ticket {
    uint64_t pass = 0;
    uint64_t aborts = 0;
  };

  // ---- For the application ----

  // Until there is progress, completion or an abort, or until another thread calls ReleasePass.
  void Wait();
  // Acknowledges the progress, and lets a held pass end.
  void ReleasePass();
  bool IsComplete() const;
  bool IsAborted() const;

  // Whether the current pass has drawn an object.
  bool IsChanged() const { return changed_; }
  void SetChanged(bool changed) { changed_.store(changed, std::memory_order_relaxed); }

  // ---- For the updater ----

  // Numbers a new pass. No pass before a synchronous one is held, since its caller could not release it.
  Ticket Queue(bool asynchronous);
  // None of the passes that have not started will run.
  void DropQueued();
  // Until that pass or a later one has completed, or until an abort; returns which.
  bool WaitForUpdate(Ticket ticket);
  // Aborts: wakes all who wait, and releases the passes so far in advance.
  void Close() override;

  // Progress is signalled every `interval` milliseconds until the pass ends.
  void Start(uint32_t interval);
  // An asynchronous pass is held in here until it is released.
  void Complete(uint64_t pass, bool asynchronous);
  // Ends a pass that was skipped or cut short.
  void Abandon(uint64_t pass);

  // The timer's tick.
  void OnCallback(vxObject* source, vxObject* argument) override;

 private:
  void StopTimer();
  // The callers of these hold the lock.
  template <class Condition>
  void Await(Guard& guard, Condition condition);
  void Signal();
  void Notify();
  void EndHold();

  std::atomic<bool> changed_{false};

  mutable vxCriticalSection lock_;
  Ref<vxEvent> state_changed_;  // Made by whoever waits, and used for one change.
  uint64_t last_queued_ = 0;
  uint64_t last_to_run_ = 0;  // The same, or 0 if that pass was dropped.
  uint64_t last_completed_ = 0;
  uint64_t released_through_ = 0;
  uint64_t held_ = 0;  // 0 for none.
  // Counts, by which a waiter learns of a state that has passed again by the time it wakes.
  uint64_t signals_ = 0, aborts_ = 0;
  bool complete_ = false, aborted_ = false, progress_ = false, ticking_ = false;
};

}  // namespace pelorus
