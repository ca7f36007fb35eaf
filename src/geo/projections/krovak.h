// The projection of the Czech and Slovak grid.
#pragma once

#include "geo/records.h"

namespace pelorus {

// Krovak's oblique conformal conic on the Bessel ellipsoid; it has no parameters. Easting and northing are the negated
// westing and southing. Within the two countries the inverse undoes the forward formula to about a millimetre.
struct Krovak {
  static GridPoint Forward(GeoPoint point);
  static GeoPoint Inverse(GridPoint point);
};

}  // namespace pelorus
