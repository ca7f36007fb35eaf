/*
 * Chains two conversions: latitude and longitude become UTM zone 32 coordinates, and the
 * polynomials of one region turn those into the local grid. The region is settled once, from the
 * algorithm, and the way back takes the same two steps in the opposite order.
 */
#include "geo/projections/danish/danish_grid.h"

#include "geo/tables/datum_table.h"
#include "geo/tables/grid_table.h"
#include "geo/zones.h"

namespace pelorus {
namespace {

TransverseMercator UtmZone32() {
  GridRecord grid = PredefinedGrid(GridId::kUtmEd50Denmark);
  grid.origin_longitude += ZoneOffset(GridId::kUtmEd50Denmark, 32);
  return {grid, PredefinedDatum(grid.datum).ellipsoid};
}

DanishSystem SystemOf(GridAlgorithm algorithm) {
  if (algorithm == GridAlgorithm::kDanishSystem45) return DanishSystem::kBornholm;
  return algorithm == GridAlgorithm::kDanishSystem34Zealand ? DanishSystem::kZealand : DanishSystem::kJutland;
}

}  // namespace

DanishGrid::DanishGrid(GridAlgorithm algorithm) : utm_{UtmZone32()}, system_{SystemOf(algorithm)} {}

// A false return may still have overwritten the result, because the polynomials write their answer
// before the later checks run.
bool DanishGrid::Forward(GeoPoint point, GridPoint& result) const {
  return tcts_u(utm_.Forward(point), result, system_, DanishDirection::kFromUtm) == DanishResult::kConverted;
}

bool DanishGrid::Inverse(GridPoint point, GeoPoint& result) const {
  GridPoint in_utm;
  if (tcts_u(point, in_utm, system_, DanishDirection::kToUtm) != DanishResult::kConverted) return false;
  result = utm_.Inverse(in_utm);
  return true;
}

}  // namespace pelorus
