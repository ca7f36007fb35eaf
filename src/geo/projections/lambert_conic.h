// The Lambert conformal conic projection.
#pragma once

#include "geo/records.h"

namespace pelorus {

// EPSG methods 9802 (two standard parallels), 9803 (its Belgian form) and, when the parallels are equal, 9801, which
// alone takes the scale factor. It is exact.
class LambertConic {
 public:
  LambertConic(const GridRecord& grid, const EllipsoidRecord& ellipsoid);

  // Whether the grid is of the one-parallel kind, which takes the scale factor.
  static bool IsTangent(const GridRecord& grid);

  GridPoint Forward(GeoPoint point) const;
  GeoPoint Inverse(GridPoint point) const;

 private:
  double e_;
  double central_meridian_;
  GridPoint false_origin_;
  double rotation_;        // Of the grid about the cone's apex.
  double n_;               // The cone constant; negative for a southern cone, as are the radii.
  double equator_radius_;  // Metres from the apex.
  double origin_radius_;
};

}  // namespace pelorus
