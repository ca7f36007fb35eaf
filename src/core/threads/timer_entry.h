// One timer of the timer service, and the order of timers.
#pragma once

#include <cstdint>

#include "core/containers/list.h"
#include "core/object.h"
#include "pelorus/host/time.h"

namespace pelorus {

// Its object ID is the timer's ID. Times are milliseconds.
class vxTimerEntry final : public vxObject {
 public:
  vxTimerEntry(Ref<vxObject> target, Ref<vxObject> user_data, uint32_t delay, int32_t period)
      : target_{std::move(target)}, user_data_{std::move(user_data)}, delay_{delay}, period_{period} {}

  const Ref<vxObject>& GetTarget() const { return target_; }
  const Ref<vxObject>& GetUserData() const { return user_data_; }
  uint32_t GetDelay() const { return delay_; }
  int32_t GetPeriod() const { return period_; }
  // On the clock of GetTickCount64, which does not wrap.
  uint64_t GetDue() const { return due_; }

  // Moves a periodic timer on to its next firing. False for one that fires only once.
  bool Advance() {
    if (period_ > 0) due_ += period_;
    return period_ > 0;
  }

 private:
  const Ref<vxObject> target_;
  const Ref<vxObject> user_data_;
  const uint32_t delay_;
  const int32_t period_;
  uint64_t due_ = GetTickCount64() + delay_;
};

// Earliest first, and null before any.
class vxTimerEntryComparer final : public vxObject, public vxComparer {
 public:
  static int Compare(const vxTimerEntry* a, const vxTimerEntry* b) {
    if (!a || !b) return (a != nullptr) - (b != nullptr);
    return (a->GetDue() > b->GetDue()) - (a->GetDue() < b->GetDue());
  }

  int Compare(vxObject& a, vxObject& b) override {
    return Compare(static_cast<vxTimerEntry*>(&a), static_cast<vxTimerEntry*>(&b));
  }
};

}  // namespace pelorus
