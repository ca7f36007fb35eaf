#include "geo/projections/krovak.h"

#include <cmath>

#include "geo/angle.h"
#include "geo/projections/conformal.h"

namespace pelorus {
namespace {

// Stored coordinates depend on these very digits, although some differ from EPSG's by the worth of a few metres.
constexpr double kFerroOffset = 0.3083402183692464;  // Greenwich lies 17 39'59.7354" east of Ferro.
constexpr double kEccentricity = 0.0816968303;
constexpr double kForwardAlpha = 1.000597498372;
constexpr double kInverseAlpha = 1.0005974983;
constexpr double kSphereFactor = 1.003419164;
constexpr double kAxisLatitude = 1.042168563804743;  // Where the cone's axis meets the sphere.
constexpr double kAxisColatitude = 0.5286277629901536;
constexpr double kAxisLongitude = 0.7422081354324841;     // On the sphere: alpha times 42 30' east of Ferro.
constexpr double kStandardParallel = 1.3700834628155487;  // 78 30', about that axis.
constexpr double kStandardAngle = 1.4704398948052226;     // Half of that, and 45 degrees.
constexpr double kStandardRadius = 1298039.0046;
constexpr double kInverseConeConstant = 1.0204865693310534;

double GreenwichToFerro(double longitude) { return longitude + kFerroOffset; }
double FerroToGreenwich(double longitude) { return longitude - kFerroOffset; }

// From the sphere to the ellipsoid, by a series in arc-seconds about 49 30'.
double EllipsoidLatitude(double sphere_latitude) {
  const double u = (RadiansToDegrees(sphere_latitude) - 49.45995729166667) * 0.36;
  const double seconds = u * (10014.16023 + u * (-2.4130973 + u * (0.0128873 + u * (0.0025186 - u * 2.5e-6))));
  return DegreesToRadians(49.5 + seconds / 3600);
}

}  // namespace

GridPoint Krovak::Forward(GeoPoint point) {
  const double t = std::pow(ConformalT(point.latitude, kEccentricity), kForwardAlpha) / kSphereFactor;
  const double u = kHalfPi - 2 * std::atan(t);
  const double v = kForwardAlpha * WrapAngle(kAxisLongitude / kForwardAlpha - GreenwichToFerro(point.longitude));

  // Latitude and longitude about the cone's axis.
  const double latitude =
      std::asin(std::sin(kAxisLatitude) * std::sin(u) + std::cos(kAxisLatitude) * std::cos(u) * std::cos(v));
  const double longitude = std::asin(std::cos(u) * std::sin(v) / std::cos(latitude));

  const double n = std::sin(kStandardParallel);
  const double radius = kStandardRadius * std::pow(std::tan(kStandardAngle) / std::tan(kQuarterPi + latitude / 2), n);
  return {-radius * std::sin(n * longitude), -radius * std::cos(n * longitude)};
}

GeoPoint Krovak::Inverse(GridPoint point) {
  const double radius = std::hypot(point.easting, point.northing);
  const double latitude =
      2 * std::atan(std::tan(kStandardAngle) * std::pow(kStandardRadius / radius, kInverseConeConstant)) - kHalfPi;
  const double longitude = std::atan(point.easting / point.northing) / std::sin(kStandardParallel);

  const double u = std::asin(std::cos(kAxisColatitude) * std::sin(latitude) -
                             std::sin(kAxisColatitude) * std::cos(latitude) * std::cos(longitude));
  const double v = std::asin(std::cos(latitude) * std::sin(longitude) / std::cos(u));
  return {EllipsoidLatitude(u), FerroToGreenwich((kAxisLongitude - v) / kInverseAlpha)};
}

}  // namespace pelorus
