// Between positions and the plain numbers of a shape: metres in a grid, or degrees of longitude and latitude without.
#pragma once

#include <optional>

#include "geo/position.h"
#include "shapes/bounds.h"

namespace pelorus {

// Maps of the world have nodes that rounding has put beyond a pole, such as at 90.00000000000003 degrees.
double SnapToPole(double latitude);

// Both in the same grid and zone, or both without a grid and on the same datum.
bool IsSameSystem(vxPosition& a, vxPosition& b);

// Moves the position to the point, within its own system. A failure stays in the position.
bool MoveToShapePoint(vxPosition& position, ShapePoint point);

// Where the position lies in the system of the template. It is not changed; a failure goes to `report`.
std::optional<ShapePoint> ShapePointIn(vxPosition& system, vxPosition& position, vxError& report);

// The same for a position that the caller has no more use for, which saves a copy.
std::optional<ShapePoint> ConvertToShapePoint(vxPosition& system, vxPosition& scratch, vxError& report);

}  // namespace pelorus
