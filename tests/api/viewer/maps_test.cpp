// Libraries, maps and the view, as an application meets them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/map_pictures.h"
#include "support/scratch.h"
#include "support/viewer.h"

namespace pelorus::test {
namespace {

// Writes small map libraries to a scratch folder, opens them in a viewer and checks the pictures,
// the view's settings and the errors that an application would get. Most tests save a library,
// open or merge it, place the view and compare the next picture with the source pixels or with
// counts of a colour. The view belongs to the viewer and not to a map, so it outlasts a change of
// the active map, while closing resets it. The last test leaves the fixture and checks which host
// window a viewer paints into.
constexpr int32_t kWidth = 96, kHeight = 64;
constexpr double kDegree = std::numbers::pi / 180;

// Calibrated like the plain map, so that AtPixel serves.
MapEntry MapOf(const char* name, SourcePicture picture) {
  // Pixel (0, 0) lies at 10 degrees east and 50 north, with 100 pixels to a degree. The affine is
  // in radians, hence the factor on every term.
  return {.name = name,
          .datum = PELORUS_DATUM_WGS84,
          .affine = {10 * kDegree, 50 * kDegree, kDegree / 100, 0, 0, -kDegree / 100},
          .tile_width = 32,
          .tile_height = 16,
          .picture = std::move(picture)};
}

double Read(double* (*getter)(PelorusViewer*, double*), PelorusViewer* viewer) {
  // Starts as not a number, so a getter that writes nothing fails the comparison instead of
  // returning a plausible value.
  double value = NAN;
  return *getter(viewer, &value);
}

class Maps : public ::testing::Test {
 protected:
  std::u16string Save(const MapLibraryWriter& writer) {
    // Every save gets a new number, so a library that the viewer still has open is not written
    // over.
    return writer.Save(folder_ / (std::to_string(++files_) + ".lib")).u16string();
  }
  void Open(const MapLibraryWriter& writer, const char16_t* key = nullptr) { viewer_.Open(Save(writer), key); }
  // This is more than a query: the named map becomes the active one, and a name that is not known
  // creates a new map. The reserved names _active and _main pick a map that is there.
  std::string Activate(const char16_t* name) {
    const Owned map{Viewer_ActiveMapData(viewer_, name), Map_Delete};
    return map.get() ? Get(Map_GetName, map) : "(none)";
  }
  std::string Error() { return ErrorOf(Viewer_GetErrHandle(viewer_)); }

  // Declared before the viewer and so destroyed after it, which keeps the folder in place while
  // the viewer may still have a library open.
  ScratchFolder folder_;
  int files_ = 0;
  ViewerInWindow viewer_{kWidth, kHeight};
};

TEST_F(Maps, AtZoomOneTheWindowShowsTheSourcePixels) {
  for (const int depth : {1, 4, 8, 16, 24, 32}) {
    const MapEntry map = MapOf("noise", NoisePicture(300, 200, depth));
    // The remainder runs through 1, 1, 2, 1, 0, 2 for the six depths, so each of the three types
    // is read at least once.
    Open(MapLibraryWriter{}.Encipher(depth % 3, "secret").AddMap(map), u"secret");
    ASSERT_EQ(Error(), "") << depth;
    const Owned centre = AtPixel(150, 100);
    Viewer_SetPosition(viewer_, centre);
    // The window's middle (48, 32) shows source pixel (150, 100), so a source pixel appears in the
    // window moved by 48 - 150 and 32 - 100.
    EXPECT_EQ(CountWrongPixels(viewer_.Show(), map.picture, 48 - 150, 32 - 100), 0) << depth;

    // What an object has covered comes back when it has gone.
    const Owned square = AddSquare(viewer_, AtPixel(140, 95), 40, kRed);
    // A square of size 40 covers 41 pixels each way, and exactly those may differ from the source.
    EXPECT_EQ(CountWrongPixels(viewer_.Show(), map.picture, 48 - 150, 32 - 100), 41 * 41) << depth;
    // Without a position the square is no longer drawn, though its handle lives on.
    Rectangle_SetPosition(square, nullptr);
    EXPECT_EQ(CountWrongPixels(viewer_.Show(), map.picture, 48 - 150, 32 - 100), 0) << depth;

    // The view follows its centre, and may hang over the picture's edge.
    MoveToPixel(centre, 20, 190);
    // The offsets add to the moved centre: 20 + 7 = 27 and 190 - 3 = 187. The window then begins
    // at column -21 and ends at row 219, beyond the picture on two sides.
    Viewer_SetOffsetX(viewer_, 7);
    Viewer_SetOffsetY(viewer_, -3);
    EXPECT_EQ(CountWrongPixels(viewer_.Show(), map.picture, 48 - 27, 32 - 187), 0) << depth;
    EXPECT_EQ(Viewer_GetLeft(viewer_), 27 - 48);
    EXPECT_EQ(Viewer_GetTop(viewer_), 187 - 32);
  }
}

TEST_F(Maps, ZoomedAndTurnedViewsAverageThePictureAndKeepObjectsInPlace) {
  const MapEntry map = MapOf("smooth", SmoothPicture(384, 384));
  Open(MapLibraryWriter{}.AddMap(map));
  Viewer_SetPosition(viewer_, AtPixel(192, 192));
  const Owned mark = AtPixel(194, 189);
  const Owned square = AddSquare(viewer_, mark, 2, kRed);
  // Includes more than a full turn either way: 377 degrees looks like 17, and -810 like -90.
  for (const auto& [zoom, degrees] :
       {std::pair{0.5, 0.0}, {0.5, 112.5}, {1.0, 180.0}, {2.0, -67.5}, {3.3, 377.0}, {6.0, -810.0}}) {
    Set(Viewer_SetZoom, viewer_, zoom);
    Set(Viewer_SetRotation, viewer_, degrees);
    const Picture shown = viewer_.Show();
    const POINT corner{Viewer_GetLeft(viewer_), Viewer_GetTop(viewer_)};
    const double angle = degrees * kDegree;
    EXPECT_LT(LeastMeanError(shown, map.picture, corner, zoom, angle), 3) << zoom << ' ' << degrees;

    const RECT box = shown.BoxOf(kRed);
    // The mark is 2 pixels right of the centre and 3 above it. At zoom 1 and 180 degrees that
    // becomes 2 left and 3 below, so left + 1 is 46 and top + 1 is 35. The 1 leads from the box's
    // edge to the middle of a square 3 pixels wide, which does not grow with the zoom.
    EXPECT_NEAR(box.left + 1, kWidth / 2 + zoom * (2 * std::cos(angle) - 3 * std::sin(angle)), 1) << degrees;
    EXPECT_NEAR(box.top + 1, kHeight / 2 + zoom * (-3 * std::cos(angle) - 2 * std::sin(angle)), 1) << degrees;
  }
}

TEST_F(Maps, ALibraryWithoutMapsOpensAndLendsItsIcons) {
  const IconEntry flag{.name = "flag", .picture = SolidPicture(5, 3, kRed), .description = "A flag", .offset_x = 2};
  Open(MapLibraryWriter{}.AddIcon(flag));
  EXPECT_EQ(Error(), "");
  EXPECT_EQ(Activate(u"_active"), "(none)");
  EXPECT_EQ(Error(), "10015 No maps loaded or created");

  const Owned library{Viewer_GetMapLib(viewer_), MapLib_Delete};
  EXPECT_EQ(ErrorOf(library), "");
  EXPECT_EQ(MapLib_GetIconCount(library), 1);
  // Indexes in a library count from 1.
  const Owned data{MapLib_GetIconByIndex(library, 1), IconData_Delete};
  EXPECT_EQ(Get(IconData_GetDescription, data), "A flag");
  // The change to the library's icon data reaches icons made from it afterwards, as the last check
  // on the top edge shows.
  IconData_SetOffsetY(data, -4);
  EXPECT_EQ(Viewer_NewIcon(viewer_, u"flog"), nullptr);
  EXPECT_EQ(Error(), "10003 Icon not found");

  // The map that comes later is handed to the icon that is there already.
  const Owned icon{Viewer_NewIcon(viewer_, u"FLAG"), Icon_Delete};
  // The icon was made before there was a map, from a name in other letter case, and must still
  // appear once this map is merged in.
  Viewer_Merge(viewer_, Save(MapLibraryWriter{}.AddMap(MapOf("sea", SolidPicture(200, 200, kBlue)))).c_str(), nullptr);
  Viewer_SetPosition(viewer_, AtPixel(48, 32));
  Icon_SetPosition(icon, AtPixel(20, 30));
  const Picture shown = viewer_.Show();
  EXPECT_EQ(shown.Count(kRed), 15);
  EXPECT_EQ(shown.Count(kBlue), kWidth * kHeight - 15);
  // The icon of 5 by 3 is centred on its position and then moved by its offsets: 20 - 2 + 2 = 20
  // across and 30 - 1 - 4 = 25 down.
  EXPECT_EQ(shown.BoxOf(kRed).left, 20);
  EXPECT_EQ(shown.BoxOf(kRed).top, 25);
}

TEST_F(Maps, DamageIsReportedThroughTheViewer) {
  const MapEntry sea = MapOf("sea", SolidPicture(400, 400, kBlue));
  Open(MapLibraryWriter{}.Encipher(2, "right").AddMap(sea), u"wrong");
  EXPECT_EQ(Error(), "10013 Unknown file format");
  // An open that fails leaves no half-loaded map behind.
  EXPECT_EQ(Activate(u"_active"), "(none)");
  // A key wrong in one letter garbles one record or another; every one of them is reported alike.
  MapEntry named = sea;
  named.metadata = {{"name", "The open sea"}, {"author", "Nobody"}};
  const IconEntry buoy{.name = "buoy", .picture = SolidPicture(4, 4, kRed), .metadata = {{"colour", "red"}}};
  for (const int type : {1, 2}) {
    // Saved once for each type; the loops below only change the key with which it is opened.
    const std::filesystem::path library = Save(MapLibraryWriter{}.Encipher(type, "sesame").AddIcon(buoy).AddMap(named));
    for (size_t at = 0; at < 6; ++at) {
      for (const char16_t letter : {u'a', u'x', u'S', u'0'}) {
        std::u16string key = u"sesame";
        // Putting the letter that is already there would leave the right key. This happens once,
        // for the a at index 3, so 23 wrong keys remain.
        if (key[at] == letter) continue;
        key[at] = letter;
        viewer_.Open(library, key.c_str());
        EXPECT_EQ(Error(), "10013 Unknown file format") << type << ' ' << Narrow(key);
      }
    }
  }
  viewer_.Open(folder_ / "missing.lib");
  // A file that is not there has its own error number, distinct from the 10013 for one that cannot
  // be read.
  EXPECT_EQ(Error_ErrNum(viewer_), 2);

  const IconEntry flag{.name = "flag", .picture = SolidPicture(8, 8, kRed)};
  // The header promises 8 by 8 pixels but the data unpacks to three bytes. The icon is still
  // created, and the damage shows only as an error.
  Open(MapLibraryWriter{}
           .AddChunk("ICOH", IconRecord(flag))
           .AddPictureHeader(flag.picture)
           .AddChunk("PICD", Deflate("few")));
  const Owned icon{Viewer_NewIcon(viewer_, u"flag"), Icon_Delete};
  EXPECT_NE(icon.get(), nullptr);
  EXPECT_EQ(Error(), "10013 Unknown file format");

  // Only the bottom half of the tiles is there. A view of the rest fails, and leaves the last picture.
  MapLibraryWriter half;
  half.AddChunk("MAPH", MapRecord(sea)).AddPictureHeader(sea.picture);
  // A map of 400 by 400 needs 13 columns and 25 rows of tiles. Twelve rows are 192 pixels, so the
  // view around row 330 is covered and the one around row 50 is not. The sea has one colour, so
  // the same tile serves everywhere.
  for (int tile = 0; tile < 13 * 12; ++tile) half.AddChunk("PICD", Deflate(TilePixels(sea, 0, 1)));
  Open(half);
  Viewer_SetPosition(viewer_, AtPixel(100, 330));
  const Picture good = viewer_.Show();
  EXPECT_EQ(good.Count(kBlue), kWidth * kHeight);
  Viewer_SetPosition(viewer_, AtPixel(100, 50));
  viewer_.Update();
  EXPECT_EQ(Error(), "10013 Unknown file format");
  // Paint is used here without a new picture having been made, so it must return the last good one
  // unchanged.
  EXPECT_EQ(viewer_.Paint(), good);
}

TEST_F(Maps, WhicheverMapIsActiveShowsTheRequestedView) {
  MapEntry land = MapOf("land", SolidPicture(400, 400, kGreen));
  // One degree further west moves every place 100 pixels to the right on this map, so the same
  // view needs other pixels of it.
  land.affine[0] = 9 * kDegree;
  Open(MapLibraryWriter{}.AddMap(MapOf("sea", SolidPicture(400, 400, kBlue))));
  Viewer_Merge(viewer_, Save(MapLibraryWriter{}.AddMap(land)).c_str(), nullptr);
  // Merging adds the land but leaves the first map active. The reserved names, like the maps' own,
  // are found in any letter case.
  EXPECT_EQ(Activate(u"_ACTIVE"), "sea");
  Viewer_SetPosition(viewer_, AtPixel(100, 100));
  Set(Viewer_SetZoom, viewer_, 2);
  const Owned square = AddSquare(viewer_, AtPixel(110, 100), 4, kRed);
  const Picture at_sea = viewer_.Show();

  EXPECT_EQ(Activate(u"Land"), "land");
  const Picture on_land = viewer_.Show();
  EXPECT_EQ(on_land.Count(kGreen), kWidth * kHeight - 25);
  // The square lies 10 map pixels right of the centre, which zoom 2 makes 20, and its left edge is
  // 2 further left: 66. The place in degrees counts, not the pixel on either map.
  EXPECT_NEAR(on_land.BoxOf(kRed).left, 48 + 20 - 2, 1);
  EXPECT_EQ(Activate(u"_main"), "sea");
  EXPECT_EQ(viewer_.Show(), at_sea);

  // A null name reports an error but still returns the map that was active.
  EXPECT_EQ(Activate(nullptr), "sea");
  EXPECT_EQ(Error(), "10003 Name may not be NULL");
  EXPECT_EQ(Activate(u"new"), "new");
  const Owned library{Viewer_GetMapLib(viewer_), MapLib_Delete};
  // The map just created counts as well, next to sea and land.
  EXPECT_EQ(MapLib_GetMapCount(library), 3);
  const Owned second{MapLib_GetMapByIndex(library, 2), Map_Delete};
  EXPECT_EQ(Point_GetX(Owned{Map_GetSize(second), Point_Delete}), 400);
  EXPECT_EQ(Position_GetDatum(Map_GetDatumGridTemplate(second)), PELORUS_DATUM_WGS84);
  EXPECT_TRUE(MapLib_RemoveMap(library, second));
  EXPECT_EQ(MapLib_GetMapByName(library, u"land"), nullptr);
}

TEST_F(Maps, ClosingResetsTheViewAndKeepsThePicture) {
  const MapEntry map = MapOf("noise", NoisePicture(100, 100));
  const std::u16string file = Save(MapLibraryWriter{}.AddMap(map));
  viewer_.Open(file);
  Viewer_SetPosition(viewer_, AtPixel(60, 60));
  Viewer_SetOffsetX(viewer_, 9);
  Set(Viewer_SetRotation, viewer_, 20);
  const Picture before = viewer_.Show();
  // Set after the last picture and never shown, so it must not leak into the picture that remains
  // after closing.
  Set(Viewer_SetZoom, viewer_, 3);

  Viewer_Close(viewer_);
  EXPECT_EQ(viewer_.Show(), before);
  EXPECT_EQ(Viewer_GetPosition(viewer_), nullptr);
  EXPECT_EQ(Read(Viewer_GetZoom, viewer_), 1);
  EXPECT_EQ(Read(Viewer_GetRotation, viewer_), 0);
  EXPECT_EQ(Viewer_GetOffsetX(viewer_), 0);
  Viewer_Merge(viewer_, file.c_str(), nullptr);
  // With the position gone, the view is centred on map pixel (0, 0), which lands in the window's
  // middle at (48, 32).
  EXPECT_EQ(CountWrongPixels(viewer_.Show(), map.picture, 48, 32), 0);
}

TEST_F(Maps, WithoutALibraryCallsFailClearly) {
  EXPECT_EQ(Viewer_GetLayers(viewer_), nullptr);
  EXPECT_EQ(Error(), "10032 Layers are not available before the Map has been scaled.");
  EXPECT_EQ(Viewer_ActiveLayer(viewer_, u"a"), nullptr);
  EXPECT_EQ(Error(), "10031 Map must be scaled before assigning a layer.");
  EXPECT_EQ(Viewer_Point2Position(viewer_, PointAt(0, 0)), nullptr);
  EXPECT_EQ(Error(), "10031 Map must be scaled before using Point2Position.");
  Viewer_ZoomByBoundingBoxPosition(viewer_, AtPixel(0, 0), AtPixel(9, 9));
  // The message names Position2Point although another function was called, since the box is
  // converted through it.
  EXPECT_EQ(Error(), "10031 Map must be scaled before using Position2Point.");
  Viewer_SetBackground(viewer_, OpaqueBrush(kRed));
  EXPECT_EQ(Error(), "10031 Map must be scaled before setting a background.");
  EXPECT_EQ(Viewer_NewLine(viewer_), nullptr);
  EXPECT_EQ(Viewer_NewIcon(viewer_, u"flag"), nullptr);
  // New objects are refused with null alone; no error is set for them.
  EXPECT_EQ(Error(), "");
  EXPECT_EQ(viewer_.Show().At(0, 0), kBlack);
  EXPECT_EQ(viewer_.Show().At(1, kHeight - 2), kWhite);

  Set(Viewer_SetZoom, viewer_, 2);
  // Asking an empty viewer for its library puts the zoom back to 1, even if the handle is released
  // at once.
  MapLib_Delete(Viewer_GetMapLib(viewer_));
  EXPECT_EQ(Read(Viewer_GetZoom, viewer_), 1);
}

TEST_F(Maps, ExtremeViewsAreRefusedOrShowTheBackground) {
  Open(MapLibraryWriter{}.AddMap(MapOf("sea", SolidPicture(64, 64, kBlue))));
  // The bounds are those of a float: 1e39 is too large for one and 1e-60 becomes 0, while 3e38 and
  // 1e-38 are accepted below.
  for (const double zoom : {0.0, -1.0, 1e-60, 1e39, HUGE_VAL, std::nan("")}) {
    Set(Viewer_SetZoom, viewer_, zoom);
    EXPECT_EQ(Error(), "10004 Zoom value must be larger than zero.") << zoom;
  }
  Set(Viewer_SetRotation, viewer_, HUGE_VAL);
  EXPECT_EQ(Error(), "10003 Invalid parameter!");
  // A refused value leaves the old one in force.
  EXPECT_EQ(Read(Viewer_GetZoom, viewer_), 1);
  EXPECT_EQ(Read(Viewer_GetRotation, viewer_), 0);

  const Owned background = OpaqueBrush(kRed);
  Viewer_SetBackground(viewer_, background);
  // The brush is changed after it was handed over, and the background must follow, so the counts
  // below look for green.
  SetColor(background, kGreen);
  const Owned line{Viewer_NewLine(viewer_), Line_Delete};
  Line_SetPosition1(line, PositionAt(80, -100));
  Line_SetPosition2(line, PositionAt(-80, 170));
  Viewer_SetPosition(viewer_, PositionAt(-60, -120));
  // Pushes the view far off the picture, so that only the background and perhaps the long line can
  // be seen.
  Viewer_SetOffsetX(viewer_, INT32_MAX);
  for (const auto& [zoom, degrees] : {std::pair{1.0, 0.0}, {1e7, 0.0}, {3e38, 1e300}, {1e-38, 45.0}}) {
    Set(Viewer_SetZoom, viewer_, zoom);
    Set(Viewer_SetRotation, viewer_, degrees);
    viewer_.Update();
    EXPECT_EQ(Error(), "") << zoom;
    // The window has 6144 pixels and more than 5952 must be green, which leaves fewer than two
    // rows' worth for anything else.
    EXPECT_GT(viewer_.Paint().Count(kGreen), kWidth * (kHeight - 2)) << zoom;
  }
}

TEST_F(Maps, ZoomingToABoxFitsItsTighterSide) {
  UsePlainMap(viewer_, kWidth, kHeight);
  const auto expect_view = [&](double zoom, double latitude, double longitude) {
    const Owned centre{Viewer_GetPosition(viewer_), Position_Delete};
    EXPECT_NEAR(Read(Viewer_GetZoom, viewer_), zoom, 1e-6);
    EXPECT_NEAR(Latitude(centre), latitude, 1e-6);
    EXPECT_NEAR(Longitude(centre), longitude, 1e-6);
  };
  Viewer_ZoomByBoundingBoxPoint(viewer_, PointAt(290, 120), PointAt(100, 100));
  // The window counts as 95 by 63 here. The box of 190 by 20 would allow 95 / 190 = 0.5 or 63 / 20
  // = 3.15, and the smaller wins. Its middle, pixel (195, 110), lies at 11.95 east and 48.9 north.
  // Giving the far corner first does no harm.
  expect_view(0.5, 48.9, 11.95);
  const double west = 11, east = 11.1, south = 48.79, north = 49;
  Viewer_ZoomByBoundingBoxDouble(viewer_, &west, &east, &south, &north, NewPosition());
  // The box is 10 pixels wide and 21 high, so now the height decides: 63 / 21 = 3.
  expect_view(3, 48.895, 11.05);

  // Mixed corners, a middle beyond the pole, and a missing argument all leave it so.
  Viewer_ZoomByBoundingBoxPoint(viewer_, PointAt(0, 50), PointAt(50, 0));
  EXPECT_EQ(Error(), "");
  Viewer_ZoomByBoundingBoxPoint(viewer_, PointAt(0, -90000), PointAt(50, -80000));
  EXPECT_EQ(Error(), "10003 Invalid latitude. Must be between -PI/2 and PI/2");
  Viewer_ZoomByBoundingBoxPosition(viewer_, AtPixel(0, 0), nullptr);
  EXPECT_EQ(Error(), "10003 Argument cannot be NULL.");
  Viewer_ZoomByBoundingBoxDouble(viewer_, &west, &east, &south, &north, nullptr);
  EXPECT_EQ(Error(), "10003 DatumGridTemplate cannot be NULL.");
  expect_view(3, 48.895, 11.05);
}

TEST(HostWindow, IsFoundByItsTextOrUnderThePoint) {
  HWND top = HostWindow_Create(u"Chart", 100, 100);
  const auto child = [](HWND parent, const char16_t* text, int32_t at, int32_t size) {
    return CreateWindowExW(0, u"STATIC", text, WS_CHILD | WS_VISIBLE, at, at, size, size, parent, nullptr, nullptr,
                           nullptr);
  };
  // Measured in the top window, the panel covers 20 to 80 and the chart, at 30 inside the panel,
  // 50 to 70.
  HWND panel = child(top, u"Panel", 20, 60), chart = child(panel, u"Chart", 30, 20);
  const auto paint = [](PelorusViewer* viewer, uint32_t color, int32_t at) {
    Viewer_SetSize(viewer, 10, 10);
    // The first draw comes before there is a map and the second after the update, so the viewer
    // has to cope with both.
    Viewer_OnDraw(viewer, at, at, 10, 10, nullptr);
    UsePlainMap(viewer, 10, 10);
    Viewer_SetBackground(viewer, OpaqueBrush(color));
    Viewer_Update(viewer, 10, 10);
    Viewer_OnDraw(viewer, at, at, 10, 10, nullptr);
  };

  const Owned named{Viewer_New(), CloseAndDelete};
  Viewer_SetControlName(named, u"nowhere");
  paint(named, kRed, 55);
  // A control name that matches no window means nothing is painted, not even in the chart below
  // the point at 55.
  for (HWND window : {top, panel, chart}) EXPECT_EQ(HostWindow_GetPixels(window)[0], kBlack);
  // The top window bears the same text, but the name is looked up among the windows inside it, in
  // any letter case.
  Viewer_SetControlName(named, u"CHART");
  paint(named, kRed, 0);
  EXPECT_EQ(HostWindow_GetPixels(chart)[0], kRed);

  // Without a control name the point decides, and the innermost window there is taken: 5 is only
  // in the top window, 25 in the panel, 55 in the chart. Each round uses a new viewer, which has
  // no window from before.
  for (const auto& [window, at] : {std::pair{top, 5}, {panel, 25}, {chart, 55}}) {
    paint(Owned{Viewer_New(), CloseAndDelete}, kGreen, at);
    EXPECT_EQ(HostWindow_GetPixels(window)[0], kGreen) << at;
  }
  HostWindow_Destroy(top);
  // The viewer outlives the window that it painted into, and drawing again must pass without an
  // error.
  paint(named, kBlue, 0);
  EXPECT_EQ(ErrorOf(named), "");
}

}  // namespace
}  // namespace pelorus::test
