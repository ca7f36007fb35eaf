#include "geo/projections/conformal.h"

#include <cmath>
#include <limits>

#include "geo/angle.h"

namespace pelorus {
namespace {

constexpr int kMaxIterations = 10;

// Files give the degree to 15 decimals or so, which leaves their 90 degrees this close to the pole, on either side.
constexpr double kPoleTolerance = 1e-12;

// How much larger t is on the ellipsoid than on a sphere.
double Flattening(double sine, double e) { return std::pow((1 + e * sine) / (1 - e * sine), e / 2); }

// On a sphere, where t is the tangent of half the distance from the north pole.
double SineOfT(double t) { return 2 / (1 + t * t) - 1; }
double CosineOfT(double t) { return 2 / (t + 1 / t); }
double SphericalT(double sine, double cosine) { return sine >= 0 ? cosine / (1 + sine) : (1 - sine) / cosine; }

}  // namespace

double ConformalT(double latitude, double e) {
  const double sine = std::sin(latitude);
  const double cosine = std::cos(latitude);
  if (std::abs(cosine) < kPoleTolerance) return sine > 0 ? 0 : std::numeric_limits<double>::infinity();
  return SphericalT(sine, cosine) * Flattening(sine, e);
}

double LatitudeOfConformalT(double t, double e) {
  double spherical = t;
  for (int i = 0; i < kMaxIterations; ++i) {
    const double previous = spherical;
    spherical = t / Flattening(SineOfT(spherical), e);
    if (spherical == previous) break;
  }
  return kHalfPi - 2 * std::atan(spherical);
}

double ConformalM(double latitude, double e2) {
  const double sine = std::sin(latitude);
  return std::cos(latitude) / std::sqrt(1 - e2 * sine * sine);
}

GaussSphere::GaussSphere(const GridRecord& grid, const EllipsoidRecord& ellipsoid)
    : e_{std::sqrt(ellipsoid.e2)}, origin_longitude_{grid.origin_longitude} {
  const double sine = std::sin(grid.origin_latitude);
  const double cosine = std::cos(grid.origin_latitude);
  const double eta2 = ellipsoid.e2 / (1 - ellipsoid.e2) * cosine * cosine;
  radius_ = ellipsoid.a * std::sqrt(1 - ellipsoid.e2) / (1 - ellipsoid.e2 * sine * sine);
  alpha_ = std::sqrt(1 + eta2 * cosine * cosine);
  origin_sine_ = sine / alpha_;
  origin_cosine_ = cosine * std::sqrt(1 + eta2) / alpha_;
  // Not a number for an origin at a pole, where the sphere is not defined.
  const double origin_t = ConformalT(grid.origin_latitude, e_);
  factor_ = std::isnormal(origin_t) ? SphericalT(origin_sine_, origin_cosine_) / std::pow(origin_t, alpha_) : NAN;
}

UnitVector GaussSphere::FromEllipsoid(GeoPoint point) const {
  const double t = factor_ * std::pow(ConformalT(point.latitude, e_), alpha_);
  const double longitude = alpha_ * WrapAngle(point.longitude - origin_longitude_);
  const double along_axis = SineOfT(t);
  const double outward = CosineOfT(t) * std::cos(longitude);
  return {CosineOfT(t) * std::sin(longitude), origin_cosine_ * along_axis - origin_sine_ * outward,
          origin_sine_ * along_axis + origin_cosine_ * outward};
}

GeoPoint GaussSphere::ToEllipsoid(UnitVector point) const {
  const double along_axis = origin_cosine_ * point.north + origin_sine_ * point.up;
  const double outward = origin_cosine_ * point.up - origin_sine_ * point.north;
  const double t = SphericalT(along_axis, std::hypot(point.east, outward));
  return {LatitudeOfConformalT(std::pow(t / factor_, 1 / alpha_), e_),
          origin_longitude_ + std::atan2(point.east, outward) / alpha_};
}

}  // namespace pelorus
