// Maps of every kind of calibration, and where PROJ says that their pixels lie.
#pragma once

#include <cmath>
#include <numbers>

#include "support/map_library_writer.h"
#include "support/peers/proj.h"

namespace pelorus::test {

inline constexpr double kDegree = std::numbers::pi / 180;

struct CalibratedMap {
  const char* name;
  MapEntry map;
  // From degrees on WGS 84 to the map's metres or degrees.
  std::string operation;
};

// From WGS 84 to the International ellipsoid, shifted as kDatum says.
inline const std::string kShift =
    "+proj=pipeline +step +proj=cart +ellps=WGS84 +step +inv +proj=helmert +x=-87 +y=-98 +z=-121 "
    "+step +inv +proj=cart +a=6378388 +es=0.00672267";
inline constexpr std::array<double, 9> kDatum{6378388, 0.00672267, -87, -98, -121};
inline constexpr std::array<double, 6> kSkewedRadians{0.17, 0.97, 1e-6, 1e-7, 5e-8, -6e-7};

inline const CalibratedMap kCalibratedMaps[] = {
    {"geographic", {.datum = 1, .affine = kSkewedRadians}, "+proj=latlong +ellps=WGS84"},
    {"UTM, beyond its zone",
     {.grid = 1, .zone = "32", .affine = {720000, 6200000, 2, 0.1, 0.1, -2}},
     "+proj=utm +zone=32 +ellps=WGS84"},
    {"UTM, on its side",
     {.major = 2, .grid = 2, .zone = "56", .affine = {330000, 6250000, 0, 5, 5, 0}},
     "+proj=utm +zone=56 +south +ellps=WGS84"},
    {"a datum of its own", {.major = 2, .affine = kSkewedRadians, .custom_kind = 1, .custom_datum = kDatum}, kShift},
    {"a grid of its own",
     {.major = 2,
      .minor = 3,
      .affine = {380000, 250000, 3, 0, 0, -3},
      .custom_kind = 2,
      .algorithm = 5,
      .custom_grid = {400000, 200000, 10, 52, 1, 49, 55},
      .custom_datum = kDatum},
     kShift +
         " +step +proj=lcc +x_0=400000 +y_0=200000 +lon_0=10 +lat_0=52 +lat_1=49 +lat_2=55 +a=6378388 +es=0.00672267"},
    {"polar",
     {.minor = 1, .datum = 1, .polar = {1000, 3000, 2.1, std::numbers::pi / 2, 0.8, -9000}},
     "+proj=latlong +ellps=WGS84"},
};

// Degrees on WGS 84 for an image pixel, by the header's formulas and PROJ.
inline Xyz PlaceOf(const CalibratedMap& test, const Proj& proj, double x, double y) {
  const auto [x0, y0, xx, xy, yx, yy] = test.map.affine;
  Xyz world{x0 + xx * x + xy * y, y0 + yx * x + yy * y};
  if (const auto [p1, p2, p3, p4, p5, p6] = test.map.polar; p5 != 0) {
    world = {p3 + std::atan2(-y - p2, x - p1) / p5, p4 + std::hypot(x - p1, -y - p2) / p6};
  }
  if (test.map.grid == 0 && test.map.custom_kind != 2) world = {world.x / kDegree, world.y / kDegree};
  return proj.Inverse(world);
}

}  // namespace pelorus::test
