/*
 * Evaluates truncated power series in the distance from the central meridian, around a meridian
 * arc that is itself a sine series. The constructor works out everything that depends on the grid
 * and ellipsoid alone, so that a conversion needs few trigonometric calls. Forward measures the
 * arc to the point's latitude, while Inverse turns an arc back into a latitude and corrects it for
 * the easting.
 */
#include "geo/projections/transverse_mercator.h"

#include <cmath>

#include "geo/angle.h"

namespace pelorus {
namespace {

// The sum of terms[k] sin(2 (k + 1) x) from the sine and cosine of x, by Clenshaw's recurrence.
double SineSeries(const std::array<double, 4>& terms, double sine, double cosine) {
  // This is 2 cos 2x, from cos^2 x - sin^2 x in factors; the last line multiplies by sin 2x, so no
  // multiple angle needs a call of its own.
  const double step = 2 * (cosine - sine) * (cosine + sine);
  const double third = terms[2] + step * terms[3];
  const double second = terms[1] + step * third - terms[3];
  return (terms[0] + step * second - third) * 2 * sine * cosine;
}

}  // namespace

// Several initializers read members set before them, such as e2_ and scale_, so the order of
// declaration in the class matters.
TransverseMercator::TransverseMercator(const GridRecord& grid, const EllipsoidRecord& ellipsoid)
    : a_{ellipsoid.a},
      e2_{ellipsoid.e2},
      second_e2_{e2_ / (1 - e2_)},
      scale_{grid.scale_factor},
      scaled_a_{scale_ * a_},
      east5_base_{5 - 58 * second_e2_},
      north6_base_{61 - 330 * second_e2_},
      central_meridian_{grid.origin_longitude},
      false_origin_{grid.false_easting, grid.false_northing} {
  const double e4 = e2_ * e2_;
  const double e6 = e4 * e2_;
  arc_per_radian_ = a_ * (1 - e2_ / 4 - 3 * e4 / 64 - 5 * e6 / 256);
  arc_terms_ = {-a_ * (3 * e2_ / 8 + 3 * e4 / 32 + 45 * e6 / 1024), a_ * (15 * e4 / 256 + 45 * e6 / 1024),
                -a_ * (35 * e6 / 3072), 0};

  // The third flattening, (a - b) / (a + b), in which the footpoint series converges quickly.
  const double n = (1 - std::sqrt(1 - e2_)) / (1 + std::sqrt(1 - e2_));
  const double n2 = n * n;
  footpoint_terms_ = {3 * n / 2 - 27 * n2 * n / 32, 21 * n2 / 16 - 55 * n2 * n2 / 32, 151 * n2 * n / 96,
                      1097 * n2 * n2 / 512};
  // Must come last: MeridianArc reads arc_per_radian_ and arc_terms_.
  origin_arc_ = MeridianArc(grid.origin_latitude, std::sin(grid.origin_latitude), std::cos(grid.origin_latitude));
}

double TransverseMercator::MeridianArc(double latitude, double sine, double cosine) const {
  return arc_per_radian_ * latitude + SineSeries(arc_terms_, sine, cosine);
}

// The published A^2 is `c` here and T A^2 is `s`, which does without the tangent.
GridPoint TransverseMercator::Forward(GeoPoint point) const {
  const double sine = std::sin(point.latitude);
  const double cosine = std::cos(point.latitude);
  // Wrapping keeps the difference small across the 180th meridian: 179 degrees west is 2 degrees
  // east of 179 east, not 358 west.
  const double longitude = WrapAngle(point.longitude - central_meridian_);
  const double s = longitude * longitude * (sine * sine);
  const double c = longitude * longitude * (cosine * cosine);
  const double h = second_e2_ * (cosine * cosine);

  const double east3 = (1 + h) * c - s;
  const double east5 = (east5_base_ + 72 * h) * (c * c) + s * (s - 18 * c);
  const double north4 = (5 + h * (9 + 4 * h)) * c - s;
  const double north6 = (north6_base_ + 600 * h) * (c * c) + s * (s - 58 * c);
  const double east = longitude * cosine * (1 + east3 * (1.0 / 6) + east5 * (1.0 / 120));
  const double north = longitude * longitude * sine * cosine * (0.5 + north4 * (1.0 / 24) + north6 * (1.0 / 720));

  const double normal = scaled_a_ / std::sqrt(1 - e2_ * (sine * sine));
  // Measured from the origin's latitude, so the origin itself lands exactly on the false origin.
  const double arc = scale_ * (MeridianArc(point.latitude, sine, cosine) - origin_arc_);
  return {false_origin_.easting + normal * east, false_origin_.northing + arc + normal * north};
}

GeoPoint TransverseMercator::Inverse(GridPoint point) const {
  // The scale comes off before the arc is inverted: at 0.9996, a northing of 9996 m from the false
  // origin is 10000 m of arc.
  const double rectifying = (origin_arc_ + (point.northing - false_origin_.northing) / scale_) / arc_per_radian_;
  const double footpoint = rectifying + SineSeries(footpoint_terms_, std::sin(rectifying), std::cos(rectifying));

  const double sine = std::sin(footpoint);
  const double cosine = std::cos(footpoint);
  const double tangent = sine / cosine;
  const double w2 = 1 - e2_ * sine * sine;
  const double t = tangent * tangent;
  const double h = second_e2_ * cosine * cosine;
  // Easting over the scaled radius of curvature across the meridian, at the footpoint. It is 0 on
  // the central meridian, where the footpoint is already the latitude.
  const double d = (point.easting - false_origin_.easting) * std::sqrt(w2) / (a_ * scale_);
  const double d2 = d * d;

  const double east3 = (1 + 2 * t + h) * (1.0 / 6);
  const double east5 = (5 - 2 * h + 28 * t - 3 * h * h + 8 * second_e2_ + 24 * t * t) * (1.0 / 120);
  const double north4 = (5 + 3 * t + 10 * h - 4 * h * h - 9 * second_e2_) * (1.0 / 24);
  const double north6 = (61 + 90 * t + 298 * h + 45 * t * t - 252 * second_e2_ - 3 * h * h) * (1.0 / 720);
  return {footpoint - tangent * w2 / (1 - e2_) * d2 * (0.5 - d2 * (north4 - d2 * north6)),
          central_meridian_ + d * (1 - d2 * (east3 - d2 * east5)) / cosine};
}

}  // namespace pelorus
