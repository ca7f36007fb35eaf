#include "geo/projections/danish/polygon.h"

#include <algorithm>
#include <cmath>

namespace pelorus {
namespace {

constexpr double kRelativeTolerance = 0x1p-34;

bool IsBetween(double value, double a, double b) { return std::min(a, b) <= value && value <= std::max(a, b); }

}  // namespace

// Counts the edges that cross the ray toward smaller eastings. A vertex on the ray's line counts as lying south of it,
// so a boundary that passes through there crosses once, and one that only touches crosses twice or not at all.
PolygonSide PointInPolygon(std::span<const GridPoint> vertices, GridPoint point) {
  bool inside = false;
  for (size_t i = 0; i < vertices.size(); ++i) {
    const GridPoint start = vertices[i];
    const GridPoint end = vertices[(i + 1) % vertices.size()];
    if (!IsBetween(point.northing, start.northing, end.northing)) continue;

    // Where the edge meets the line and where the point is, both east of the start and scaled by the edge's height.
    const double edge = (end.easting - start.easting) * std::abs(point.northing - start.northing);
    const double own = std::abs(end.northing - start.northing) * (point.easting - start.easting);
    if (IsBetween(point.easting, start.easting, end.easting) &&
        std::abs(edge - own) <= kRelativeTolerance * std::abs(edge + own)) {
      return PolygonSide::kBoundary;
    }
    if ((start.northing > point.northing) != (end.northing > point.northing) && edge < own) inside = !inside;
  }
  return inside ? PolygonSide::kInside : PolygonSide::kOutside;
}

}  // namespace pelorus
