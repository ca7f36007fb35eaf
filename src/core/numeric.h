// Conversions between numbers that are defined for every value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pelorus {

inline constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

constexpr int32_t SaturateToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, kInt32Min, kInt32Max));
}

// Truncates toward zero. A value beyond the range gives the nearer end of it, and not a number gives 0.
constexpr int32_t TruncateToInt32(double value) {
  if (value > kInt32Min && value < kInt32Max) return static_cast<int32_t>(value);
  if (value > 0) return kInt32Max;
  return value < 0 ? kInt32Min : 0;
}

// Rounds toward minus infinity, and saturates as TruncateToInt32 does.
constexpr int32_t FloorToInt32(double value) {
  const int32_t truncated = TruncateToInt32(value);
  return truncated - (truncated > value && truncated > kInt32Min ? 1 : 0);
}

// The quotient rounded down, also for a negative dividend. The divisor must be positive.
constexpr int64_t FloorDivide(int64_t dividend, int64_t divisor) {
  return dividend / divisor - (dividend % divisor < 0 ? 1 : 0);
}

}  // namespace pelorus
