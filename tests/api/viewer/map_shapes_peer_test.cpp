// Shapefiles on the map, against GDAL's rasterisation and PROJ.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "support/map_library_writer.h"
#include "support/map_shapes.h"
#include "support/natural_earth.h"
#include "support/peers/proj.h"

namespace pelorus::test {
namespace {

using std::filesystem::path;

// Compares shapefiles drawn by the viewer with pictures or coordinates worked out by the GDAL
// programs and PROJ. A test opens a file in a viewer of 800 by 600, takes its picture, has the
// same land selected, projected and rasterised for the same extent, and scores how far the two
// agree. Turned views go through Frame, which turns the viewer's own placing of positions into a
// transformation that PROJ can apply. Further tests cover national grids, a raster map on the
// British grid and a projection that the library does not know.
constexpr int32_t kWidth = 800, kHeight = 600;
// Which rings are holes, GDAL can tell by their direction.
constexpr char kQuickRings[] = "--config OGR_ORGANIZE_POLYGONS ONLY_CCW";

// Joins the words with blanks into one shell command and throws if it does not end with 0. A path
// is streamed in quotes and stays one argument, while a plain string is passed as it is and may
// hold several.
template <class... Words>
void RunProgram(const Words&... words) {
  std::ostringstream command;
  // Seventeen digits bring a double back exactly. The usual six would move the bounds, so that the
  // two pictures no longer showed the same extent.
  command.precision(17);
  ((command << words << ' '), ...);
  if (std::system(command.str().c_str()) != 0) throw std::runtime_error{command.str() + "failed"};
}

// Black on white. The corners are the outer ones of the picture.
Picture RasterizeWithGdal(const path& shp, Vertex low, Vertex high) {
  const ScratchFolder folder;
  // The output is one raw byte for each pixel, 1 where a shape was burnt and 0 elsewhere, in rows
  // from the top, so the file can be read without a decoder. The extent is given as west, south,
  // east, north.
  RunProgram("gdal_rasterize", kQuickRings, "-q -of ENVI -ot Byte -init 0 -burn 1 -ts", kWidth, kHeight, "-te", low.x,
             low.y, high.x, high.y, shp, folder / "raster");
  Picture picture{kWidth, kHeight, {}};
  for (const char burnt : ReadWholeFile(folder / "raster")) picture.pixels.push_back(burnt ? kBlack : kWhite);
  return picture;
}

// Intersection over union of our blue and the peer's black, leaving out the pixels of our outline.
double FillAgreement(const Picture& ours, const Picture& peer) {
  double both = 0, either = 0;
  for (size_t i = 0; i < ours.pixels.size(); ++i) {
    // The outline straddles the edge of the fill and hides what lies below it, so these pixels
    // count for neither side.
    if (ours.pixels[i] == kBlack) continue;
    // With 995 pixels filled in both pictures and 1000 in at least one, the result is 0.995.
    // Reading the peer with at() throws if its picture is the smaller one.
    both += ours.pixels[i] == kBlue && peer.pixels.at(i) == kBlack;
    either += ours.pixels[i] == kBlue || peer.pixels.at(i) == kBlack;
  }
  // Two pictures without any fill give 0 / 0, which is not a number and fails the comparison
  // instead of passing as agreement.
  return both / either;
}

// Looks at the pixel and its neighbours, cut off at the border: at column 0 only columns 0 and 1
// are read.
bool HasNear(const Picture& picture, int32_t x, int32_t y, uint32_t color) {
  for (int32_t row = std::max(y - 1, 0); row <= std::min(y + 1, picture.height - 1); ++row) {
    for (int32_t column = std::max(x - 1, 0); column <= std::min(x + 1, picture.width - 1); ++column) {
      if (picture.At(column, row) == color) return true;
    }
  }
  return false;
}

// The share of the first picture's black pixels that lie within a pixel of one of the second's.
double ShareNear(const Picture& a, const Picture& b) {
  // The share is one-sided, so callers ask both ways. Ours against the peer finds lines that
  // should not be there, the peer against ours finds lines that are missing.
  double near = 0;
  for (int32_t y = 0; y < kHeight; ++y) {
    for (int32_t x = 0; x < kWidth; ++x) near += a.At(x, y) == kBlack && HasNear(b, x, y, kBlack);
  }
  return near / static_cast<double>(a.Count(kBlack));
}

class LandAgainstGdal : public testing::TestWithParam<WorldView> {};

TEST_P(LandAgainstGdal, FillAndOutlineAgree) {
  const ScratchFolder folder;
  const path land = CopyNaturalEarth("10m_land", folder);
  const ViewerInWindow viewer{kWidth, kHeight};
  AddShapeFile(viewer, OpenShapeFile(land));
  LookAt(viewer, GetParam());
  const Picture ours = viewer.Show();

  // Window rows grow downward, so the lower left corner is at row kHeight and the upper right one
  // at row 0. These are the outer edges of the picture, as the rasteriser expects.
  const Vertex low = DegreesAt(viewer, 0, kHeight), high = DegreesAt(viewer, kWidth, 0);
  const path seen = folder / "seen.shp";  // GDAL takes its time over each record, in view or not.
  // The box selects whole records and does not cut them, so no false coast appears along the
  // window's edge.
  RunProgram("ogr2ogr", kQuickRings, "-spat", low.x, low.y, high.x, high.y, seen, land);
  // Turned into lines, the rings are burnt as outlines instead of filled areas, which gives a
  // coast to hold against our black pixels.
  RunProgram("ogr2ogr", kQuickRings, "-nlt MULTILINESTRING", folder / "coast.shp", seen);
  const Picture coast = RasterizeWithGdal(folder / "coast.shp", low, high);
  EXPECT_GE(FillAgreement(ours, RasterizeWithGdal(seen, low, high)), 0.995) << ours.Keep(GetParam().name);
  EXPECT_GE(ShareNear(ours, coast), 0.95);
  EXPECT_GE(ShareNear(coast, ours), 0.95);
}

// Runs the test once for each view and names it after the view, so the names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(MapShapePeers, LandAgainstGdal, testing::ValuesIn(kWorldViews),
                         [](const auto& view) { return view.param.name; });

// Window pixels as an affine function of longitude and latitude: x = x0 + x_lon lon + x_lat lat, and so for y.
struct Frame {
  // The order matters, since FrameOf fills the struct by position. An upright view with 10 pixels
  // to a degree has x_lon = 10, y_lat = -10, and 0 for x_lat and y_lon.
  double x0, x_lon, x_lat, y0, y_lon, y_lat;

  // The longitude and latitude at a window pixel.
  Vertex Inverse(double x, double y) const {
    // Solves the two equations by Cramer's rule. With x0 = 400, y0 = 300, x_lon = 10 and y_lat =
    // -10, the pixel (410, 290) has det = -100, dx = 10 and dy = -10, which gives longitude 1 and
    // latitude 1.
    const double det = x_lon * y_lat - x_lat * y_lon, dx = x - x0, dy = y - y0;
    return {(dx * y_lat - dy * x_lat) / det, (dy * x_lon - dx * y_lon) / det};
  }
  // The same for PROJ, into a plane whose y grows upward.
  std::string Pipeline() const {
    std::ostringstream text;
    text.precision(17);
    // All three coefficients of y change sign, so window row 600 becomes -600 and up stays up. The
    // single quotes keep the pipeline one argument for the shell.
    text << "'+proj=affine +xoff=" << x0 << " +s11=" << x_lon << " +s12=" << x_lat << " +yoff=" << -y0
         << " +s21=" << -y_lon << " +s22=" << -y_lat << "'";
    return text.str();
  }
};

// A view of geographic data is affine, so three points tell all of it.
Frame FrameOf(const ViewerInWindow& viewer, double longitude, double latitude) {
  // The differences to the points one degree east and one degree north are the slopes. The
  // latitude must therefore stay at least a degree below the pole.
  const auto [x, y] = viewer.InWindow(PositionAt(latitude, longitude));
  const auto [east_x, east_y] = viewer.InWindow(PositionAt(latitude, longitude + 1));
  const auto [north_x, north_y] = viewer.InWindow(PositionAt(latitude + 1, longitude));
  const double x_lon = east_x - x, x_lat = north_x - x, y_lon = east_y - y, y_lat = north_y - y;
  // Goes back from the known point to longitude 0 and latitude 0: a point at x = 400 and longitude
  // 10, with 20 pixels to a degree and no turn, gives x0 = 200.
  return {x - x_lon * longitude - x_lat * latitude, x_lon, x_lat,
          y - y_lon * longitude - y_lat * latitude, y_lon, y_lat};
}

// GDAL's rasterisation of the land in the window, however the view is turned.
Picture LandInFrame(const path& land, const Frame& frame, const ScratchFolder& folder) {
  Vertex low{HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL};
  // In a turned window the extremes can lie at any corner, so all four go into the box of degrees
  // that selects the land.
  for (const auto& [x, y] : {std::pair{0, 0}, {kWidth, 0}, {0, kHeight}, {kWidth, kHeight}}) {
    const Vertex corner = frame.Inverse(x, y);
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  const path seen = folder / "seen.shp", pixels = folder / "pixels.shp";
  RunProgram("ogr2ogr", kQuickRings, "-spat", low.x, low.y, high.x, high.y, seen, land);
  // The frame's pipeline replaces the usual way between the two named systems, so the resulting
  // coordinates are window pixels and not metres.
  RunProgram("ogr2ogr", kQuickRings, "-s_srs '+proj=longlat +datum=WGS84' -t_srs '+proj=eqc +datum=WGS84' -ct",
             frame.Pipeline(), pixels, seen);
  // Since the pipeline negates y, the window's rows 0 to 600 lie between 0 and -600.
  return RasterizeWithGdal(pixels, {0, -kHeight}, {kWidth, 0});
}

// A square of an even size at a position covers one pixel more, and has its middle pixel where the viewer says that the
// position lies.
void ExpectSquaresWhereThePositionsLie(const ViewerInWindow& viewer, const Vertices& places) {
  std::vector<Owned<PelorusRectangle>> squares;
  for (const Vertex& place : places) squares.push_back(AddSquare(viewer, PositionAt(place.y, place.x), 4, kRed));
  const Picture picture = viewer.Show();
  for (size_t i = 0; i < places.size(); ++i) {
    const auto [x, y] = viewer.InWindow(PositionAt(places[i].y, places[i].x));
    // One picture serves all squares. For each of them the others are wiped from a copy, so that
    // the box around red holds a single square.
    Picture one = picture;
    for (size_t other = 0; other < places.size(); ++other) {
      if (other == i) continue;
      const auto [ox, oy] = viewer.InWindow(PositionAt(places[other].y, places[other].x));
      const auto near = [](double at) { return static_cast<int32_t>(std::floor(at)); };
      // Wipes 17 by 17 pixels, well over the 5 by 5 of a square. The places must lie further apart
      // than that, or the square being measured would lose pixels too.
      for (int32_t row = near(oy) - 8; row <= near(oy) + 8; ++row) {
        for (int32_t column = near(ox) - 8; column <= near(ox) + 8; ++column) {
          if (column >= 0 && row >= 0 && column < kWidth && row < kHeight) one.pixels[row * kWidth + column] = kWhite;
        }
      }
    }
    const RECT box = one.BoxOf(kRed);
    EXPECT_EQ(box.right - box.left, 5) << places[i].x;
    // The right and bottom of the box are exclusive. A box from 98 to 103 has its middle at 100.5,
    // the centre of pixel 100, so any x from 100 to 101 passes.
    EXPECT_NEAR((box.left + box.right) / 2.0, x, 0.5) << places[i].x << ' ' << places[i].y;
    EXPECT_NEAR((box.top + box.bottom) / 2.0, y, 0.5) << places[i].x << ' ' << places[i].y;
  }
}

// Turned views, and views north-west of the map's pixel origin, have negative view pixels.
TEST(MapShapePeers, TurnedViewsAndViewsBeforeTheOriginAgreeWithGdal) {
  const ScratchFolder folder;
  const path land = CopyNaturalEarth("10m_land", folder);
  const WorldView& continent = kWorldViews[1];
  const Vertices places = {{continent.longitude, continent.latitude}, {-3.3, 40.1}, {28.7, 61.9}};
  for (const double degrees : {30.0, -30.0}) {
    const ViewerInWindow viewer{kWidth, kHeight};
    AddShapeFile(viewer, OpenShapeFile(land));
    LookAt(viewer, continent);
    Set(Viewer_SetRotation, viewer, degrees);
    const Picture ours = viewer.Show();
    // The frame is taken from the viewer itself, so this shows that the land lies where the viewer
    // says its positions are.
    const Picture peer = LandInFrame(land, FrameOf(viewer, continent.longitude, continent.latitude), folder);
    EXPECT_GE(FillAgreement(ours, peer), 0.995)
        << ours.Keep(degrees > 0 ? "turned_left" : "turned_right") << peer.Keep("peer");
    ExpectSquaresWhereThePositionsLie(viewer, places);
  }

  // The blank map's pixel (0, 0) lies at 60 degrees east, 10 north: south-east of the whole view.
  const ViewerInWindow viewer{kWidth, kHeight};
  const Owned map{Viewer_ActiveMapData(viewer, u"grid"), Map_Delete};
  // Sixty degrees over 800 pixels and 45 over 600 both make 0.075 degrees a pixel, so the map is
  // not stretched.
  Map_SetScale(map, PositionAt(10, 60), PointAt(0, 0), PositionAt(10, 120), PointAt(kWidth, 0), PositionAt(-35, 120),
               PointAt(kWidth, kHeight));
  AddShapeFile(viewer, OpenOnWgs84(land));
  Viewer_SetPosition(viewer, PositionAt(continent.latitude, continent.longitude));
  const Picture ours = viewer.Show();
  // Left and top plus the size are still negative, so the whole view lies before the map's pixel
  // (0, 0) on both axes.
  EXPECT_LT(Viewer_GetLeft(viewer) + kWidth, 0);
  EXPECT_LT(Viewer_GetTop(viewer) + kHeight, 0);
  const Picture peer = LandInFrame(land, FrameOf(viewer, continent.longitude, continent.latitude), folder);
  EXPECT_GE(FillAgreement(ours, peer), 0.995) << ours.Keep("before_origin");
  ExpectSquaresWhereThePositionsLie(viewer, places);
}

// Continents reach far beyond where a grid makes sense, and must not spoil the part in view.
TEST(MapShapePeers, TheWorldOnANationalGridAgreesWithGdal) {
  struct Case {
    int grid, zone, epsg;
    double west, north, metres_per_pixel;
    const char* surroundings;
  };
  // The clip is a box of degrees around the view. The last one crosses the 180 degree meridian and
  // needs two boxes, quoted because the shell would trip over the brackets.
  const Case cases[] = {
      {PELORUS_GRID_UTM_NORTH, 32, 32632, 300'000, 6'500'000, 1000, "0 50 25 62"},
      {PELORUS_GRID_UTM_NORTH, 51, 32651, 0, 4'600'000, 1500, "110 28 140 45"},
      {PELORUS_GRID_UTM_NORTH, 18, 32618, 300'000, 4'600'000, 500, "-82 35 -68 45"},
      {PELORUS_GRID_UTM_NORTH, 60, 32660, 400'000, 7'700'000, 800,
       "'MULTIPOLYGON(((170 62,170 72,180 72,180 62,170 62)),((-180 62,-180 72,-165 72,-165 62,-180 62)))'"}};
  const ScratchFolder folder;
  const path land = CopyNaturalEarth("50m_land", folder);
  for (const Case& c : cases) {
    const Vertex low{c.west, c.north - kHeight * c.metres_per_pixel},
        high{c.west + kWidth * c.metres_per_pixel, c.north};
    const auto at = [&](double easting, double northing) {
      auto position = NewPosition(PELORUS_DATUM_WGS84, c.grid, c.zone);
      SetEastNorth(position, easting, northing);
      return position;
    };
    const ViewerInWindow viewer{kWidth, kHeight};
    const Owned map{Viewer_ActiveMapData(viewer, u"grid"), Map_Delete};
    // Two opposite corners are enough here, because the grid's axes run along the picture's; the
    // third pair stays null.
    Map_SetScale(map, at(low.x, high.y), PointAt(0, 0), at(high.x, low.y), PointAt(kWidth, kHeight), nullptr, nullptr);
    // With no position set, the view is centred on map pixel (0, 0). Half a window of offset
    // brings that pixel to the upper left corner, so the window covers exactly low to high.
    Viewer_SetOffsetX(viewer, kWidth / 2);
    Viewer_SetOffsetY(viewer, kHeight / 2);
    const auto drawn = AddShapeFile(viewer, OpenOnWgs84(land));
    const Picture ours = viewer.Show();
    EXPECT_EQ(ErrorOf(drawn), "");

    const std::string name = "epsg" + std::to_string(c.epsg);
    const path projected = folder / (name + ".shp");
    // The land is clipped in degrees before it is projected, since the peer too could make nothing
    // useful of coordinates far from the zone.
    RunProgram("ogr2ogr -clipsrc", c.surroundings, "-t_srs", "EPSG:" + std::to_string(c.epsg), projected, land);
    EXPECT_GE(FillAgreement(ours, RasterizeWithGdal(projected, low, high)), 0.995) << ours.Keep(name);
  }
}

TEST(MapShapePeers, PointsLinesAndPolygonsLieOnARasterMapWhereProjPutsThem) {
  constexpr double kWest = 400'000, kNorth = 300'000, kMetresPerPixel = 10;
  constexpr uint32_t kPaper = 0xe0d0b0;
  const ScratchFolder folder;
  // The affine gives easting and northing at the corner and then the steps in metres. The last
  // step is negative because rows run south.
  const MapEntry british{.grid = PELORUS_GRID_BRITISH,
                         .affine = {kWest, kNorth, kMetresPerPixel, 0, 0, -kMetresPerPixel},
                         .picture = SolidPicture(kWidth, kHeight, kPaper)};
  const ViewerInWindow viewer{kWidth, kHeight};
  viewer.Open(MapLibraryWriter{}.AddMap(british).Save(folder / "maps.lib"));
  Viewer_SetOffsetX(viewer, kWidth / 2);
  Viewer_SetOffsetY(viewer, kHeight / 2);

  // The files are on WGS 84, and their nodes in the middles of these pixels.
  const Proj to_grid{
      "+proj=pipeline +step +proj=cart +ellps=WGS84 +step +inv +proj=helmert +x=375 +y=-111 +z=431"
      " +step +inv +proj=cart +ellps=airy"
      " +step +proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy"};
  // Half a pixel leads to the middle: node(50, 60) has easting 400,000 + 505 and northing 300,000
  // - 605, which PROJ turns back into WGS 84.
  const auto node = [&](int32_t x, int32_t y) {
    const Xyz at = to_grid.Inverse({kWest + (x + 0.5) * kMetresPerPixel, kNorth - (y + 0.5) * kMetresPerPixel});
    return Vertex{at.x, at.y};
  };
  const auto add = [&](const std::string& name, int32_t type, const Vertices& nodes) {
    WriteShapefile(folder / (name + ".shp"), type, {{nodes}});
    return AddShapeFile(viewer, OpenOnWgs84(folder / (name + ".shp")));
  };
  add("point", PELORUS_SHAPE_POINT, {node(50, 60)});
  // Each file has an outline colour of its own, so its edges can be measured in the one picture
  // that shows all three.
  MapShapeFile_SetBorder(add("line", PELORUS_SHAPE_POLYLINE, {node(100, 500), node(700, 100), node(600, 400)}),
                         PenOf(kRed));
  const auto field =
      add("field", PELORUS_SHAPE_POLYGON, {node(200, 100), node(300, 120), node(250, 200), node(200, 100)});
  MapShapeFile_SetBorder(field, PenOf(kGreen));

  const Picture picture = viewer.Show();
  // A point covers two by two pixels, with its own pixel at the upper left.
  EXPECT_EQ(EdgesOf(picture, kBlack), (Edges{50, 60, 51, 61}));
  EXPECT_EQ(EdgesOf(picture, kRed), (Edges{100, 100, 700, 500}));
  EXPECT_EQ(EdgesOf(picture, kGreen), (Edges{200, 100, 300, 200}));
  EXPECT_EQ(picture.At(250, 140), kBlue);
  // This pixel is inside the polygon's box but left of its slanting side, so the paper must show
  // through.
  EXPECT_EQ(picture.At(210, 190), kPaper);
}

TEST(MapShapePeers, AFileInAProjectionThatTheLibraryLacksDrawsOnABlankMap) {
  constexpr int kEqualAreaEurope = 3035;
  const ScratchFolder folder;
  WriteShapefile(folder / "f.shp", PELORUS_SHAPE_POLYGON, {{RectangleRing(4e6, 3e6, 4.1e6, 3.2e6)}});
  WriteWholeFile(folder / "f.prj", EsriWkt(kEqualAreaEurope));
  const ViewerInWindow viewer{200, 200};
  const auto drawn = AddShapeFile(viewer, OpenShapeFile(folder / "f.shp"));
  EXPECT_EQ(ErrorOf(viewer), "");
  const Picture picture = viewer.Show();
  EXPECT_EQ(ErrorOf(drawn), "");
  // The 200 km of height fill the window at 1 km a pixel, which leaves 99 by 199 pixels of fill
  // inside the outline. The tolerance allows for about one row and one column, 99 + 199 = 298.
  EXPECT_NEAR(picture.Count(kBlue), 99 * 199, 300) << picture.Keep("unknown_projection");
}

}  // namespace
}  // namespace pelorus::test
