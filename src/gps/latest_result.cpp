/*
 * Gives each new result to the callers waiting for it and keeps the last wanted one for those who
 * do not wait.
 */
#include "gps/latest_result.h"

namespace pelorus {

void vxLatestResult::Store(Ref<vxObject> result, int32_t grade) {
  const Guard guard{lock_};
  bool wanted = waiters_.empty();
  for (Waiter* waiter : waiters_) {
    // If the only waiter asks for grade 2, a result of grade 1 is neither delivered nor kept as
    // the latest.
    if (grade < waiter->least_grade) continue;
    wanted = true;
    waiter->result = result;
    waiter->served.Set();
  }
  if (wanted) latest_ = std::move(result);
}

Ref<vxObject> vxLatestResult::Get(int32_t timeout_ms, int32_t least_grade) {
  Guard guard{lock_};
  if (timeout_ms < 1) return latest_;
  Waiter waiter{vxEvent{}, least_grade};
  waiters_.push_back(&waiter);
  guard.unlock();
  waiter.served.WaitTimeout(static_cast<uint32_t>(timeout_ms));
  guard.lock();
  // The list points into this stack frame, so the entry must go before returning. A result stored
  // just after the time-out is still handed over.
  std::erase(waiters_, &waiter);
  return std::move(waiter.result);
}

void vxLatestResult::Clear() {
  const Guard guard{lock_};
  latest_ = nullptr;
}

void vxLatestResult::Close() {
  const Guard guard{lock_};
  latest_ = nullptr;
  for (Waiter* waiter : waiters_) waiter->served.Set();
}

}  // namespace pelorus
