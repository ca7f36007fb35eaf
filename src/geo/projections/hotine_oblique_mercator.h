// The oblique Mercator projection of south-east Alaska.
#pragma once

#include "geo/records.h"

namespace pelorus {

// Hotine's variant A, EPSG method 9812, with the grid turned by the azimuth of the centre line. The record's origin is
// the centre, while its false easting and northing belong to the natural origin. It is exact.
class HotineObliqueMercator {
 public:
  HotineObliqueMercator(const GridRecord& grid, const EllipsoidRecord& ellipsoid, double azimuth);

  GridPoint Forward(GeoPoint point) const;
  GeoPoint Inverse(GridPoint point) const;

 private:
  double e_;
  GridPoint false_origin_;
  double azimuth_sine_, azimuth_cosine_;
  double a_, b_, h_;                  // The method's A, B and H.
  double gamma_sine_, gamma_cosine_;  // Of the line's azimuth at the natural origin.
  double origin_longitude_;           // Of the natural origin.
};

}  // namespace pelorus
