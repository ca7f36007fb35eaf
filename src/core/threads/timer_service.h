// The process-wide list of timers.
#pragma once

#include <cstdint>
#include <vector>

#include "core/threads/callback.h"
#include "core/threads/shared_service.h"
#include "core/threads/timer_entry.h"

namespace pelorus {

class vxThread;

// A timer calls `target->OnCallback(the service, user_data)` after a delay and then, if its period is above 0, again
// and again. Times are milliseconds.
//
// The service has no thread. Its waiting loop is a forced pool job, which hands the waiting to a new job before it
// calls a target; so calls may overlap, and one that has become due is made even if its timer is removed at that
// moment.
class vxTimerService final : public vxObject, public vxDropListener, public SharedService<vxTimerService> {
 public:
  // The methods below, on the process-wide service.
  static int32_t Schedule(Ref<vxObject> target, Ref<vxObject> user_data, uint32_t delay, int32_t period);
  static int32_t ScheduleOnce(Ref<vxObject> target, Ref<vxObject> user_data, uint32_t delay);
  static void Unschedule(int32_t timer_id);
  static void UnscheduleAll(const vxObject* target);

  // The timer's ID, or 0 on failure. While the pool is closed the timer waits, until another is added to an open one.
  int32_t AddTimer(Ref<vxObject> target, Ref<vxObject> user_data, uint32_t delay, int32_t period);
  int32_t AddTimerOnce(Ref<vxObject> target, Ref<vxObject> user_data, uint32_t delay);

  void RemoveTimer(int32_t timer_id);
  void RemoveTimersOf(const vxObject* target);
  // Removes all timers. New ones are still accepted.
  void Close() override;

  // The waiting loop.
  void OnCallback(vxObject* source, vxObject* argument) override;
  void OnJobDropped(vxObject* user_data) override;

 private:
  template <class Condition>
  void RemoveWhere(Condition condition);
  Ref<vxTimerEntry> AwaitDueEntry(Guard& guard, const vxThread* worker);
  void Insert(Ref<vxTimerEntry> entry);
  void StartLoop();

  const Ref<vxEvent> wake_ = MakeRef<vxEvent>();  // The earliest entry may have changed.
  vxCriticalSection lock_;                        // Taken before the pool's. No target is called or released under it.
  std::vector<Ref<vxTimerEntry>> entries_;        // Earliest first.
  bool has_loop_ = false;                         // One is running or queued.
};

}  // namespace pelorus
