// The polynomials that tie Denmark's old grids to UTM zone 32 on ED50.
#pragma once

#include <cstddef>
#include <span>

#include "geo/records.h"

namespace pelorus {

enum class DanishSystem : char { kJutland = 'j', kZealand = 's', kBornholm = 'b' };
enum class DanishDirection { kFromUtm = 1, kToUtm = -1 };

enum class DanishResult {
  kConverted = 0,
  kOutsidePolygon = -1,  // The output is written, but is not to be trusted.
  kNotReversible = -2,   // Likewise: the way back misses the input by more than 4 cm.
  kOutsideBox = -3,      // The output is left alone.
};

// Two polynomials in the metres from an origin. The northing's coefficients are grouped by the power of the easting,
// and within a group go by the power of the northing, both rising; the easting's are the other way about.
struct PolynomialTable {
  size_t degree = 0;
  GridPoint origin;
  std::span<const double> northing;
  std::span<const double> easting;
};

// False when the library was built without the mapping agency's coefficients; see cmake/DanishTables.cmake.
bool HasDanishTables();

// Converts a point, and checks the result. The Danish easting grows westward.
DanishResult tcts_u(GridPoint input, GridPoint& output, DanishSystem system, DanishDirection direction);

}  // namespace pelorus
