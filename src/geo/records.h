// The plain values that describe points, datums and grids. Lengths are metres and angles radians.
#pragma once

#include <cmath>
#include <cstdint>

#include "geo/ids.h"

namespace pelorus {

struct GeoPoint {
  double latitude = 0;
  double longitude = 0;
};

struct GridPoint {
  double easting = 0;
  double northing = 0;
};

inline bool IsFinite(GeoPoint point) { return std::isfinite(point.latitude) && std::isfinite(point.longitude); }
inline bool IsFinite(GridPoint point) { return std::isfinite(point.easting) && std::isfinite(point.northing); }

struct EllipsoidRecord {
  double a = 0;   // The semi-major axis.
  double e2 = 0;  // The first eccentricity, squared.

  // Without size, every point lies at the centre of the earth: nothing can be shifted onto the ellipsoid, off it or
  // projected on it. A NaN has no size either.
  bool HasSize() const { return a > 0; }

  bool operator==(const EllipsoidRecord&) const = default;
};

// The seven-parameter transformation to WGS 84, in the position-vector convention.
struct HelmertShift {
  double dx = 0, dy = 0, dz = 0;
  double rx = 0, ry = 0, rz = 0;
  double scale_difference = 0;  // Lengths are multiplied by 1 plus this.

  bool operator==(const HelmertShift&) const = default;
};

struct DatumRecord {
  EllipsoidRecord ellipsoid;
  HelmertShift shift;
  bool transformable = true;  // False when the shift is not known.

  bool operator==(const DatumRecord&) const = default;
};

struct GridRecord {
  DatumId datum = DatumId::kNone;
  GridAlgorithm algorithm = GridAlgorithm::kNone;
  double false_easting = 0;
  double false_northing = 0;
  double origin_longitude = 0;
  double origin_latitude = 0;
  double scale_factor = 0;
  double parallel1 = 0;
  double parallel2 = 0;
  int16_t zone_code = 0;  // Of a state-plane zone; otherwise 0.

  bool operator==(const GridRecord&) const = default;
};

}  // namespace pelorus
