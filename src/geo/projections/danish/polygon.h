// Whether a point lies in a polygon.
#pragma once

#include <span>

#include "geo/records.h"

namespace pelorus {

enum class PolygonSide { kOutside = -1, kBoundary = 0, kInside = 1 };

// By the even-odd rule. The first vertex may be repeated at the end.
PolygonSide PointInPolygon(std::span<const GridPoint> vertices, GridPoint point);

}  // namespace pelorus
