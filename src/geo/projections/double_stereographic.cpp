/*
 * Goes by way of a unit vector on the conformal sphere, projected onto the plane from the point
 * opposite the origin, so that neither direction needs trigonometry of its own.
 */
#include "geo/projections/double_stereographic.h"

namespace pelorus {

DoubleStereographic::DoubleStereographic(const GridRecord& grid, const EllipsoidRecord& ellipsoid)
    : sphere_{grid, ellipsoid},
      false_origin_{grid.false_easting, grid.false_northing},
      diameter_{2 * sphere_.Radius() * grid.scale_factor} {}

GridPoint DoubleStereographic::Forward(GeoPoint point) const {
  const UnitVector on_sphere = sphere_.FromEllipsoid(point);
  const double stretch = diameter_ / (1 + on_sphere.up);
  return {false_origin_.easting + stretch * on_sphere.east, false_origin_.northing + stretch * on_sphere.north};
}

GeoPoint DoubleStereographic::Inverse(GridPoint point) const {
  const double x = (point.easting - false_origin_.easting) / diameter_;
  const double y = (point.northing - false_origin_.northing) / diameter_;
  // This is 1 plus the up component, and it gives the vector unit length: x = 1 and y = 0 make it
  // 1 and the vector (1, 0, 0), a quarter turn from the origin.
  const double shrink = 2 / (1 + x * x + y * y);
  return sphere_.ToEllipsoid({shrink * x, shrink * y, shrink - 1});
}

}  // namespace pelorus
