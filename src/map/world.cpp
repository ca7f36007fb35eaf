/*
 * Converts both ways by first bringing the position into the grid of `system` or, if it has none,
 * its datum. The position is then read or written as easting and northing or as longitude and
 * latitude, so x is the eastward value in both cases.
 */
#include "map/world.h"

namespace pelorus {
namespace {

// Returns whether the system has a grid.
bool BringInto(vxPosition& system, vxPosition& position) {
  const bool has_grid = system.GetGrid() != GridId::kNone;
  // The system's own position is where it should be already, and is not converted onto itself.
  if (&position == &system) return has_grid;
  if (has_grid) {
    position.MakeSameGrid(&system);
  } else {
    position.MakeSameDatum(&system);
  }
  return has_grid;
}

}  // namespace

WorldPoint ToWorld(vxPosition& position, vxPosition& system) {
  const Guard guard{ObjectLock()};
  const bool has_grid = BringInto(system, position);
  // Reading clears the error, and would pass a failed conversion off as a good one.
  const vxError conversion{position.ErrNum(), position.Failed() ? position.ErrDesc() : ""};
  WorldPoint world;
  if (has_grid) {
    const GridPoint point = position.GetProjected();
    world = {point.easting, point.northing};
  } else {
    const GeoPoint point = position.GetGeographic();
    world = {point.longitude, point.latitude};
  }
  if (conversion.Failed()) position.m_copy_err(&conversion);
  return world;
}

Ref<vxPosition> FromWorld(WorldPoint world, vxPosition& system) {
  const Guard guard{ObjectLock()};
  auto position = MakeRef<vxPosition>();
  if (BringInto(system, *position)) {
    position->SetProjected({.easting = world.x, .northing = world.y});
  } else {
    // The struct puts latitude first, but it is y that holds it.
    position->SetGeographic({.latitude = world.y, .longitude = world.x});
  }
  return position;
}

}  // namespace pelorus
