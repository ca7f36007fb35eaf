// Shapefiles on the map, against GDAL's rasterisation and PROJ.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "support/map_library_writer.h"
#include "support/map_shapes.h"
#include "support/natural_earth.h"
#include "support/peers/proj.h"

namespace pelorus::test {
namespace {

using std::filesystem::path;

constexpr int32_t kWidth = 800, kHeight = 600;
// Which rings are holes, GDAL can tell by their direction.
constexpr char kQuickRings[] = "--config OGR_ORGANIZE_POLYGONS ONLY_CCW";

template <class... Words>
void RunProgram(const Words&... words) {
  std::ostringstream command;
  command.precision(17);
  ((command << words << ' '), ...);
  if (std::system(command.str().c_str()) != 0) throw std::runtime_error{command.str() + "failed"};
}

// Black on white. The corners are the outer ones of the picture.
Picture RasterizeWithGdal(const path& shp, Vertex low, Vertex high) {
  const ScratchFolder folder;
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
    if (ours.pixels[i] == kBlack) continue;
    both += ours.pixels[i] == kBlue && peer.pixels.at(i) == kBlack;
    either += ours.pixels[i] == kBlue || peer.pixels.at(i) == kBlack;
  }
  return both / either;
}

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

  const Vertex low = DegreesAt(viewer, 0, kHeight), high = DegreesAt(viewer, kWidth, 0);
  const path seen = folder / "seen.shp";  // GDAL takes its time over each record, in view or not.
  RunProgram("ogr2ogr", kQuickRings, "-spat", low.x, low.y, high.x, high.y, seen, land);
  RunProgram("ogr2ogr", kQuickRings, "-nlt MULTILINESTRING", folder / "coast.shp", seen);
  const Picture coast = RasterizeWithGdal(folder / "coast.shp", low, high);
  EXPECT_GE(FillAgreement(ours, RasterizeWithGdal(seen, low, high)), 0.995) << ours.Keep(GetParam().name);
  EXPECT_GE(ShareNear(ours, coast), 0.95);
  EXPECT_GE(ShareNear(coast, ours), 0.95);
}

INSTANTIATE_TEST_SUITE_P(MapShapePeers, LandAgainstGdal, testing::ValuesIn(kWorldViews),
                         [](const auto& view) { return view.param.name; });

// Continents reach far beyond where a grid makes sense, and must not spoil the part in view.
TEST(MapShapePeers, TheWorldOnANationalGridAgreesWithGdal) {
  struct Case {
    int grid, zone, epsg;
    double west, north, metres_per_pixel;
    const char* surroundings;
  };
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
    Map_SetScale(map, at(low.x, high.y), PointAt(0, 0), at(high.x, low.y), PointAt(kWidth, kHeight), nullptr, nullptr);
    Viewer_SetOffsetX(viewer, kWidth / 2);
    Viewer_SetOffsetY(viewer, kHeight / 2);
    const auto drawn = AddShapeFile(viewer, OpenOnWgs84(land));
    const Picture ours = viewer.Show();
    EXPECT_EQ(ErrorOf(drawn), "");

    const std::string name = "epsg" + std::to_string(c.epsg);
    const path projected = folder / (name + ".shp");
    RunProgram("ogr2ogr -clipsrc", c.surroundings, "-t_srs", "EPSG:" + std::to_string(c.epsg), projected, land);
    EXPECT_GE(FillAgreement(ours, RasterizeWithGdal(projected, low, high)), 0.995) << ours.Keep(name);
  }
}

TEST(MapShapePeers, PointsLinesAndPolygonsLieOnARasterMapWhereProjPutsThem) {
  constexpr double kWest = 400'000, kNorth = 300'000, kMetresPerPixel = 10;
  constexpr uint32_t kPaper = 0xe0d0b0;
  const ScratchFolder folder;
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
  const auto node = [&](int32_t x, int32_t y) {
    const Xyz at = to_grid.Inverse({kWest + (x + 0.5) * kMetresPerPixel, kNorth - (y + 0.5) * kMetresPerPixel});
    return Vertex{at.x, at.y};
  };
  const auto add = [&](const std::string& name, int32_t type, const Vertices& nodes) {
    WriteShapefile(folder / (name + ".shp"), type, {{nodes}});
    return AddShapeFile(viewer, OpenOnWgs84(folder / (name + ".shp")));
  };
  add("point", PELORUS_SHAPE_POINT, {node(50, 60)});
  MapShapeFile_SetBorder(add("line", PELORUS_SHAPE_POLYLINE, {node(100, 500), node(700, 100), node(600, 400)}),
                         PenOf(kRed));
  const auto field =
      add("field", PELORUS_SHAPE_POLYGON, {node(200, 100), node(300, 120), node(250, 200), node(200, 100)});
  MapShapeFile_SetBorder(field, PenOf(kGreen));

  const Picture picture = viewer.Show();
  EXPECT_EQ(EdgesOf(picture, kBlack), (Edges{50, 60, 51, 61}));
  EXPECT_EQ(EdgesOf(picture, kRed), (Edges{100, 100, 700, 500}));
  EXPECT_EQ(EdgesOf(picture, kGreen), (Edges{200, 100, 300, 200}));
  EXPECT_EQ(picture.At(250, 140), kBlue);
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
  EXPECT_NEAR(picture.Count(kBlue), 99 * 199, 300) << picture.Keep("unknown_projection");
}

}  // namespace
}  // namespace pelorus::test
