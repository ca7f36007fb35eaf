/*
 * Converts between positions and shape points, with the system's grid deciding the form: easting
 * and northing, or longitude as x and latitude as y. Shapes have degrees and positions radians, so
 * points without a grid change units on the way.
 */
#include "shapes/coordinate_system.h"

#include <algorithm>
#include <cmath>

namespace pelorus {
namespace {

bool HasGrid(vxPosition& position) { return position.GetGrid() != GridId::kNone; }

}  // namespace

double SnapToPole(double latitude) {
  constexpr double kPole = 90, kRounding = 1e-12;
  // 90.00000000000003 becomes 90, but 90.1 is returned unchanged, so a latitude that is really
  // wrong is not hidden.
  return std::abs(latitude) <= kPole + kRounding ? std::clamp(latitude, -kPole, kPole) : latitude;
}

bool IsSameSystem(vxPosition& a, vxPosition& b) {
  return HasGrid(a) || HasGrid(b) ? a.IsSameGrid(&b) : a.IsSameDatum(&b);
}

bool MoveToShapePoint(vxPosition& position, ShapePoint point) {
  if (HasGrid(position)) {
    position.SetProjected({.easting = point.x, .northing = point.y});
  } else {
    position.SetGeographic({.latitude = DegreesToRadians(SnapToPole(point.y)), .longitude = DegreesToRadians(point.x)});
  }
  return !position.Failed();
}

std::optional<ShapePoint> ShapePointIn(vxPosition& system, vxPosition& position, vxError& report) {
  // The conversion moves the position it is given, hence the copy.
  return ConvertToShapePoint(system, *position.Copy(), report);
}

std::optional<ShapePoint> ConvertToShapePoint(vxPosition& system, vxPosition& scratch, vxError& report) {
  const bool projected = HasGrid(system);
  if (!IsSameSystem(system, scratch)) {
    projected ? scratch.MakeSameGrid(&system) : scratch.MakeSameDatum(&system);
    // Checked before the coordinates are read, and again afterwards, because reading them can fail
    // too.
    if (report.m_copy_err(&scratch)) return std::nullopt;
  }
  ShapePoint point;
  if (projected) {
    const GridPoint grid = scratch.GetProjected();
    point = {grid.easting, grid.northing};
  } else {
    const GeoPoint geographic = scratch.GetGeographic();
    point = {RadiansToDegrees(geographic.longitude), RadiansToDegrees(geographic.latitude)};
  }
  return report.m_copy_err(&scratch) ? std::nullopt : std::optional{point};
}

}  // namespace pelorus
