// Shapefiles against shapelib and GDAL, and geometry against GEOS, mostly on Natural Earth's data.
#include <geos_c.h>
#include <gmock/gmock.h>
#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "support/natural_earth.h"
#include "support/peers/proj.h"
#include "support/peers/shapelib.h"
#include "support/positions.h"
#include "support/shapes.h"

namespace pelorus::test {
namespace {

// Checks shapefile reading, writing, projection and selection, and the geometry tests, against
// independent implementations. The file tests read one path through the library and through
// shapelib, and compare nodes, extents and attributes. SearchAllBoxes, a plain loop over the boxes
// that shapelib read, is the reference for area selections and also picks the candidates for the
// two GEOS tests on real coasts. Record IDs count from 1, while the peer's vectors count from 0,
// so ID and index differ by one throughout.
TEST(ShapePeers, RealFilesGiveTheNodesThatShapelibReads) {
  const ScratchFolder folder;
  // The boundaries have gaps between their records.
  for (const char* layer : {"50m_land", "50m_ocean", "50m_rivers_lake_centerlines", "10m_populated_places_simple",
                            "10m_admin_0_boundary_lines_land"}) {
    SCOPED_TRACE(layer);
    const auto path = CopyNaturalEarth(layer, folder);
    const PeerFile expected = ReadWithShapelib(path);
    for (const bool fixed_size : {true, false}) {
      const auto file = OpenShapeFile(path);
      ShapeFile_SetReadOnly(file, fixed_size);
      EXPECT_EQ(ShapeFile_GetShapeFileType(file), expected.type);
      EXPECT_EQ(ExtentOf(file), expected.extent);
      EXPECT_TRUE(ReadFeatures(file) == expected.features);
      EXPECT_EQ(ErrorOf(file), "");
    }
  }
}

TEST(ShapePeers, RealTablesGiveTheAttributesThatShapelibReads) {
  const ScratchFolder folder;
  const auto path = CopyNaturalEarth("10m_populated_places_simple", folder);
  const auto file = OpenShapeFile(path);
  const Owned table{DBFOpen(path.c_str(), "rb"), DBFClose};
  ASSERT_GT(DBFGetRecordCount(table), 7000);
  // Starts at the last record and steps down by 13, so the end of the table is covered whatever
  // its length. shapelib counts records and columns from 0, hence id - 1 here and column + 1
  // below.
  for (int32_t id = DBFGetRecordCount(table); id > 0; id -= 13) {
    const Owned record{ShapeFile_GetAttributeByID(file, id), DataRecord_Delete};
    ASSERT_EQ(DataRecord_GetCount(record), DBFGetFieldCount(table));
    for (int column = 0; column < DBFGetFieldCount(table); ++column) {
      const Owned field{DataRecord_GetFieldByIndex(record, column + 1), DataField_Delete};
      if (DBFGetNativeFieldType(table, column) == 'C') {
        std::string text = Get(DataField_GetStrField, field);
        // Trims the padding at both ends: "  ab  " becomes "  ab", then "ab". For a text of blanks
        // only, find_last_not_of gives npos, npos + 1 wraps to 0, and the first erase empties it.
        text.erase(text.find_last_not_of(' ') + 1).erase(0, text.find_first_not_of(' '));
        ASSERT_EQ(text, DBFReadStringAttribute(table, id - 1, column));
      } else {
        ASSERT_EQ(Get(DataField_GetNumberField, field), DBFReadDoubleAttribute(table, id - 1, column));
      }
    }
  }
}

// GDAL runs as a program of its own, because loading it would slow every test of this one.
TEST(ShapePeers, GdalReadsAWrittenFileAndItsProjection) {
  const ScratchFolder folder;
  const Owned utm{Position_New(), Position_Delete};
  Position_SetGrid(utm, PELORUS_GRID_UTM_NORTH);
  Position_SetZone(utm, 32);
  const auto file = OpenShapeFile(folder / "line.shp", PELORUS_SHAPEFILE_CREATE);
  ShapeFile_SetShapeFileType(file, PELORUS_SHAPE_POLYLINE_Z);
  ShapeFile_Write(file, MakeShape({{{500000, 0, 1, 2}, {500000, 10, 3, 4}}}, 1));
  ShapeFile_SetDatumGridTemplate(file, utm);
  // Must follow the template, which supplies the system to write. The file is still open when
  // ogrinfo runs, so these calls must already have put their data on disk.
  ShapeFile_WriteProjection(file);

  // The cd happens in the child shell, so the test's own working directory stays as it is and the
  // report lands in the scratch folder. If cd fails, && makes the whole command fail.
  const std::string command = "cd '" + folder.Path().string() + "' && ogrinfo -al line.shp >report.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string report = ReadWholeFile(folder / "report.txt");
  EXPECT_THAT(report, testing::HasSubstr("LINESTRING ZM (500000 0 1 2,500000 10 3 4)"));
  // The central meridian of UTM zone 32 is 32 * 6 - 183 = 9 degrees east.
  EXPECT_THAT(report, testing::HasSubstr(R"(PARAMETER["Longitude of natural origin",9,)"));
}

TEST(ShapePeers, ConvertsInTheSystemOfARealProjectionFileBesideIt) {
  const ScratchFolder folder;
  // Lambert, the double stereographic and southern UTM; the file as an editor on another system leaves it.
  for (const int code : {2154, 28992, 32760}) {
    SCOPED_TRACE(code);
    {
      // This scope lets go of the created file before it is opened again below. The second dot in
      // the name checks that only the last extension is replaced to find the .prj file.
      const auto file = OpenShapeFile(folder / "a.b.shp", PELORUS_SHAPEFILE_CREATE);
      ShapeFile_SetShapeFileType(file, PELORUS_SHAPE_POINT);
      ShapeFile_Write(file, MakeShape({{{1, 2, 0, 0}}}, 1));
    }
    WriteWholeFile(folder / "a.b.prj", "\xEF\xBB\xBF" + EsriWkt(code) + "\r\n");
    const auto file = OpenShapeFile(folder / "a.b.shp");
    const Owned system{ShapeFile_GetDatumGridTemplate(file), Position_Delete};
    ASSERT_NE(system.get(), nullptr);
    const Area area = EpsgArea(code);
    // The middle of the area of use, with longitude in x and latitude in y; SetLatLon takes them
    // the other way round.
    const Xyz point{(area.west + area.east) / 2, (area.south + area.north) / 2};
    const Xyz expected = Proj{EpsgProjection(code)}.Forward(point);
    const Owned position{Position_Copy(system), Position_Delete};
    SetLatLon(position, point.y, point.x);
    EXPECT_NEAR(Easting(position), expected.x, 0.01);
    EXPECT_NEAR(Northing(position), expected.y, 0.01);
    // Starts again from PROJ's coordinates rather than the library's own, so that errors in the
    // two directions cannot cancel out.
    SetEastNorth(position, expected.x, expected.y);
    // 1e-7 degrees of latitude is about 1 cm on the ground, in line with the 0.01 m allowed above.
    EXPECT_NEAR(Latitude(position), point.y, 1e-7);
    EXPECT_NEAR(Longitude(position), point.x, 1e-7);
    EXPECT_EQ(ErrorOf(position), "");
  }
}

// The last digit of the type chooses the parts and the tens choose the extra values. Type 15 gives
// three parts with z and m, 23 three parts with m only, 11 a single node with both, and 0 no parts
// at all. Rings are neither closed nor oriented, so they suit comparisons of nodes, not of areas.
Feature RandomFeature(int32_t type, size_t nodes_per_part, std::mt19937& random) {
  std::uniform_real_distribution<double> value{1, 1e6};
  Feature feature(type == 0 ? 0 : type % 10 == 3 || type % 10 == 5 ? 3 : 1);
  for (Vertices& part : feature) {
    part.resize(type % 10 == 1 ? 1 : nodes_per_part);
    for (Vertex& v : part) {
      v = {value(random), -value(random), type / 10 == 1 ? value(random) : 0, type > 10 ? -value(random) : 0};
    }
  }
  return feature;
}

TEST(ShapePeers, EveryTypeReadsBackAfterCreatingAndAppending) {
  const ScratchFolder folder;
  const auto path = folder / "all.shp";
  std::mt19937 random{3};
  for (const int32_t type : {0, 1, 3, 5, 8, 11, 13, 15, 18, 21, 23, 25, 28}) {
    SCOPED_TRACE(type);
    std::vector<Feature> features;
    // The second pass sets no type, so appending has to take it from the file. All types share one
    // path, so creating must also replace the file of the type before.
    for (const int32_t mode : {PELORUS_SHAPEFILE_CREATE, PELORUS_SHAPEFILE_APPEND}) {
      const auto file = OpenShapeFile(path, mode);
      if (mode == PELORUS_SHAPEFILE_CREATE) ShapeFile_SetShapeFileType(file, type);
      for (const Feature& feature : {Feature{}, RandomFeature(type, 4, random), RandomFeature(type, 2100, random)}) {
        features.push_back(feature);
        // The size after push_back numbers the records from 1: 1 to 3 when creating, 4 to 6 when
        // appending.
        ShapeFile_Write(file, MakeShape(feature, std::ssize(features)));
        ASSERT_EQ(ErrorOf(file), "");
      }
    }
    const PeerFile peer = ReadWithShapelib(path);
    const auto file = OpenShapeFile(path);
    EXPECT_EQ(peer.type, type);
    EXPECT_EQ(ExtentOf(file), peer.extent);
    EXPECT_TRUE(peer.features == features);
    EXPECT_TRUE(ReadFeatures(file) == features);
    EXPECT_TRUE(ReadWholeFile(path) == PackShapefile(type, features).shp);
  }
}

std::vector<int32_t> SearchAllBoxes(const PeerFile& file, const SelectedArea& area, double resolution) {
  std::vector<int32_t> ids;
  for (size_t i = 0; i < file.boxes.size(); ++i) {
    const Extent& box = file.boxes[i];
    // Boxes hold x_min, x_max, y_min, y_max. Touching counts as overlap: a box over 0 to 2 meets
    // an area over 2 to 5.
    const bool overlaps = box[0] <= area.x_max && area.x_min <= box[1] && box[2] <= area.y_max && area.y_min <= box[3];
    // The diagonal must exceed the resolution: a 3 by 4 box passes at 4.9 but not at 5. A
    // resolution of -1 lets even a box without size through. Points have no size, so they are
    // exempt.
    const bool large = file.type == SHPT_POINT || std::hypot(box[1] - box[0], box[3] - box[2]) > resolution;
    if (overlaps && large && !file.features[i].empty()) ids.push_back(static_cast<int32_t>(i) + 1);
  }
  return ids;
}

TEST(ShapePeers, AreaSelectionsEqualASearchOfAllBoxes) {
  const ScratchFolder folder;
  std::mt19937 random{5};
  std::uniform_real_distribution<double> unit;
  for (const char* layer : {"50m_land", "50m_rivers_lake_centerlines", "10m_populated_places_simple"}) {
    const auto path = CopyNaturalEarth(layer, folder);
    const PeerFile peer = ReadWithShapelib(path);
    // Both passes run the same code. The first ends by writing the cache, which is then there when
    // the second opens the file.
    for (const char* source : {"a scan", "the cache file"}) {
      const auto file = OpenShapeFile(path);
      for (int round = 0; round < 30; ++round) {
        const double x = 300 * unit(random) - 180, y = 120 * unit(random) - 70;
        const SelectedArea area{x, x + 90 * unit(random), y, y + 60 * unit(random)};
        // The integer division comes first, so the three blocks of ten rounds use -1, 0.7 and 1.4.
        const double resolution = round < 10 ? -1 : round / 10 * 0.7;
        SelectArea(file, area, resolution);
        std::vector<int32_t> ids = ReadIds(file);
        std::ranges::sort(ids);
        ASSERT_EQ(ids, SearchAllBoxes(peer, area, resolution)) << layer << " from " << source;
      }
      ShapeFile_WriteCache(file);
      EXPECT_TRUE(exists(std::filesystem::path{path}.replace_extension(".ShapeCache")));
    }
  }
}

class Geos : public testing::Test {
 protected:
  using Geometry = Owned<GEOSGeometry>;

  void SetUp() override { initGEOS(nullptr, nullptr); }
  // Geometries must be gone before this runs. Locals of a test body are; a Geometry held as a
  // member of the fixture would outlive it.
  void TearDown() override { finishGEOS(); }

  static GEOSCoordSequence* Sequence(const Vertices& vertices) {
    // Reads four doubles per vertex straight from memory, so Vertex must stay exactly x, y, z, m,
    // and the vertices must not be empty. The geometry built from the sequence takes ownership of
    // it.
    return GEOSCoordSeq_copyFromBuffer(&vertices[0].x, vertices.size(), true, true);
  }
  static Geometry Line(const Vertices& line) { return {GEOSGeom_createLineString(Sequence(line)), GEOSGeom_destroy}; }
  static Geometry Polygon(const Vertices& ring) {
    return {GEOSGeom_createPolygon(GEOSGeom_createLinearRing(Sequence(ring)), nullptr, 0), GEOSGeom_destroy};
  }

  // The outer ring less the holes.
  static Geometry Polygon(const Feature& feature) {
    std::vector<GEOSGeometry*> rings;
    for (const Vertices& ring : feature) rings.push_back(GEOSGeom_createLinearRing(Sequence(ring)));
    // The polygon takes over the rings, so only the polygon is destroyed. The feature needs at
    // least one ring.
    return {GEOSGeom_createPolygon(rings[0], rings.data() + 1, rings.size() - 1), GEOSGeom_destroy};
  }

  const ScratchFolder folder_;
  std::mt19937 random_{9};
};

TEST_F(Geos, AgreesOnTheAreasOfLandAndOnWhatLiesInside) {
  const auto path = CopyNaturalEarth("50m_land", folder_);
  const PeerFile land = ReadWithShapelib(path);
  std::vector<Geometry> polygons;
  std::vector<Owned<const GEOSPreparedGeometry>> prepared;
  int compared = 0;
  for (const Feature& feature : land.features) {
    const Geometry& polygon = polygons.emplace_back(Polygon(feature));
    // A prepared geometry refers to its polygon, so the polygons are declared first and destroyed
    // last. It is added before any feature is skipped, which keeps prepared[id - 1] in step with
    // the IDs.
    prepared.emplace_back(GEOSPrepare(polygon), GEOSPreparedGeom_destroy);
    // A feature with a second outer ring is invalid here, because Polygon passes that ring as a
    // hole outside the shell. GEOS also answers 2 on an error, hence the comparison with 1.
    if (GEOSisValid(polygon) != 1) continue;
    double expected, area;
    GEOSArea(polygon, &expected);
    ASSERT_NEAR(*Shape_Area(MakeShape(feature), &area), expected, expected * 1e-9) << polygons.size();
    ++compared;
  }
  EXPECT_GT(compared, 1400);

  const auto file = OpenShapeFile(path);
  const Owned system{ShapeFile_GetDatumGridTemplate(file), Position_Delete};
  const Owned position{Position_Copy(system), Position_Delete};
  std::uniform_real_distribution<double> nudge{-0.05, 0.05};
  int hits = 0;
  for (int round = 0; round < 400; ++round) {
    const Vertices& coast = land.features[random_() % land.features.size()][0];
    const Vertex near = coast[random_() % coast.size()];
    // Points within 0.05 degrees of a coast node make close calls. The limits keep them off the
    // antimeridian and the south pole.
    const double x = std::clamp(near.x + nudge(random_), -179.9, 179.9), y = std::max(near.y + nudge(random_), -89.9);
    const Geometry point{GEOSGeom_createPointFromXY(x, y), GEOSGeom_destroy};
    std::vector<int32_t> expected;
    // An area without width or height selects the boxes that hold the point. The IDs come in
    // ascending order, and ReadIds must give the same order below, as nothing is sorted.
    for (const int32_t id : SearchAllBoxes(land, {x, x, y, y}, -1)) {
      if (GEOSPreparedContains(prepared[id - 1], point)) expected.push_back(id);
    }
    Set(Position_SetLongitudeDecDeg, position, x);
    Set(Position_SetLatitudeDecDeg, position, y);
    ShapeFile_SelectByIsInside(file, position);
    ASSERT_EQ(ReadIds(file), expected) << x << ' ' << y;
    hits += !expected.empty();
  }
  EXPECT_GT(hits, 100);
}

TEST_F(Geos, AgreesOnWhichCoastsCrossThoseOfACoarserMap) {
  const PeerFile fine = ReadWithShapelib(CopyNaturalEarth("50m_land", folder_));
  const PeerFile coarse = ReadWithShapelib(CopyNaturalEarth("110m_land", folder_));
  int answers[2] = {};
  for (size_t i = 0; i < coarse.features.size(); ++i) {
    const Vertices& a = coarse.features[i][0];
    const Extent& box = coarse.boxes[i];
    if (a.size() > 300) continue;
    for (const int32_t id : SearchAllBoxes(fine, {box[0], box[1], box[2], box[3]}, -1)) {
      const Vertices& b = fine.features[id - 1][0];
      if (b.size() > 2000) continue;
      // Polygons overlap when their interiors meet and neither covers the other, so an island
      // wholly inside a coarser outline counts as a no.
      const bool expected = GEOSOverlaps(Polygon(a), Polygon(b)) == 1;
      ASSERT_EQ(Shape_IsIntersecting(MakeShape({a}), MakeShape({b})), expected) << i << ' ' << id;
      ++answers[expected];
    }
  }
  // Both answers must turn up often, or a function that always gave the same one could pass.
  EXPECT_GT(std::min(answers[0], answers[1]), 100);
}

// On a coarse lattice, most contacts are through nodes or along shared edges.
TEST_F(Geos, AgreesOnRingsThatTouchInEveryWay) {
  const auto simple_ring = [this] {
    for (;;) {
      // Three to five corners on a lattice of 4 by 4 points, closed by repeating the first. Rings
      // that cross themselves or collapse are thrown away and drawn again.
      Vertices ring(3 + random_() % 3);
      for (Vertex& v : ring) v = {1.0 * (random_() % 4), 1.0 * (random_() % 4)};
      ring.push_back(ring.front());
      if (GEOSisValid(Polygon(ring)) == 1) return ring;
    }
  };
  int answers[2] = {};
  for (int round = 0; round < 4000; ++round) {
    const Vertices a = simple_ring(), b = simple_ring();
    // An outline crosses a ring if it has stretches both inside and outside.
    const bool expected = GEOSCrosses(Line(a), Polygon(b)) == 1;
    const auto shape = MakeShape({a});
    ASSERT_EQ(Shape_IsIntersecting(shape, MakeShape({b})), expected)
        << testing::PrintToString(a) << testing::PrintToString(b);
    // An outline that runs along its own edges has no stretch inside or outside, so a shape does
    // not intersect itself.
    ASSERT_FALSE(Shape_IsIntersecting(shape, shape));
    ++answers[expected];
  }
  EXPECT_GT(std::min(answers[0], answers[1]), 400);
}

}  // namespace
}  // namespace pelorus::test
