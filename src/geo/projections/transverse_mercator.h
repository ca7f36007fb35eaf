// The Transverse Mercator projection.
#pragma once

#include <array>

#include "geo/records.h"

namespace pelorus {

// The power series of USGS Professional Paper 1395. They are good to a millimetre within 3 degrees of the central
// meridian; beyond about 5 degrees the error grows to centimetres and decimetres.
class TransverseMercator {
 public:
  TransverseMercator(const GridRecord& grid, const EllipsoidRecord& ellipsoid);

  GridPoint Forward(GeoPoint point) const;
  GeoPoint Inverse(GridPoint point) const;

 private:
  // Metres along the meridian from the equator, given also the latitude's sine and cosine.
  double MeridianArc(double latitude, double sine, double cosine) const;

  double a_, e2_;
  double second_e2_;  // The second eccentricity, squared.
  double scale_;
  double scaled_a_;                  // The scale times the semi-major axis.
  double east5_base_, north6_base_;  // The parts of the fifth and sixth powers' terms that are constant.
  double central_meridian_;
  GridPoint false_origin_;
  double arc_per_radian_;
  std::array<double, 4> arc_terms_;        // Of the sines of 2, 4, 6 and 8 times the latitude.
  std::array<double, 4> footpoint_terms_;  // Likewise, of the rectifying latitude.
  double origin_arc_;
};

}  // namespace pelorus
