#include <cmath>
#include <numbers>

#include "maplib/fixture.h"
#include "support/peers/proj.h"

namespace pelorus::test {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

struct Case {
  const char* name;
  MapEntry map;
  // From degrees on WGS 84 to the map's metres or degrees.
  std::string operation;
};

// From WGS 84 to the International ellipsoid, shifted as kDatum says.
const std::string kShift =
    "+proj=pipeline +step +proj=cart +ellps=WGS84 +step +inv +proj=helmert +x=-87 +y=-98 +z=-121 "
    "+step +inv +proj=cart +a=6378388 +es=0.00672267";
constexpr std::array<double, 9> kDatum{6378388, 0.00672267, -87, -98, -121};
constexpr std::array<double, 6> kSkewedRadians{0.17, 0.97, 1e-6, 1e-7, 5e-8, -6e-7};

const Case kCases[] = {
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
Xyz PlaceOf(const Case& test, const Proj& proj, double x, double y) {
  const auto [x0, y0, xx, xy, yx, yy] = test.map.affine;
  Xyz world{x0 + xx * x + xy * y, y0 + yx * x + yy * y};
  if (const auto [p1, p2, p3, p4, p5, p6] = test.map.polar; p5 != 0) {
    world = {p3 + std::atan2(-y - p2, x - p1) / p5, p4 + std::hypot(x - p1, -y - p2) / p6};
  }
  if (test.map.grid == 0 && test.map.custom_kind != 2) world = {world.x / kDegree, world.y / kDegree};
  return proj.Inverse(world);
}

Ref<vxPosition> PositionAt(Xyz place) {
  return MakeRef<vxPosition>(place.y * kDegree, place.x * kDegree, 0, 0, DatumId::kWgs84);
}

// In view pixels, for both conversions.
double WorstError(vxMap& map, const Case& test, const Proj& proj) {
  double worst = 0;
  for (const auto& [zoom, angle] : {std::pair{1.0, 0.0}, {6.0, 0.4}, {0.5, 112.5 * kDegree}, {2.0, -3.0}}) {
    map.SetZoom(zoom);
    map.SetRotation(angle);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1000.0, 700.5}, {3999.0, 12.0}, {250.25, 2999.0}}) {
      const vxPoint view{zoom * (x * std::cos(angle) + y * std::sin(angle)),
                         zoom * (y * std::cos(angle) - x * std::sin(angle))};
      const Xyz place = PlaceOf(test, proj, x, y);
      const Ref<vxPoint> point = map.Position2Point(PositionAt(place).get());
      const Ref<vxPosition> position = map.Point2Position(&view);
      position->SetDatum(DatumId::kWgs84);
      const auto degrees_to = [&](double longitude, double latitude) {
        return std::hypot((longitude - place.x) * std::cos(place.y * kDegree), latitude - place.y);
      };
      const Xyz neighbour = PlaceOf(test, proj, x + 1 / zoom, y);
      for (const double error :
           {std::hypot(point->GetDoubleX() - view.GetDoubleX(), point->GetDoubleY() - view.GetDoubleY()),
            degrees_to(position->GetLongitudeDecDeg(), position->GetLatitudeDecDeg()) /
                degrees_to(neighbour.x, neighbour.y)}) {
        if (!(error <= worst)) worst = std::isnan(error) ? HUGE_VAL : error;
      }
    }
  }
  return worst;
}

using Accuracy = LibraryTest;

TEST_F(Accuracy, PositionsAndPixelsAgreeWithProj) {
  for (const Case& test : kCases) {
    const Proj proj{test.operation};
    const Ref<vxMap> map = LoadMap(test.map);
    EXPECT_LT(WorstError(*map, test, proj), 0.05) << test.name;
    if (test.map.minor == 1) continue;

    // The same calibration on a blank map. Only the first position is in the map's system.
    const vxPoint points[] = {{0, 0}, {4000, 100}, {300, 3000}};
    const Ref<vxPosition> first = map->Point2Position(&points[0]);
    vxMap blank;
    blank.SetScale(first.get(), &points[0], PositionAt(PlaceOf(test, proj, 4000, 100)).get(), &points[1],
                   PositionAt(PlaceOf(test, proj, 300, 3000)).get(), &points[2]);
    EXPECT_EQ(ErrorOf(blank), "");
    EXPECT_LT(WorstError(blank, test, proj), 0.05) << test.name << ", calibrated";
  }
}

}  // namespace
}  // namespace pelorus::test
