// The Danish grids System 34 and System 45.
#pragma once

#include "geo/projections/danish/danish_polynomials.h"
#include "geo/projections/transverse_mercator.h"

namespace pelorus {

// UTM zone 32 on the Danish ED50, followed by the polynomials of one region. Both directions return false outside it.
class DanishGrid {
 public:
  explicit DanishGrid(GridAlgorithm algorithm);

  bool Forward(GeoPoint point, GridPoint& result) const;
  bool Inverse(GridPoint point, GeoPoint& result) const;

 private:
  TransverseMercator utm_;
  DanishSystem system_;
};

}  // namespace pelorus
