// How the tables of grids spell a row: metres and degrees, in the order of GridRecord.
#pragma once

#include "geo/angle.h"
#include "geo/records.h"

namespace pelorus::grid_rows {

// Longitude comes before latitude, as in the record. Parallels left out become 0, which suits the
// projections that take none.
constexpr GridRecord GridRow(DatumId datum, GridAlgorithm algorithm, double false_easting, double false_northing,
                             double longitude, double latitude, double scale, double parallel1 = 0,
                             double parallel2 = 0) {
  // The values are matched to the record's fields by position, and most are doubles, so two in the
  // wrong order would still compile. The zone code is not given and stays 0.
  return {datum,
          algorithm,
          false_easting,
          false_northing,
          ParameterToRadians(longitude),
          ParameterToRadians(latitude),
          scale,
          ParameterToRadians(parallel1),
          ParameterToRadians(parallel2)};
}

constexpr GridRecord Transverse(DatumId datum, double false_easting, double false_northing, double longitude,
                                double latitude, double scale) {
  return GridRow(datum, GridAlgorithm::kTransverseMercator, false_easting, false_northing, longitude, latitude, scale);
}

// The two parallels settle the scale, hence the fixed factor of 1. A row with a factor of its own,
// like Belgian Lambert 72, calls GridRow directly.
constexpr GridRecord Lambert(DatumId datum, double false_easting, double false_northing, double longitude,
                             double latitude, double parallel1, double parallel2) {
  return GridRow(datum, GridAlgorithm::kLambert, false_easting, false_northing, longitude, latitude, 1, parallel1,
                 parallel2);
}

}  // namespace pelorus::grid_rows
