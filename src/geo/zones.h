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

// How far east the zone lies of the one that the grid's record describes; 0 for grids that derive no zones.
constexpr double ZoneOffset(GridId grid, int16_t zone) {
  if (IsUtmLikeGrid(grid)) return (zone - kGreenwichUtmZone) * DegreesToRadians(6);
  return grid == GridId::kGaussKruger ? zone * DegreesToRadians(3) : 0;
}

// For a grid that DerivesZone: the zone of a longitude in [-pi, pi]. A border belongs to the zone farther from
// Greenwich. Most points lie well inside the previous point's zone, and are spared the divisions.
inline int16_t ZoneOfLongitude(GridId grid, double longitude, int16_t previous) {
  const bool utm = IsUtmLikeGrid(grid);
  const double into_previous = longitude - ZoneOffset(grid, previous);
  if (into_previous > 1e-9 && into_previous < (utm ? DegreesToRadians(6) : DegreesToRadians(3)) - 1e-9) return previous;

  const int32_t band = TruncateToInt32(RadiansToDegrees(longitude / (utm ? 6 : 3))) - (longitude < 0 ? 1 : 0);
  return static_cast<int16_t>(utm ? band + kGreenwichUtmZone : band);
}

// The letter of UTM's eight-degree band: C from 80 degrees south, up to X, which goes on to the pole.
char LatitudeBand(double latitude);

}  // namespace pelorus
