// Angles: degrees and radians, wrapping, and bearings.
#pragma once

#include <cmath>
#include <numbers>

namespace pelorus {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = kPi / 2;
inline constexpr double kQuarterPi = kPi / 4;
inline constexpr double kTwoPi = kPi * 2;

// For coordinates. Positions, maps and shapes all convert in this order, so that their values agree to the last bit.
constexpr double DegreesToRadians(double degrees) { return degrees / 180 * kPi; }
constexpr double RadiansToDegrees(double radians) { return radians * 180 / kPi; }

// For the parameters of grids and datums.
constexpr double ParameterToRadians(double degrees) { return degrees * kPi / 180; }
constexpr double ArcSecondsToRadians(double seconds) { return seconds * kPi / 648000; }
constexpr double RadiansToArcSeconds(double radians) { return radians * 648000 / kPi; }

// The same direction within [-pi, pi]. Not a number for an angle that is not finite.
inline double WrapAngle(double radians) {
  if (std::abs(radians) <= kPi) return radians;
  const double rest = std::fmod(radians, kTwoPi);
  if (rest > kPi) return rest - kTwoPi;
  return rest < -kPi ? rest + kTwoPi : rest;
}

// From radians in [-pi, pi], counter-clockwise from east, to degrees in [0, 360), clockwise from north.
constexpr double MathAngleToBearing(double angle) {
  const double clockwise = kHalfPi - angle;
  const double bearing = RadiansToDegrees(clockwise < 0 ? clockwise + kTwoPi : clockwise);
  return bearing == 360 ? 0 : bearing;
}

constexpr double BearingToMathAngle(double bearing) { return kHalfPi - bearing * kPi / 180; }

}  // namespace pelorus
