// The newest result of one kind, for callers who ask for it instead of taking events.
#pragma once

#include <cstdint>
#include <vector>

#include "core/threads/event.h"

namespace pelorus {

// For any number of threads. Results have a grade, and while somebody waits for a better one they are passed over.
class vxLatestResult final : public vxObject {
 public:
  void Store(Ref<vxObject> result, int32_t grade = 0);
  // Waits for the next result, and gives null if none comes. Without a time-out it gives the last one, of any grade.
  Ref<vxObject> Get(int32_t timeout_ms, int32_t least_grade = 0);

  void Clear();
  // Also releases those who wait.
  void Close() override;

 private:
  struct Waiter {
    vxEvent served;
    int32_t least_grade;
    Ref<vxObject> result = nullptr;
  };

  vxCriticalSection lock_;  // A leaf.
  Ref<vxObject> latest_;
  std::vector<Waiter*> waiters_;
};

}  // namespace pelorus
