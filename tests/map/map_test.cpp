/*
 * Checks how a map ties picture pixels to positions, and the transform, tile and world file
 * functions that go with it. Calibrate passes positions made by Utm32 to a map with their pixels
 * and hands back its error text, empty on success. The tests then compare conversions with numbers
 * worked out separately. Refusals are tried on a map that already has a good calibration, since
 * they must leave it as it was.
 */
#include "map/map.h"

#include <gtest/gtest.h>

#include <numbers>

#include "support/error_of.h"
#include "support/scratch.h"

namespace pelorus::test {
namespace {

// Pixel x and y, then easting and northing.
using Pair = std::array<double, 4>;

Ref<vxPosition> Utm32(double easting, double northing) {
  auto position = MakeRef<vxPosition>();
  position->SetGrid(GridId::kUtmNorth);
  position->SetZoneNumber(32);
  position->SetProjected({easting, northing});
  return position;
}

// Four pairs make a polar map. Returns the map's error.
std::string Calibrate(vxMap& map, const std::vector<Pair>& pairs) {
  // Slots without a pair stay null, so an empty list gives SetScale nothing but nulls. Both arrays
  // hold four, the most pairs a caller may give.
  std::array<Ref<vxPosition>, 4> at;
  std::array<Ref<vxPoint>, 4> on;
  for (size_t i = 0; i < pairs.size(); ++i) {
    on[i] = MakeRef<vxPoint>(pairs[i][0], pairs[i][1]);
    at[i] = Utm32(pairs[i][2], pairs[i][3]);
  }
  if (pairs.size() == 4) {
    map.SetScalePolar(at[0].get(), on[0].get(), at[1].get(), on[1].get(), at[2].get(), on[2].get(), at[3].get(),
                      on[3].get());
  } else {
    map.SetScale(at[0].get(), on[0].get(), at[1].get(), on[1].get(), at[2].get(), on[2].get());
  }
  return ErrorOf(map);
}

TEST(Calibration, PutsEachPairOnItsWholePixelAtAnyZoomAndRotation) {
  // In the first polar case (300, 400) lies 500 pixels from the pole, and so does (600, 300),
  // being 300 across and 400 down from it; both have northing 900. The two points with northing
  // 400 are 1000 away.
  const std::vector<Pair> cases[] = {
      {{100.9, 200.9, 5000, 8000}},
      {{10, 20, 500000, 6100000}, {110, 220, 501000, 6098000}},
      {{0, 0, 500000, 6100000}, {100, 0, 500900, 6100300}, {100, 80, 501100, 6099500}},
      {{5, 7, 500000, 6100000}, {-40, 90, 499000, 6100100}, {100, 80, 499100, 6099000}},
      // A pole at (300, -100), with points straight below it; then one at (300, 900), below the picture.
      {{300, 400, 1000, 900}, {300, 900, 1000, 400}, {600, 300, 1600, 900}, {900, 700, 1600, 400}},
      {{-300, 100, 1000, 900}, {0, 500, 1000, 400}, {900, 100, 1600, 900}, {600, 500, 1600, 400}},
  };
  for (const std::vector<Pair>& pairs : cases) {
    vxMap map;
    ASSERT_EQ(Calibrate(map, pairs), "");
    for (const double degrees : {0.0, 30.0, 112.5, 180.0, -67.5, -170.0}) {
      const double angle = degrees * std::numbers::pi / 180, zoom = degrees == 0 ? 1 : 2.5;
      map.SetZoom(zoom);
      map.SetRotation(angle);
      for (const auto& [x, y, easting, northing] : pairs) {
        SCOPED_TRACE(testing::Message() << pairs.size() << " pairs, " << degrees << " degrees, x " << x);
        // Calibration drops the fraction of a pixel, so 100.9 counts as 100. The view turns the
        // pixel and then scales it: (110, 220) at 180 degrees and zoom 2.5 is expected at (-275,
        // -550).
        const vxPoint view{zoom * (std::trunc(x) * std::cos(angle) + std::trunc(y) * std::sin(angle)),
                           zoom * (std::trunc(y) * std::cos(angle) - std::trunc(x) * std::sin(angle))};
        const Ref<vxPoint> point = map.Position2Point(Utm32(easting, northing).get());
        EXPECT_NEAR(point->GetDoubleX(), view.GetDoubleX(), 1e-6);
        EXPECT_NEAR(point->GetDoubleY(), view.GetDoubleY(), 1e-6);
        const Ref<vxPosition> position = map.Point2Position(&view);
        EXPECT_NEAR(position->GetEasting(), easting, 1e-6);
        EXPECT_NEAR(position->GetNorthing(), northing, 1e-6);
      }
    }
  }
}

TEST(Calibration, RefusesPairsThatFixNothingAndLeavesTheMap) {
  // An x of 0.9 is cut to zero before it is checked. With several pairs zero is allowed and their
  // spread matters: (0, 0), (1, 3) and (3, 9) lie on one line, while the lines from (0, 0) to (1,
  // 9) and from (8, 0) to (9, 9) never meet and so give no pole.
  const std::pair<std::vector<Pair>, const char*> cases[] = {
      {{}, "First Position or Point may not be NULL"},
      {{{0.9, 5, 1, 1}}, "Point may not have zero X or Y value!"},
      {{{0, 5, 1, 1}, {9, 5, 2, 2}}, "Points may not have equal X or Y values!"},
      {{{0, 5, 1, 1}, {9, 6, 1, 2}}, "Points may not have equal X or Y values!"},
      {{{0, 5, 1, 1}, {1, 5, 2, 2}, {2, 5, 3, 4}}, "All Points may not have equal X or Y values!"},
      {{{0, 1, 1, 1}, {0, 2, 2, 2}, {0, 3, 3, 4}}, "All Points may not have equal X or Y values!"},
      {{{0, 0, 1, 1}, {1, 3, 2, 2}, {3, 9, 3, 4}}, "Points may not be linear dependent!"},
      {{{0, 0, 1, 1}, {1, 9, 1, 2}, {9, 0, 2, 1}, {7, 9, 2, 3}}, "Invalid position values. Does not span a square."},
      {{{0, 0, 1, 1}, {1, 9, 1, 1}, {9, 0, 2, 1}, {7, 9, 2, 1}},
       "Invalid position values. n1 equals n2 or e1 equals e3."},
      {{{0, 0, 1, 1}, {0, 0, 1, 2}, {9, 0, 2, 1}, {7, 9, 2, 2}}, "All positions must have a distance between"},
      {{{0, 0, 1, 1}, {0, 9, 1, 2}, {9, 0, 2, 1}, {9, 9, 2, 2}}, "Map not polar. Equal x values."},
      {{{0, 0, 1, 1}, {1, 9, 1, 2}, {8, 0, 2, 1}, {9, 9, 2, 2}}, "Map not polar. Calibration spans parallell lines"},
  };
  vxMap map;
  ASSERT_EQ(Calibrate(map, {{100, 200, 5000, 8000}}), "");
  const Ref<vxPosition> system = map.GetDatumGridTemplate();
  // Cleared here so that the check after the refusals can tell whether one of them raised it.
  map.SetTransformChanged(false);
  for (const auto& [pairs, text] : cases) EXPECT_EQ(Calibrate(map, pairs), std::string{"10003 "} + text);

  // A user-defined grid that cannot convert the second position.
  vxPosition custom, geographic{0.9, 0.2, 0, 0, DatumId::kWgs84};
  const auto grid = MakeRef<vxCustomGrid>();
  grid->SetAlgorithm(GridAlgorithm::kNone);
  custom.SetCustomGrid(grid);
  custom.SetProjected({1000, 1000});
  const vxPoint first{1, 1}, second{9, 9};
  map.SetScale(&custom, &first, &geographic, &second, nullptr, nullptr);
  EXPECT_TRUE(map.Failed());

  EXPECT_FALSE(map.IsTransformChanged());
  EXPECT_FALSE(map.GetHeader().IsVersion2());
  EXPECT_EQ(map.GetDatumGridTemplate(), system);
  // A single pair counts from pixel (0, 0), so 5000 over 100 pixels gives 50 for pixel 1, as long
  // as the first calibration survived.
  EXPECT_EQ(map.PixelToCoord({1, 1}).x, 50);
}

TEST(Calibration, KeepsASystemOfItsOwnAndEveryOneThatItLent) {
  vxMap map;
  const vxPoint point{100, 200};
  EXPECT_EQ(map.LendDatumGridTemplate(), nullptr);
  EXPECT_EQ(map.Position2Point(Utm32(5000, 8000).get())->GetX(), 0);

  const Ref<vxPosition> position = Utm32(500000, 6000000);
  map.SetScale(position.get(), &point, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(map.IsScaled());
  EXPECT_EQ(map.GetZoneNumber(), 32);
  vxPosition* const lent = map.LendDatumGridTemplate();
  // A later change to the caller's position must not reach the map, which goes on answering in
  // UTM.
  position->SetGrid(GridId::kNone);
  EXPECT_EQ(map.Point2Position(&point)->GetGrid(), GridId::kUtmNorth);

  map.SetScale(position.get(), &point, nullptr, nullptr, nullptr, nullptr);
  map.Close();
  // The raw pointer lent earlier has to stay readable after both a new calibration and Close.
  EXPECT_EQ(lent->GetGrid(), GridId::kUtmNorth);
  EXPECT_EQ(map.LendDatumGridTemplate()->GetGrid(), GridId::kNone);
  EXPECT_DOUBLE_EQ(map.PixelToCoord({100, 200}).y, position->GetLatitudeRads());

  const vxPoint beyond_the_pole{100, 2000};
  // Without a grid the coordinates are radians. Latitude grows in proportion to y here, so y 2000
  // gives ten times the 54 degrees or so of y 200, far past the pole.
  EXPECT_EQ(map.Point2Position(&beyond_the_pole), nullptr);
  EXPECT_EQ(ErrorOf(map), "10003 Invalid latitude. Must be between -PI/2 and PI/2");
}

TEST(Transform, CanBeHadForAViewThatIsNotStored) {
  vxMap map;
  ASSERT_EQ(Calibrate(map, {{100, 200, 5000, 8000}}), "");
  map.SetTransformChanged(false);
  // Pixel (100, 200) turned by a quarter is (200, -100), and zoom 2 makes that (400, -200).
  const PixelPoint pixel = map.GetTransform(2, std::numbers::pi / 2).CoordToPixel({5000, 8000});
  EXPECT_NEAR(pixel.x, 400, 1e-9);
  EXPECT_NEAR(pixel.y, -200, 1e-9);
  // A zoom of zero is ignored: the flag stays down, and the pixel below is still 100.
  map.SetZoom(0);
  EXPECT_FALSE(map.IsTransformChanged());
  EXPECT_EQ(map.CoordToIntPixel({5000, 8000}).x, 100);
  EXPECT_EQ(map.CoordToIntPixel({1e300, 8000}).x, kInt32Max);
  EXPECT_EQ(map.CoordToIntPixel({std::nan(""), 8000}).x, kInt32Min);
}

TEST(Tiles, CountRowsFromTheBottomAndRoundDown) {
  const TileGrid grid{1000, 700};
  EXPECT_EQ(grid.PixelRectToTileRect({0, 0, 1000, 700}), vxScreenRect(0, 0, 4, 3));
  EXPECT_EQ(grid.PixelRectToTileRect({-256, 0, 256, 256}), vxScreenRect(-1, 2, 1, 1));
  // Tiles are 256 pixels wide and high, and 700 pixels make rows 2 to 0 from the top down. Here x
  // -257 falls in column -2 and y -1 in row 3, above the picture. The second number of the result
  // is the lowest row.
  EXPECT_EQ(grid.PixelRectToTileRect({-257, -1, 2, 2}), vxScreenRect(-2, 2, 2, 2));
  EXPECT_EQ(grid.TileRectToPixelRect({-2, 2, 2, 2}), vxScreenRect(-512, -256, 512, 512));

  vxMap uncalibrated;
  uncalibrated.SetZoom(0.5);
  // Each number is divided by the zoom: 1 / 0.5 is 2 and -2 / 0.5 is -4.
  EXPECT_EQ(uncalibrated.GetVisibleTiles({1, -2, 1, 1}), vxScreenRect(2, -4, 2, 2));
}

TEST(WorldFile, GivesItsSixNumbersOrAnError) {
  const ScratchFolder folder;
  const vxString name{(folder / "map.tfw").c_str()};
  vxMap map;
  EXPECT_FALSE(map.ReadWorldFile(&name));
  EXPECT_EQ(map.ErrNum(), 2);

  WriteWholeFile(name.GetText(), "2.5\r\n0.1\r\n0.2\r\n-2.5\r\n500000\r\n6100000");
  // The file gives xx, yx, xy, yy, x0 and y0 in that order, while the result starts with the
  // origin. The last line needs no line end.
  const auto [x0, y0, yx, xy, xx, yy] = map.ReadWorldFile(&name).value();
  EXPECT_EQ((std::array{x0, y0, yx, xy, xx, yy}), (std::array{500000.0, 6100000.0, 0.1, 0.2, 2.5, -2.5}));

  for (const char* text : {"1\n0\n0\n1\n5\n", "1\n0\n0\nnone\n5\n6\n"}) {
    WriteWholeFile(name.GetText(), text);
    EXPECT_FALSE(map.ReadWorldFile(&name));
    EXPECT_EQ(ErrorOf(map), "10003 Bad data in world file");
  }
}

}  // namespace
}  // namespace pelorus::test
