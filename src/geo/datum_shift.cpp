/*
 * Moves a point between ellipsoids: into Cartesian coordinates, by the source's shift to WGS 84,
 * by the target's shift away from it, and back to latitude, longitude and height.
 */
#include "geo/datum_shift.h"

#include <cmath>

namespace pelorus {
namespace {

constexpr int kMaxIterations = 10;

struct Cartesian {
  double x, y, z;
};

struct Geodetic {
  GeoPoint point;
  double height;
};

Cartesian ToCartesian(GeoPoint point, double height, const EllipsoidRecord& ellipsoid) {
  const double sine = std::sin(point.latitude);
  // The length of the normal from the surface to the polar axis, which is exactly a on the
  // equator.
  const double normal = ellipsoid.a / std::sqrt(1 - ellipsoid.e2 * sine * sine);
  const double from_axis = (normal + height) * std::cos(point.latitude);
  return {from_axis * std::cos(point.longitude), from_axis * std::sin(point.longitude),
          (normal * (1 - ellipsoid.e2) + height) * sine};
}

Cartesian ToWgs84(Cartesian c, const HelmertShift& s) {
  const double scale = 1 + s.scale_difference;
  return {s.dx + scale * (c.x - s.rz * c.y + s.ry * c.z),  //
          s.dy + scale * (s.rz * c.x + c.y - s.rx * c.z),  //
          s.dz + scale * (-s.ry * c.x + s.rx * c.y + c.z)};
}

// Undoes ToWgs84 in reverse order, with the signs of the rotations turned. Both use the linear
// form for small angles, so a round trip with rotations leaves an error of the order of the angle
// squared.
Cartesian FromWgs84(Cartesian c, const HelmertShift& s) {
  const double scale = 1 + s.scale_difference;
  c = {c.x - s.dx, c.y - s.dy, c.z - s.dz};
  return {(c.x + s.rz * c.y - s.ry * c.z) / scale,   //
          (-s.rz * c.x + c.y + s.rx * c.z) / scale,  //
          (s.ry * c.x - s.rx * c.y + c.z) / scale};
}

// The usual iteration tan(lat) = (z + e2 N sin(lat)) / p, run on the numerator so that it needs no trigonometry. That
// numerator and p are the legs of a right triangle whose hypotenuse is N + h, which gives the height even at a pole.
Geodetic ToGeodetic(Cartesian c, const EllipsoidRecord& ellipsoid) {
  const double p2 = c.x * c.x + c.y * c.y;
  // At the centre the loop would multiply 0 by infinity and end in NaN.
  if (p2 == 0 && c.z == 0) return {{}, -ellipsoid.a};

  // Exact for a point on the ellipsoid itself, so near the surface the loop has little left to
  // correct.
  double rise = c.z / (1 - ellipsoid.e2);
  double normal_share = 0;  // N / (N + h)
  for (int i = 0; i < kMaxIterations; ++i) {
    const double previous = rise;
    normal_share = ellipsoid.a / std::sqrt(p2 + (1 - ellipsoid.e2) * rise * rise);
    rise = c.z + ellipsoid.e2 * rise * normal_share;
    if (rise == previous) break;
  }
  // On the equator 100 m up, rise is 0, the hypotenuse a + 100 and the share a / (a + 100), which
  // gives a height of 100.
  return {{std::atan2(rise, std::sqrt(p2)), std::atan2(c.y, c.x)}, std::sqrt(p2 + rise * rise) * (1 - normal_share)};
}

}  // namespace

bool ShiftDatum(const DatumRecord& source, const DatumRecord& target, GeoPoint& point, double& height) {
  if (source.ellipsoid == target.ellipsoid && source.shift == target.shift) return true;
  if (!source.transformable || !target.transformable) return false;

  Cartesian cartesian = ToCartesian(point, height, source.ellipsoid);
  if (source.shift != HelmertShift{}) cartesian = ToWgs84(cartesian, source.shift);
  if (target.shift != HelmertShift{}) cartesian = FromWgs84(cartesian, target.shift);
  const Geodetic shifted = ToGeodetic(cartesian, target.ellipsoid);
  // Unchecked values of a user-defined datum can end as NaN or infinity. The caller's point and
  // height are written only after this test.
  if (!IsFinite(shifted.point) || !std::isfinite(shifted.height)) return false;
  point = shifted.point;
  height = shifted.height;
  return true;
}

}  // namespace pelorus
