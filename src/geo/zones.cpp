/*
 * Checks zone numbers against each grid's own range or table, and finds the letter of a latitude's
 * band.
 */
#include "geo/zones.h"

#include <algorithm>
#include <string_view>

#include "geo/tables/state_planes.h"

namespace pelorus {

bool IsValidZone(GridId grid, int16_t zone) {
  switch (grid) {
    case GridId::kStatePlane27: return FindStatePlane27Zone(zone) != nullptr;
    case GridId::kStatePlane83: return FindStatePlane83Zone(zone) != nullptr;
    case GridId::kDanishSystem34: return zone >= 1 && zone <= kZealandZone;
    case GridId::kGaussKruger: return zone >= 1 && zone <= 10;
    // A grid without zones accepts no number, not even 0.
    default: return IsUtmLikeGrid(grid) && zone >= 1 && zone <= 60;
  }
}

char LatitudeBand(double latitude) {
  constexpr std::string_view kLetters = "BCDEFGHJKLMNPQRSTUVWX";
  // Truncation toward zero stretches C down to 88 degrees south; B is the rest.
  const int32_t index = std::clamp(TruncateToInt32((RadiansToDegrees(latitude) + 80) / 8), -1, 19) + 1;
  return kLetters[static_cast<size_t>(index)];
}

}  // namespace pelorus
