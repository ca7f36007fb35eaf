// The moment at which a wait gives up.
#pragma once

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>

#include "pelorus/host/threads.h"

namespace pelorus::host {

using Clock = std::chrono::steady_clock;
using Deadline = Clock::time_point;

inline constexpr Deadline kNever = Deadline::max();

inline Deadline DeadlineIn(DWORD milliseconds) {
  return milliseconds == INFINITE ? kNever : Clock::now() + std::chrono::milliseconds{milliseconds};
}

inline bool HasPassed(Deadline deadline) { return deadline != kNever && Clock::now() >= deadline; }

// The time that is left, as poll() takes it.
inline int PollTimeout(Deadline deadline) {
  if (deadline == kNever) return -1;
  const int64_t left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<int64_t>(left, 0, INT_MAX));
}

// One wait, which may also end early for no reason.
inline void WaitUntil(std::condition_variable& condition, std::unique_lock<std::mutex>& lock, Deadline deadline) {
  if (deadline == kNever) {
    condition.wait(lock);
  } else {
    condition.wait_until(lock, deadline);
  }
}

}  // namespace pelorus::host
