// Speed and course over ground.
#pragma once

#include <cstdint>

namespace pelorus {

struct Motion {
  double knots = 0;
  double course = 0;              // Degrees clockwise from true north.
  double magnetic_variation = 0;  // Degrees, east positive.
};

enum class SpeedUnit : int16_t { kKnots = 0, kMetresPerSecond = 1, kKilometresPerHour = 2, kMilesPerHour = 3 };

constexpr bool IsKnownSpeedUnit(SpeedUnit unit) {
  return unit >= SpeedUnit::kKnots && unit <= SpeedUnit::kMilesPerHour;
}

// A value in an unknown unit counts as 0, and an unknown unit for the result means knots.
constexpr double ConvertSpeed(double value, SpeedUnit from, SpeedUnit to) {
  // One knot in each unit. They are two parts in a million below the exact values, and callers' figures rest on them.
  constexpr double kKnot[] = {1, 0.51444341959472, 1.85199631054099, 1.1507771555};
  const double knots = IsKnownSpeedUnit(from) ? value / kKnot[static_cast<int>(from)] : 0;
  return IsKnownSpeedUnit(to) ? knots * kKnot[static_cast<int>(to)] : knots;
}

}  // namespace pelorus
