/*
 * Works in polar coordinates about the cone's apex: the latitude sets the radius through a power
 * of the conformal t, and the longitude sets the angle. The constructor derives the cone constant
 * first, since both radii depend on it, and Forward and Inverse then share these constants.
 */
#include "geo/projections/lambert_conic.h"

#include <cmath>

#include "geo/angle.h"
#include "geo/projections/conformal.h"

namespace pelorus {
namespace {

constexpr double kBelgianRotation = 0.0001420431363598774;  // 29.2985 arc-seconds.

// Between parallels closer than this, the cone constant would be rounding noise divided by rounding noise.
constexpr double kSameParallel = 1e-10;

}  // namespace

bool LambertConic::IsTangent(const GridRecord& grid) {
  return std::abs(grid.parallel1 - grid.parallel2) < kSameParallel;
}

LambertConic::LambertConic(const GridRecord& grid, const EllipsoidRecord& ellipsoid)
    : e_{std::sqrt(ellipsoid.e2)},
      central_meridian_{grid.origin_longitude},
      false_origin_{grid.false_easting, grid.false_northing} {
  const double m1 = ConformalM(grid.parallel1, ellipsoid.e2);
  const double t1 = ConformalT(grid.parallel1, e_);
  const bool tangent = IsTangent(grid);
  // With equal parallels both logarithms would be zero, so the sine, which is the limit of their
  // quotient, takes its place.
  n_ = tangent
           ? std::sin(grid.parallel1)
           : std::log(m1 / ConformalM(grid.parallel2, ellipsoid.e2)) / std::log(t1 / ConformalT(grid.parallel2, e_));
  equator_radius_ = ellipsoid.a * m1 / (n_ * std::pow(t1, n_)) * (tangent ? grid.scale_factor : 1);

  const bool belgian = grid.algorithm == GridAlgorithm::kLambertBelgium;
  rotation_ = belgian ? kBelgianRotation : 0;
  // The Belgian form measures from the pole, where t is 0 and the radius with it, so the record's
  // origin latitude is not used.
  origin_radius_ = equator_radius_ * std::pow(belgian ? 0 : ConformalT(grid.origin_latitude, e_), n_);
}

GridPoint LambertConic::Forward(GeoPoint point) const {
  const double radius = equator_radius_ * std::pow(ConformalT(point.latitude, e_), n_);
  const double angle = n_ * WrapAngle(point.longitude - central_meridian_) - rotation_;
  return {false_origin_.easting + radius * std::sin(angle),
          false_origin_.northing + (origin_radius_ - radius * std::cos(angle))};
}

GeoPoint LambertConic::Inverse(GridPoint point) const {
  // On a southern cone x and y both change sign, or atan2 would give an angle half a turn off. The
  // radius below is negated as well, to match the negative equator_radius_ and leave a positive
  // base for the power.
  const double side = n_ < 0 ? -1 : 1;
  const double x = side * (point.easting - false_origin_.easting);
  const double y = side * (origin_radius_ - (point.northing - false_origin_.northing));
  const double t = std::pow(side * std::hypot(x, y) / equator_radius_, 1 / n_);
  return {LatitudeOfConformalT(t, e_), central_meridian_ + (std::atan2(x, y) + rotation_) / n_};
}

}  // namespace pelorus
