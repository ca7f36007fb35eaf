// The rules of the grids that are divided into zones.
#pragma once

#include <cstdint>

#include "core/numeric.h"
#include "geo/angle.h"
#include "geo/ids.h"

namespace pelorus {

inline constexpr int16_t kGreenwichUtmZone = 31;  // The first to the east of it.
inline constexpr int16_t kZealandZone = 2;        // Of the Danish System 34; 1 is Jutland.

constexpr bool HasZones(GridId grid) {
  return DerivesZone(grid) || IsStatePlaneGrid(grid) || grid == GridId::kDanishSystem34;
}

// Whether the zone may be chosen for the grid.
bool IsValidZone(GridId grid, int16_t zone);

// For a grid that DerivesZone: the zone of a longitude in [-pi, pi]. A border belongs to the zone farther from
// Greenwich.
inline int16_t ZoneOfLongitude(GridId grid, double longitude) {
  const bool utm = IsUtmLikeGrid(grid);
  const int32_t band = TruncateToInt32(RadiansToDegrees(longitude / (utm ? 6 : 3))) - (longitude < 0 ? 1 : 0);
  return static_cast<int16_t>(utm ? band + kGreenwichUtmZone : band);
}

// How far east the zone lies of the one that the grid's record describes; 0 for grids that derive no zones.
constexpr double ZoneOffset(GridId grid, int16_t zone) {
  if (IsUtmLikeGrid(grid)) return DegreesToRadians((zone - kGreenwichUtmZone) * 6);
  return grid == GridId::kGaussKruger ? DegreesToRadians(zone * 3) : 0;
}

// The letter of UTM's eight-degree band: C from 80 degrees south, up to X, which goes on to the pole.
char LatitudeBand(double latitude);

}  // namespace pelorus
