// A length of time.
#pragma once

#include <cstdint>

#include "core/numeric.h"
#include "core/object.h"

namespace pelorus {

// File times and time spans count ticks of 100 nanoseconds.
inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;

// The parts stay as they are given: 90 minutes are not made an hour and a half. The totals saturate.
class vxTimeSpan final : public vxObject {
 public:
  vxTimeSpan() = default;
  vxTimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds)
      : days_{days}, hours_{hours}, minutes_{minutes}, seconds_{seconds}, milliseconds_{milliseconds} {}

  int32_t GetDays() const { return days_; }
  int32_t GetHours() const { return hours_; }
  int32_t GetMinutes() const { return minutes_; }
  int32_t GetSeconds() const { return seconds_; }
  int32_t GetMilliseconds() const { return milliseconds_; }

  // Each leaves the smaller parts out.
  int32_t TotalHours() const { return SaturateToInt32(days_ * int64_t{24} + hours_); }
  int32_t TotalMinutes() const { return SaturateToInt32(TotalHours() * int64_t{60} + minutes_); }
  int32_t TotalSeconds() const { return SaturateToInt32(TotalMinutes() * int64_t{60} + seconds_); }

  int64_t GetTicks() const { return TotalSeconds() * kTicksPerSecond + milliseconds_ * kTicksPerMillisecond; }

 private:
  int32_t days_ = 0;
  int32_t hours_ = 0;
  int32_t minutes_ = 0;
  int32_t seconds_ = 0;
  int32_t milliseconds_ = 0;
};

}  // namespace pelorus
