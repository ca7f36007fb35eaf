/*
 * Compares a map's conversions with those of Proj, in both directions and at several zooms and
 * rotations. WorstError returns the largest difference in view pixels, whichever conversion it
 * came from. Each map is tested as loaded, and most again as a blank map calibrated with three of
 * its points.
 */
#include <cmath>

#include "maplib/fixture.h"
#include "support/peers/calibrated_maps.h"

namespace pelorus::test {
namespace {

Ref<vxPosition> PositionAt(Xyz place) {
  return MakeRef<vxPosition>(place.y * kDegree, place.x * kDegree, 0, 0, DatumId::kWgs84);
}

// In view pixels, for both conversions.
double WorstError(vxMap& map, const CalibratedMap& test, const Proj& proj) {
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
      // A degree of longitude shrinks with the cosine of the latitude, so at 60 degrees north 0.02
      // of longitude counts as 0.01.
      const auto degrees_to = [&](double longitude, double latitude) {
        return std::hypot((longitude - place.x) * std::cos(place.y * kDegree), latitude - place.y);
      };
      // One view pixel is 1 / zoom picture pixels, two of them at zoom 0.5. Dividing by the
      // distance to this neighbour turns degrees into view pixels.
      const Xyz neighbour = PlaceOf(test, proj, x + 1 / zoom, y);
      for (const double error :
           {std::hypot(point->GetDoubleX() - view.GetDoubleX(), point->GetDoubleY() - view.GetDoubleY()),
            degrees_to(position->GetLongitudeDecDeg(), position->GetLatitudeDecDeg()) /
                degrees_to(neighbour.x, neighbour.y)}) {
        // The negated test also lets NaN in, which then counts as an endless error instead of
        // passing unnoticed.
        if (!(error <= worst)) worst = std::isnan(error) ? HUGE_VAL : error;
      }
    }
  }
  return worst;
}

using Accuracy = LibraryTest;

TEST_F(Accuracy, PositionsAndPixelsAgreeWithProj) {
  for (const CalibratedMap& test : kCalibratedMaps) {
    const Proj proj{test.operation};
    const Ref<vxMap> map = LoadMap(test.map);
    EXPECT_LT(WorstError(*map, test, proj), 0.05) << test.name;
    if (test.map.minor == 1) continue;

    // The same calibration on a blank map. Only the first position is in the map's system.
    const vxPoint points[] = {{0, 0}, {4000, 100}, {300, 3000}};
    // WorstError leaves the map zoomed and turned, but pixel (0, 0) stays where it is under both,
    // so it can be used as it is.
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
