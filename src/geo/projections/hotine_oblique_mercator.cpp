/*
 * Forward raises the conformal t of the latitude to a power, finds from it and the longitude the
 * distances across and along the centre line, and rotates those into easting and northing. Inverse
 * undoes the steps in reverse order. Both rely on constants that the constructor derives once,
 * each from the ones before it.
 */
#include "geo/projections/hotine_oblique_mercator.h"

#include <cmath>

#include "geo/angle.h"
#include "geo/projections/conformal.h"

namespace pelorus {

HotineObliqueMercator::HotineObliqueMercator(const GridRecord& grid, const EllipsoidRecord& ellipsoid, double azimuth)
    : e_{std::sqrt(ellipsoid.e2)},
      false_origin_{grid.false_easting, grid.false_northing},
      azimuth_sine_{std::sin(azimuth)},
      azimuth_cosine_{std::cos(azimuth)} {
  const double e2 = ellipsoid.e2;
  const double sine = std::sin(grid.origin_latitude);
  const double cosine = std::cos(grid.origin_latitude);
  const double w2 = 1 - e2 * sine * sine;
  b_ = std::sqrt(1 + e2 * std::pow(cosine, 4) / (1 - e2));
  a_ = ellipsoid.a * b_ * grid.scale_factor * std::sqrt(1 - e2) / w2;

  const double d = b_ * std::sqrt((1 - e2) / w2) / cosine;
  // The squares of d and g differ by 1, so d - g is the reciprocal of d + g. That makes g half the
  // difference of the two, which the origin's longitude needs below.
  const double g = std::copysign(std::sqrt(d * d - 1), sine);
  h_ = (d + g) * std::pow(ConformalT(grid.origin_latitude, e_), b_);
  gamma_sine_ = azimuth_sine_ / d;
  gamma_cosine_ = std::sqrt(1 - gamma_sine_ * gamma_sine_);
  origin_longitude_ = grid.origin_longitude - std::asin(g * gamma_sine_ / gamma_cosine_) / b_;
}

GridPoint HotineObliqueMercator::Forward(GeoPoint point) const {
  const double q = h_ / std::pow(ConformalT(point.latitude, e_), b_);
  const double s = (q - 1 / q) / 2;
  const double t = (q + 1 / q) / 2;
  // The difference is wrapped before the multiplication: b_ exceeds 1 on an ellipsoid, so a
  // surplus full turn would no longer cancel in the sine and cosine.
  const double longitude = b_ * WrapAngle(point.longitude - origin_longitude_);
  const double sine = std::sin(longitude);
  const double across = -a_ / b_ * std::atanh((s * gamma_sine_ - sine * gamma_cosine_) / t);
  const double along = a_ / b_ * std::atan2(s * gamma_cosine_ + sine * gamma_sine_, std::cos(longitude));
  // For an azimuth whose tangent is -0.75, the sine is -0.6 and the cosine 0.8: 100 m along the
  // line then adds -60 m of easting and 80 m of northing.
  return {false_origin_.easting + across * azimuth_cosine_ + along * azimuth_sine_,
          false_origin_.northing + along * azimuth_cosine_ - across * azimuth_sine_};
}

GeoPoint HotineObliqueMercator::Inverse(GridPoint point) const {
  const double x = point.easting - false_origin_.easting;
  const double y = point.northing - false_origin_.northing;
  const double across = b_ / a_ * (x * azimuth_cosine_ - y * azimuth_sine_);
  const double along = b_ / a_ * (y * azimuth_cosine_ + x * azimuth_sine_);
  const double s = -std::sinh(across);
  const double sine = std::sin(along);
  const double u = (sine * gamma_cosine_ + s * gamma_sine_) / std::cosh(across);
  return {LatitudeOfConformalT(std::pow(h_ / std::sqrt((1 + u) / (1 - u)), 1 / b_), e_),
          origin_longitude_ - std::atan2(s * gamma_cosine_ - sine * gamma_sine_, std::cos(along)) / b_};
}

}  // namespace pelorus
