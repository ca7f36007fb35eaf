// The projection of the New Zealand Map Grid.
#pragma once

#include "geo/records.h"

namespace pelorus {

// The complex polynomials that Land Information New Zealand publishes as the grid's definition. It has no parameters.
struct NewZealandMapGrid {
  static GridPoint Forward(GeoPoint point);
  static GeoPoint Inverse(GridPoint point);
};

}  // namespace pelorus
