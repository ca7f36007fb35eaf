// The oblique stereographic projection of the Dutch grid.
#pragma once

#include "geo/projections/conformal.h"

namespace pelorus {

// Gauss's sphere on the plane that touches it at the origin: EPSG method 9809. It is exact.
class DoubleStereographic {
 public:
  DoubleStereographic(const GridRecord& grid, const EllipsoidRecord& ellipsoid);

  GridPoint Forward(GeoPoint point) const;
  GeoPoint Inverse(GridPoint point) const;

 private:
  GaussSphere sphere_;
  GridPoint false_origin_;
  double diameter_;  // Of the sphere, times the scale factor.
};

}  // namespace pelorus
