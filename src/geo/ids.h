// The numbers by which datums, grids and projections are known. Any value may arrive from outside.
#pragma once

#include <cstdint>

namespace pelorus {

enum class DatumId : int16_t {
  kNone = 0,  // Not valid; only in table rows that name no datum.
  kWgs84 = 1,
  kEtrs89 = 2,
  kOsgb36 = 3,
  kCh1903 = 4,
  kRt90 = 5,
  kIreland1965 = 6,
  kKkj = 7,
  kLuxembourg = 8,
  kWgs72 = 9,
  kAgd84 = 10,
  kGda94 = 11,
  kMgi = 12,
  kNzgd49 = 13,
  kNzgd2000 = 14,
  kNtf = 15,
  kBd72 = 16,
  kEd50 = 17,
  kDhdn = 18,
  kNad83 = 19,
  kNad27Alaska = 20,
  kNad27East = 21,
  kNad27Conus = 22,
  kNad27West = 23,
  kAmersfoort = 24,
  kRome1940 = 25,
  kNgo1948 = 26,
  kEd50Denmark = 27,
  kCustom = 28,
  kSJtsk = 29,
};

// The grids that the code treats apart. tables/grid_table.cpp lists them all, from 0 to 53.
enum class GridId : int16_t {
  kNone = 0,  // Latitude and longitude only.
  kUtmNorth = 1,
  kUtmSouth = 2,
  kUtmEtrs89 = 13,
  kUtmAgd84 = 15,
  kUtmGda94 = 16,
  kUtmEd50 = 28,
  kGaussKruger = 29,
  kStatePlane27 = 30,
  kStatePlane83 = 31,
  kUtmNad27 = 32,
  kUtmNad83 = 33,
  kUtmEd50Denmark = 47,
  kDanishSystem34 = 48,
  kCustom = 52,
  kKrovak = 53,
};

enum class GridAlgorithm : int32_t {
  kNone = 0,         // Easting and northing can be kept, but not converted.
  kGaussKruger = 1,  // Transverse Mercator by another name.
  kObliqueMercator = 2,
  kTransverseMercator = 3,
  kNewZealandMapGrid = 4,
  kLambert = 5,
  kLambertBelgium = 6,
  kDoubleStereographic = 8,
  kDanishSystem34 = 9,
  kDanishSystem45 = 10,
  kDanishSystem34Zealand = 11,
  kKrovak = 12,
};

// Both count the user-defined id as known, and IsKnownGrid also "no grid".
constexpr bool IsKnownDatum(DatumId id) { return id >= DatumId::kWgs84 && id <= DatumId::kSJtsk; }
constexpr bool IsKnownGrid(GridId id) { return id >= GridId::kNone && id <= GridId::kKrovak; }

constexpr bool IsNad27Datum(DatumId id) { return id >= DatumId::kNad27Alaska && id <= DatumId::kNad27West; }

constexpr bool IsUtmLikeGrid(GridId id) {
  using enum GridId;
  return id == kUtmNorth || id == kUtmSouth || id == kUtmEtrs89 || id == kUtmAgd84 || id == kUtmGda94 ||
         id == kUtmEd50 || id == kUtmNad27 || id == kUtmNad83 || id == kUtmEd50Denmark;
}

constexpr bool IsStatePlaneGrid(GridId id) { return id == GridId::kStatePlane27 || id == GridId::kStatePlane83; }

constexpr bool IsDanishAlgorithm(GridAlgorithm algorithm) {
  return algorithm >= GridAlgorithm::kDanishSystem34 && algorithm <= GridAlgorithm::kDanishSystem34Zealand;
}

// Whether the grid's zone follows the longitude, unless one is fixed.
constexpr bool DerivesZone(GridId id) { return IsUtmLikeGrid(id) || id == GridId::kGaussKruger; }

}  // namespace pelorus
