// The oblique Mercator projection of the Swiss grids.
#pragma once

#include "geo/projections/conformal.h"

namespace pelorus {

// Gauss's sphere on a cylinder whose line of contact runs due east through the origin, as swisstopo publishes it. It is
// exact, and takes no scale factor.
class SwissObliqueMercator {
 public:
  SwissObliqueMercator(const GridRecord& grid, const EllipsoidRecord& ellipsoid);

  GridPoint Forward(GeoPoint point) const;
  GeoPoint Inverse(GridPoint point) const;

 private:
  GaussSphere sphere_;
  GridPoint false_origin_;
};

}  // namespace pelorus
