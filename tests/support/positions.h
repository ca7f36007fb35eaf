// Positions through the exported functions, in few words.
#pragma once

#include <cmath>
#include <numbers>

#include "support/interface.h"

namespace pelorus::test {

// An untouched position in a system; with a zone it is touched.
inline Owned<PelorusPosition> NewPosition(int datum = PELORUS_DATUM_WGS84, int grid = PELORUS_GRID_NONE, int zone = 0) {
  // The caller gets the ownership with the returned value, and Position_Delete ends the position.
  Owned position{Position_New(), Position_Delete};
  Position_SetDatum(position, datum);
  Position_SetGrid(position, grid);
  // Zone 0 stands for no zone and is not passed on, which leaves the position untouched.
  if (zone != 0) Position_SetZone(position, zone);
  return position;
}

// Decimal degrees.
inline void SetLatLon(PelorusPosition* position, double latitude, double longitude) {
  // The setters take the address of a value, hence the parameters by value, which also let a
  // caller pass literals.
  Position_SetLatitudeDecDeg(position, &latitude);
  Position_SetLongitudeDecDeg(position, &longitude);
}

inline void SetEastNorth(PelorusPosition* position, double easting, double northing) {
  Position_SetEasting(position, &easting);
  Position_SetNorthing(position, &northing);
}

inline Owned<PelorusPosition> PositionAt(double latitude, double longitude, int datum = PELORUS_DATUM_WGS84,
                                         int grid = PELORUS_GRID_NONE, int zone = 0) {
  // Datum, grid and zone are in place before the coordinates are set.
  Owned position = NewPosition(datum, grid, zone);
  SetLatLon(position, latitude, longitude);
  return position;
}

// These four turn a getter of the interface into a plain value for use in an expression.
inline double Latitude(PelorusPosition* position) { return Get(Position_GetLatitudeDecDeg, position); }
inline double Longitude(PelorusPosition* position) { return Get(Position_GetLongitudeDecDeg, position); }
inline double Easting(PelorusPosition* position) { return Get(Position_GetEasting, position); }
inline double Northing(PelorusPosition* position) { return Get(Position_GetNorthing, position); }

// How far the position lies from a point in decimal degrees, in metres on the ground, near enough for a tolerance.
inline double MetresFrom(PelorusPosition* position, double latitude, double longitude) {
  // About one degree along the equator: 2 * pi * 6378137 / 360 is 111319.5.
  constexpr double kMetresPerDegree = 111320;
  // The remainder keeps the difference within 180 degrees either way: 179.999 against -179.999
  // gives -0.002, not 359.998. The cosine allows for meridians drawing together: at latitude 60,
  // 0.001 degrees of longitude count as 55.66 metres, half of what they are at the equator. The
  // sum treats the ground as flat, so it suits short distances only.
  const double east =
      std::remainder(Longitude(position) - longitude, 360) * std::cos(latitude * std::numbers::pi / 180);
  return kMetresPerDegree * std::hypot(east, Latitude(position) - latitude);
}

// The parameters of a user-defined grid, in metres and degrees.
struct GridParameters {
  // The defaults are a transverse Mercator grid with its origin at 0, 0, no offsets and a scale of
  // 1, so a test names only what differs.
  int algorithm = PELORUS_ALGORITHM_TRANSVERSE_MERCATOR;
  double false_easting = 0, false_northing = 0;
  double longitude = 0, latitude = 0;
  double scale = 1;
  double parallel1 = 0, parallel2 = 0;
};

// Passes on every parameter, the two parallels too when the algorithm is transverse Mercator, so
// the grid depends on no default of the library for them.
inline Owned<PelorusCustomGrid> NewGrid(const GridParameters& parameters, int datum = PELORUS_DATUM_WGS84) {
  Owned grid{CustomGrid_New(), CustomGrid_Delete};
  CustomGrid_SetDatum(grid, datum);
  CustomGrid_SetAlgorithm(grid, parameters.algorithm);
  CustomGrid_SetFalseEasting(grid, &parameters.false_easting);
  CustomGrid_SetFalseNorthing(grid, &parameters.false_northing);
  CustomGrid_SetLongitudeOfOrigin(grid, &parameters.longitude);
  CustomGrid_SetLatitudeOfOrigin(grid, &parameters.latitude);
  CustomGrid_SetScaleFactor(grid, &parameters.scale);
  CustomGrid_SetLatitudeSP1(grid, &parameters.parallel1);
  CustomGrid_SetLatitudeSP2(grid, &parameters.parallel2);
  return grid;
}

}  // namespace pelorus::test
