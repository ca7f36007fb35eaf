#include "geo/great_circle.h"

#include <algorithm>
#include <cmath>

#include "geo/angle.h"

namespace pelorus {
namespace {

constexpr double kNegligible = 1e-16;

double Square(double value) { return value * value; }

}  // namespace

// The haversine of the angle, and that of its supplement: the way to the other point's antipode.
double CentralAngle(GeoPoint from, GeoPoint to) {
  const double cosines = std::cos(from.latitude) * std::cos(to.latitude);
  const double half_turn = (from.longitude - to.longitude) / 2;
  const double near = Square(std::sin((from.latitude - to.latitude) / 2)) + cosines * Square(std::sin(half_turn));
  const double far = Square(std::sin((from.latitude + to.latitude) / 2)) + cosines * Square(std::cos(half_turn));
  return 2 * std::atan2(std::sqrt(std::max(near, 0.0)), std::sqrt(std::max(far, 0.0)));
}

double InitialBearing(GeoPoint from, GeoPoint to) {
  if (CentralAngle(from, to) <= kNegligible) return 0;
  if (std::cos(from.latitude) < kNegligible) return from.latitude > 0 ? 180 : 0;
  const double turn = to.longitude - from.longitude;
  const double east = std::cos(to.latitude) * std::sin(turn);
  const double north = std::sin(to.latitude - from.latitude) +
                       2 * std::sin(from.latitude) * std::cos(to.latitude) * Square(std::sin(turn / 2));
  return MathAngleToBearing(std::atan2(north, east));
}

GeoPoint Destination(GeoPoint from, double angle, double bearing) {
  const double course = ParameterToRadians(bearing);
  const double northward = std::sin(angle) * std::cos(course);
  // The end as a unit vector, with x in the plane of the start's meridian and z along the axis.
  const double x = std::cos(from.latitude) * std::cos(angle) - std::sin(from.latitude) * northward;
  const double y = std::sin(angle) * std::sin(course);
  const double z = std::sin(from.latitude) * std::cos(angle) + std::cos(from.latitude) * northward;
  return {std::atan2(z, std::hypot(x, y)), from.longitude + std::atan2(y, x)};
}

}  // namespace pelorus
