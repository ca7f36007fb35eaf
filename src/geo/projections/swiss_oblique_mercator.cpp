/*
 * Carries points between the ellipsoid and the grid by way of a unit vector on Gauss's sphere.
 * GaussSphere does the ellipsoid's share in both directions; the cylinder's formulas here see only
 * the vector, the radius and the false origin.
 */
#include "geo/projections/swiss_oblique_mercator.h"

#include <cmath>

namespace pelorus {

SwissObliqueMercator::SwissObliqueMercator(const GridRecord& grid, const EllipsoidRecord& ellipsoid)
    : sphere_{grid, ellipsoid}, false_origin_{grid.false_easting, grid.false_northing} {}

GridPoint SwissObliqueMercator::Forward(GeoPoint point) const {
  const UnitVector on_sphere = sphere_.FromEllipsoid(point);
  return {false_origin_.easting + sphere_.Radius() * std::atan2(on_sphere.east, on_sphere.up),
          false_origin_.northing + sphere_.Radius() * std::atanh(on_sphere.north)};
}

GeoPoint SwissObliqueMercator::Inverse(GridPoint point) const {
  const double along = (point.easting - false_origin_.easting) / sphere_.Radius();
  const double across = (point.northing - false_origin_.northing) / sphere_.Radius();
  // The vector is of unit length as it stands, because tanh^2 + 1 / cosh^2 = 1.
  const double from_axis = 1 / std::cosh(across);
  return sphere_.ToEllipsoid({from_axis * std::sin(along), std::tanh(across), from_axis * std::cos(along)});
}

}  // namespace pelorus
