// Where the viewer puts positions, against PROJ and the calibration.
#include <gtest/gtest.h>

#include "support/peers/calibrated_maps.h"
#include "support/scratch.h"
#include "support/viewer.h"

namespace pelorus::test {
namespace {

constexpr int32_t kWidth = 64, kHeight = 48;
constexpr double kTolerance = 0.02;  // View pixels.

Owned<PelorusPosition> OnWgs84(Xyz place) { return PositionAt(place.y, place.x); }

// The zoom and the angle are exact in single precision, in which the viewer holds them.
void ExpectAgreement(const ViewerInWindow& viewer, const CalibratedMap& test, const Proj& proj) {
  const Owned square = AddSquare(viewer, nullptr, 2, kRed);
  for (const auto& [zoom, angle] : {std::pair{1.0, 0.0}, {6.0, 0.375}, {0.5, 2.0}, {16.0, -3.0}}) {
    Set(Viewer_SetZoom, viewer, zoom);
    Set(Viewer_SetRotation, viewer, angle / kDegree);
    const double cos = std::cos(angle), sin = std::sin(angle);
    for (const auto& [x, y] : {std::pair{3.3, 7.7}, {1000.2, 700.6}, {3999.4, 12.3}, {250.3, 2999.3}}) {
      SCOPED_TRACE(::testing::Message() << test.name << " at zoom " << zoom << ", pixel " << x << ' ' << y);
      const double u = zoom * (x * cos + y * sin), v = zoom * (y * cos - x * sin);
      const Xyz place = PlaceOf(test, proj, x, y);
      Viewer_SetPosition(viewer, OnWgs84(PlaceOf(test, proj, x + 9 / zoom, y)));
      Viewer_SetOffsetY(viewer, static_cast<int32_t>(x) % 7);

      // Before this view has been drawn.
      const Owned point{Viewer_Position2Point(viewer, OnWgs84(place)), Point_Delete};
      double coordinate = 0;
      EXPECT_NEAR(*Point_GetDoubleX(point, &coordinate), u, kTolerance);
      EXPECT_NEAR(*Point_GetDoubleY(point, &coordinate), v, kTolerance);

      // Point_GetX and Point_GetY truncate; a pixel is the one that holds the point, also left of and above the origin.
      const double given_u = std::trunc(u), given_v = std::trunc(v);
      const double whole_u = std::floor(u), whole_v = std::floor(v);
      const double image_x = (given_u * cos - given_v * sin) / zoom, image_y = (given_u * sin + given_v * cos) / zoom;
      const Xyz expected = PlaceOf(test, proj, image_x, image_y),
                next = PlaceOf(test, proj, image_x + 1 / zoom, image_y);
      const auto degrees_to = [&](double longitude, double latitude) {
        return std::hypot((longitude - expected.x) * std::cos(expected.y * kDegree), latitude - expected.y);
      };
      const Owned back{Viewer_Point2Position(viewer, PointAt(Point_GetX(point), Point_GetY(point))), Position_Delete};
      Position_SetDatum(back, PELORUS_DATUM_WGS84);
      EXPECT_LT(degrees_to(Longitude(back), Latitude(back)) / degrees_to(next.x, next.y), kTolerance);

      Rectangle_SetPosition(square, OnWgs84(place));
      const RECT box = viewer.Show().BoxOf(kRed);
      EXPECT_EQ(box.left + 1 + Viewer_GetLeft(viewer), whole_u);
      EXPECT_EQ(box.top + 1 + Viewer_GetTop(viewer), whole_v);
    }
  }
}

TEST(Accuracy, ConversionsAndObjectsAgreeWithProj) {
  const ScratchFolder folder;
  const ViewerInWindow viewer{kWidth, kHeight};
  for (CalibratedMap test : kCalibratedMaps) {
    const Proj proj{test.operation};
    test.map.tile_width = test.map.tile_height = 32;
    test.map.picture = SolidPicture(8, 8, kBlue);
    viewer.Open(MapLibraryWriter{}.AddMap(test.map).Save(folder / test.name));
    const Owned origin{Viewer_Point2Position(viewer, PointAt(0, 0)), Position_Delete};
    ExpectAgreement(viewer, test, proj);
    if (test.map.minor == 1) continue;

    // The same calibration on a blank map. Only the first position is in the map's system.
    Viewer_Close(viewer);
    const Owned blank{Viewer_ActiveMapData(viewer, u"blank"), Map_Delete};
    Map_SetScale(blank, origin, PointAt(0, 0), OnWgs84(PlaceOf(test, proj, 4000, 100)), PointAt(4000, 100),
                 OnWgs84(PlaceOf(test, proj, 300, 3000)), PointAt(300, 3000));
    EXPECT_EQ(ErrorOf(blank), "");
    ExpectAgreement(viewer, test, proj);
  }
}

}  // namespace
}  // namespace pelorus::test
