#include "shapes/coordinate_system.h"

namespace pelorus {
namespace {

bool HasGrid(vxPosition& position) { return position.GetGrid() != GridId::kNone; }

}  // namespace

bool IsSameSystem(vxPosition& a, vxPosition& b) {
  return HasGrid(a) || HasGrid(b) ? a.IsSameGrid(&b) : a.IsSameDatum(&b);
}

bool MoveToShapePoint(vxPosition& position, ShapePoint point) {
  if (HasGrid(position)) {
    position.SetProjected({.easting = point.x, .northing = point.y});
  } else {
    position.SetGeographic({.latitude = DegreesToRadians(point.y), .longitude = DegreesToRadians(point.x)});
  }
  return !position.Failed();
}

std::optional<ShapePoint> ShapePointIn(vxPosition& system, vxPosition& position, vxError& report) {
  return ConvertToShapePoint(system, *position.Copy(), report);
}

std::optional<ShapePoint> ConvertToShapePoint(vxPosition& system, vxPosition& scratch, vxError& report) {
  const bool projected = HasGrid(system);
  if (!IsSameSystem(system, scratch)) {
    projected ? scratch.MakeSameGrid(&system) : scratch.MakeSameDatum(&system);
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
