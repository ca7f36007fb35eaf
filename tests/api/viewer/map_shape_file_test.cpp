// Whole shapefiles on the map, and their labels.
#include <gtest/gtest.h>

#include "support/eventually.h"
#include "support/map_shapes.h"
#include "support/natural_earth.h"

namespace pelorus::test {
namespace {

// Each test gets its own folder, window and label template. Members are destroyed in reverse
// order, so the viewer goes before the folder that holds the files opened on its map.
class MapShapeFile : public testing::Test {
 protected:
  // The counter gives each file of a test its own name, so several can lie in the one folder. The
  // table is the finished bytes of the .dbf; when it is empty, no .dbf is written beside the .shp.
  Owned<PelorusShapeFile> FileOf(int32_t type, const std::vector<Feature>& features, const std::string& table = "") {
    const std::string name = "file" + std::to_string(++files_);
    WriteShapefile(folder_ / (name + ".shp"), type, features);
    if (!table.empty()) WriteWholeFile(folder_ / (name + ".dbf"), table);
    return OpenOnWgs84(folder_ / (name + ".shp"));
  }

  // Labelled in red, on the plain map.
  Owned<PelorusMapShapeFile> AddPlaces(const std::vector<Feature>& places, const std::string& table) {
    // The map has to be set up before the file is added, since a blank map would be fitted to the
    // places and pixel positions would no longer hold.
    UsePlainMap(viewer_, 200, 200);
    auto drawn = AddShapeFile(viewer_, FileOf(PELORUS_SHAPE_POINT, places, table));
    TextFont_SetColor(Owned{LabelTemplate_GetTextFont(labels_), TextFont_Delete}, PenOf(kRed));
    MapShapeFile_SetLabelTemplate(drawn, labels_);
    MapShapeFile_SetShowLabels(drawn, 1);
    return drawn;
  }

  const ScratchFolder folder_;
  const ViewerInWindow viewer_{200, 200};
  // Tests go on editing this template after AddPlaces has handed it to the file, and expect the
  // next drawing to follow.
  const Owned<PelorusLabelTemplate> labels_{LabelTemplate_New(), LabelTemplate_Delete};
  int files_ = 0;
};

TEST_F(MapShapeFile, ABlankMapIsFittedToTheFirstFile) {
  struct Case {
    int32_t height;
    Vertices box;
    Edges pixels;
  };
  // The box keeps its proportions and is centred. 20 by 10 degrees in 200 by 200 pixels gives 10
  // pixels per degree, so it is 100 high, from 50 to 150. With a height of 50 only 5 pixels per
  // degree fit, so it is 100 wide. The last box oversteps the world by a rounding error and must
  // still be accepted.
  const Case cases[] = {{200, RectangleRing(10, 40, 30, 50), {0, 50, 200, 150}},
                        {50, RectangleRing(10, 40, 30, 50), {50, 0, 150, 50}},
                        {200, RectangleRing(-180, -90.0000000001, 180.0000000001, 90), {0, 50, 200, 150}}};
  for (const Case& c : cases) {
    // Only a map that is still blank gets fitted, so each case needs a new viewer.
    const ViewerInWindow viewer{200, c.height};
    const auto file = FileOf(PELORUS_SHAPE_POLYGON, {{c.box}});
    AddShapeFile(viewer, file);
    EXPECT_EQ(ErrorOf(viewer), "");
    EXPECT_EQ(Get(Map_GetName, Owned{Viewer_ActiveMapData(viewer, u"_active"), Map_Delete}), "blank");
    EXPECT_EQ(viewer.Show().At(100, c.height / 2), kBlue);
    const Extent box = ExtentOf(file);
    // Pixel edges run left, top, right, bottom, and rows count downwards, so the north-east corner
    // takes the right and top edges.
    const Vertex high = DegreesAt(viewer, c.pixels[2], c.pixels[1]), low = DegreesAt(viewer, c.pixels[0], c.pixels[3]);
    // The tolerance is 1.1 pixels expressed in degrees: 20 degrees over 200 pixels allow 0.11, and
    // 20 over 100 allow 0.22.
    const double pixel = (box[1] - box[0]) / (c.pixels[2] - c.pixels[0]) * 1.1;
    EXPECT_NEAR(low.x, box[0], pixel);
    EXPECT_NEAR(high.x, box[1], pixel);
    EXPECT_NEAR(low.y, box[2], pixel);
    EXPECT_NEAR(high.y, box[3], pixel);
  }
}

// Data about the Pacific may run from 0 to 360 degrees east. Such a file draws as the same one moved to where
// longitudes stop at 180: its box fills the window, each node lies where its longitude says, and a position at 160
// degrees west lies at 200 east.
TEST_F(MapShapeFile, ABlankMapTakesLongitudesPast180AsTheyStand) {
  // The box is 200 by 40 degrees in 200 by 100 pixels, so one degree is one pixel and the box
  // covers rows 30 to 70. Only the west edge and the longitude of the mark differ between the two
  // calls.
  const auto draw = [&](double west, double mark) {
    const ViewerInWindow viewer{200, 100};
    AddShapeFile(viewer, FileOf(PELORUS_SHAPE_POLYGON, {{RectangleRing(west, -20, west + 200, 20)}}));
    EXPECT_EQ(ErrorOf(viewer), "");
    // This second file must not fit the map again: its 20 degrees of latitude have to stay about
    // 20 pixels high.
    const auto middle = AddShapeFile(viewer, FileOf(PELORUS_SHAPE_POLYLINE, {{{{west + 100, -10}, {west + 100, 10}}}}));
    MapShapeFile_SetBorder(middle, PenOf(kRed));
    const auto square = AddSquare(viewer, PositionAt(5, mark), 4, kGreen);
    // A shape in pixels hangs from its position as the square does.
    const auto shape = MakeShape({RectangleRing(-2, 10, 2, 14)});
    // From here the ring counts in pixels from the position, downwards, so its 10 to 14 lie below
    // the square.
    Shape_SetPixelShape(shape, 1);
    const auto below = AddShape(viewer, shape);
    MapShape_SetPosition(below, PositionAt(5, mark));
    MapShape_SetBorder(below, PenOf(kGreen));
    return viewer.Show();
  };
  const Picture ordinary = draw(-100, 0);
  EXPECT_EQ(EdgesOf(ordinary, kBlack), (Edges{0, 30, 199, 71}));
  EXPECT_EQ(EdgesOf(ordinary, kRed), (Edges{100, 41, 100, 60}));
  // Latitude 5 is row 45. The square reaches from 43 to 47 and the shape from 55 to 59, which
  // together give 43 to 59.
  EXPECT_EQ(EdgesOf(ordinary, kGreen), (Edges{98, 43, 102, 59}));
  const Picture pacific = draw(100, -160);
  EXPECT_EQ(pacific, ordinary) << pacific.Keep("pacific");
}

TEST_F(MapShapeFile, TheEndsOfTheWorldStayInPlaceOnAnotherDatum) {
  // The corners exceed the limits by no more than rounding leaves, and changing the datum must
  // neither refuse them nor carry them round to the other side of the map.
  const Vertices world = RectangleRing(-180, -90, 180.0000000000002, 90.00000000000003);
  AddShapeFile(viewer_, FileOf(PELORUS_SHAPE_POLYGON, {{world}}));
  const int64_t area = viewer_.Show().Count(kBlue);

  const auto file = FileOf(PELORUS_SHAPE_POLYGON, {{world}});
  ShapeFile_SetDatumGridTemplate(file, NewPosition(PELORUS_DATUM_ED50));
  const auto drawn = AddShapeFile(viewer_, file);
  MapShapeFile_SetBackground(drawn, OpaqueBrush(kGreen));
  // Both files hold the same numbers, so the green area should match the blue one. The world is
  // 200 pixels wide here, so 300 pixels are less than two of its rows.
  EXPECT_NEAR(viewer_.Show().Count(kGreen), area, 300);
  EXPECT_EQ(ErrorOf(drawn), "");
}

TEST_F(MapShapeFile, AFileWithoutAreaLeavesTheMapUncalibratedUntilAnotherComes) {
  // One point has no width or height from which a scale could follow. Adding it still yields an
  // object; the viewer reports the failed fit, and the object reports its own error once it is
  // drawn.
  const auto point = AddShapeFile(viewer_, FileOf(PELORUS_SHAPE_POINT, {{{{20, 45}}}}));
  EXPECT_EQ(ErrorOf(viewer_), "10003 All Points may not have equal X or Y values!");
  viewer_.Update();
  EXPECT_EQ(ErrorOf(point), "10035 Map must be scaled to properly draw a MapShapeFile.");

  MapShapeFile_SetNodeTemplate(point, Dot(kRed, 10), PELORUS_OBJECT_ELLIPSE);
  // The centre of this box is 20, 45, exactly where the point lies, so the fitted map shows the
  // point in the middle of the window. A polyline has no filling that could hide the marker.
  AddShapeFile(viewer_, FileOf(PELORUS_SHAPE_POLYLINE, {{RectangleRing(10, 40, 30, 50)}}));
  EXPECT_EQ(viewer_.Show().At(100, 100), kRed);
  EXPECT_EQ(ErrorOf(point), "");
}

TEST_F(MapShapeFile, TheViewerChecksTheFileAndChoosesTheLayer) {
  // The call is made directly because a refusal has to return null and leave its message on the
  // viewer, there being no new object to hold it.
  const auto refusal = [&](PelorusShapeFile* file) {
    EXPECT_EQ(Viewer_NewMapShapeFile(viewer_, file, nullptr), nullptr);
    return ErrorOf(viewer_);
  };
  // FileOf would set a datum while opening, and the last check needs a file that has none.
  WriteShapefile(folder_ / "bare.shp", PELORUS_SHAPE_POINT, {{{{1, 2}}}});
  EXPECT_EQ(refusal(nullptr), "10003 The shapefile object has invalid value.");
  EXPECT_EQ(refusal(OpenShapeFile(folder_ / "missing.shp")),
            "10003 A ShapeFile must be opened before you can create a MapShapeFile.");
  EXPECT_EQ(refusal(OpenShapeFile(folder_ / "bare.shp")),
            "10003 DatumGridTemplate must be set before attempting to create a MapShapeFile.");

  const auto file = FileOf(PELORUS_SHAPE_POLYGON, {{RectangleRing(10, 40, 30, 50)}});
  // One file may back several map objects. Naming a new layer makes it the active one, while
  // adding to the main layer afterwards leaves that choice alone, so the object without a layer
  // name lands on "land".
  const auto on_new = AddShapeFile(viewer_, file, u"land"), on_main = AddShapeFile(viewer_, file, u"_main");
  const auto on_active = AddShapeFile(viewer_, file);
  const Owned active{Viewer_ActiveLayer(viewer_, u"_active"), Layer_Delete};
  EXPECT_EQ(Get(Layer_GetName, active), "land");
  EXPECT_TRUE(Layer_IsObjectOnLayer(active, on_new) && Layer_IsObjectOnLayer(active, on_active));
  EXPECT_FALSE(Layer_IsObjectOnLayer(active, on_main));
}

TEST_F(MapShapeFile, EveryChangeOfLooksShowsAtTheNextUpdate) {
  UsePlainMap(viewer_, 200, 200);
  const auto drawn = AddShapeFile(
      viewer_, FileOf(PELORUS_SHAPE_POLYGON, {{RingOverPixels(10, 10, 90, 90)}, {RingOverPixels(150, 150, 153, 153)}}));
  // The border takes the outermost pixels: from 10 to 90 that leaves 11 to 89, which is 79 each
  // way, and from 150 to 153 it leaves 2.
  EXPECT_EQ(viewer_.Show().Count(kBlue), 79 * 79 + 2 * 2);
  SetColor(Owned{MapShapeFile_GetBackground(drawn), Brush_Delete}, kGreen);
  EXPECT_EQ(viewer_.Show().At(50, 50), kGreen);
  MapShapeFile_SetBorder(drawn, PenOf(kRed));
  EXPECT_EQ(EdgesOf(viewer_.Show(), kRed), (Edges{10, 10, 153, 153}));
  // The small square is only 3 pixels across, below the resolution of 4, so it drops out and the
  // red edges shrink to the large one.
  Set(MapShapeFile_SetResolution, drawn, 4);
  EXPECT_EQ(EdgesOf(viewer_.Show(), kRed), (Edges{10, 10, 90, 90}));
  MapShapeFile_SetNodeTemplate(drawn, Dot(kBlue, 4), PELORUS_OBJECT_ELLIPSE);
  // The filling is green by now, so blue can only come from the markers. They are 4 pixels wide
  // and reach 2 beyond the nodes at 10 and 90.
  EXPECT_EQ(EdgesOf(viewer_.Show(), kBlue), (Edges{8, 8, 92, 92}));

  Set(MapShapeFile_SetResolution, drawn, -1.5);
  EXPECT_EQ(ErrorOf(drawn), "10003 Invalid argument. Resolution must be -1 or above.");
  double resolution = 0;
  // A refused value must leave the earlier one in force.
  EXPECT_EQ(*MapShapeFile_GetResolution(drawn, &resolution), 4);
  MapShapeFile_SetNodeTemplate(drawn, nullptr, PELORUS_OBJECT_ELLIPSE);
  EXPECT_EQ(ErrorOf(drawn), "10003 Invalid nodetemplate value");
  // The type given matches the object, so it is the kind of object that is refused, not a mismatch
  // between the two.
  MapShapeFile_SetNodeTemplate(drawn, Owned{Rectangle_New(), Rectangle_Delete}, PELORUS_OBJECT_RECTANGLE);
  EXPECT_EQ(ErrorOf(drawn), "10003 Invalid type of nodetemplate");
}

TEST_F(MapShapeFile, ADamagedFileReportsItsError) {
  UsePlainMap(viewer_, 200, 200);
  ShapefileBytes bytes = PackShapefile(PELORUS_SHAPE_POLYGON, {{RingOverPixels(10, 10, 90, 90)}});
  // The file header takes 100 bytes and the record number 4 more. Lengths count 16-bit words, so
  // this record claims two million bytes, far past the end of the file.
  PatchBigEndian(bytes.shp, 104, 1'000'000);  // The length of the record.
  WriteWholeFile(folder_ / "bad.shp", bytes.shp);
  const auto drawn = AddShapeFile(viewer_, OpenOnWgs84(folder_ / "bad.shp"));
  viewer_.Update();
  EXPECT_NE(ErrorOf(drawn), "");
}

TEST_F(MapShapeFile, ClosingTheViewerLetsGoOfTheFileAndLeavesItReadable) {
  const Feature square{RectangleRing(10, 40, 30, 50)};
  const auto file = FileOf(PELORUS_SHAPE_POLYGON, {square});
  const auto drawn = AddShapeFile(viewer_, file);
  MapShapeFile_SetNodeTemplate(drawn, Dot(kRed, 4), PELORUS_OBJECT_ELLIPSE);
  // The getter returns the same pointer, and Owned gives it up again at once. The file is used
  // further on, so that deletion may release only this one reference.
  EXPECT_EQ((Owned{MapShapeFile_GetShapeFile(drawn), ShapeFile_Delete}.get()), file.get());
  // The area contains the whole square, so the selection does not keep it from being read after
  // the viewer has closed.
  SelectArea(file, {0, 90, 0, 90});
  Viewer_Close(viewer_);
  EXPECT_EQ(MapShapeFile_GetShapeFile(drawn), nullptr);
  int32_t type = 0;
  EXPECT_EQ(MapShapeFile_GetNodeTemplate(drawn, &type), nullptr);
  EXPECT_EQ(ReadFeatures(file), std::vector<Feature>{square});
}

TEST_F(MapShapeFile, ACancelledDrawingStopsAndTheNextIsWhole) {
  // Large markers make the drawing last for seconds, and only its last point lies in the corner.
  Vertices points(100'000, NodeAtPixel(100, 100));
  // A marker 180 wide at 100, 100 reaches only 90 pixels from there, and this corner is about 140
  // away. It turns red only when the last point is drawn.
  points.push_back(NodeAtPixel(0, 199));
  UsePlainMap(viewer_, 200, 200);
  const auto drawn = AddShapeFile(viewer_, FileOf(PELORUS_SHAPE_MULTIPOINT, {{points}}));
  Set(MapShapeFile_SetResolution, drawn, -1);
  const auto marker = Dot(kRed, 180);
  MapShapeFile_SetNodeTemplate(drawn, marker, PELORUS_OBJECT_ELLIPSE);
  viewer_.UpdateAsync();
  // Red in the middle shows that the drawing has begun and is painted while unfinished. Cancelling
  // sooner might stop it before anything was drawn.
  ASSERT_TRUE(Eventually([&] { return viewer_.Paint().At(100, 100) == kRed; }));
  Viewer_CancelUpdate(viewer_);
  ASSERT_TRUE(Eventually([&] { return Refresh_IsComplete(viewer_.Refresh()); }));
  EXPECT_EQ(viewer_.Paint().At(0, 199), kWhite);

  // Editing the marker is no change of the file's object, so only the cancel can cause this drawing.
  Ellipse_SetWidth(marker, 2);
  Ellipse_SetHeight(marker, 2);
  // Markers of 2 pixels reach from 99 to 101 around the middle, and the last point adds column 0
  // and row 199, so these edges prove that the drawing ran to its end.
  EXPECT_EQ(EdgesOf(viewer_.Show(), kRed), (Edges{0, 99, 101, 199}));
}

TEST_F(MapShapeFile, EachKindOfFieldGivesItsText) {
  // Each value is followed by the text that it should show.
  const std::vector<TableColumn> columns{{"A", 'C', 9}, {"B", 'C', 4}, {"C", 'N', 6},  {"D", 'C', 9}, {"E", 'L', 1},
                                         {"F", 'C', 1}, {"G", 'D', 8}, {"H", 'C', 14}, {"I", 'L', 1}, {"J", 'C', 5},
                                         {"K", 'N', 6}, {"L", 'C', 3}, {"M", 'F', 6},  {"N", 'C', 4}};
  AddPlaces({{{NodeAtPixel(100, 100)}}},
            PackTable(columns, {{"K\xf6ln", "K\xf6ln", "12.5", "12.500000", "n", "N", "19940323", "19940323000000", "?",
                                 "", "   NaN", "nan", "  -inf", "-inf"}}));
  // Changing the column on the template is enough; the file's object is not touched again.
  const auto show_column = [&](int32_t column) {
    LabelTemplate_SetColumnIndex(labels_, column);
    return viewer_.Show();
  };
  // Columns count from 1, so each odd one holds a value and the next its expected text. Numbers
  // gain six decimals, a logical value becomes a capital, and a date gains six zeros. Comparing
  // whole pictures checks the text without reading it.
  for (const int32_t column : {1, 3, 5, 7, 11, 13}) {
    const Picture picture = show_column(column);
    const Edges ink = EdgesOf(picture, kRed);
    EXPECT_NEAR((ink[0] + ink[2]) / 2, 100, 2) << column;
    EXPECT_NEAR((ink[1] + ink[3]) / 2, 100, 4) << column;
    EXPECT_TRUE(picture == show_column(column + 1)) << picture.Keep("field");
  }
  // Columns 9 and 10 hold an undecided logical value and an empty text; 0 and 15 lie outside the
  // 14 columns. None of them may write anything.
  for (const int32_t column : {9, 10, 0, 15}) EXPECT_EQ(show_column(column).Count(kRed), 0) << column;
}

TEST_F(MapShapeFile, LabelsAvoidEachOtherAsTheTemplateAsks) {
  // The second label covers the first, the third repeats it, and the fourth only widens the file.
  const auto drawn = AddPlaces(
      {{{NodeAtPixel(60, 40)}}, {{NodeAtPixel(62, 42)}}, {{NodeAtPixel(150, 150)}}, {{NodeAtPixel(300, 900)}}},
      PackTable({{"NAME", 'C', 10}}, {{"Oslo"}, {"Moss"}, {"OSLO"}, {""}}));
  // The points alone are kept as a picture, to compare with once labels are switched off again.
  MapShapeFile_SetShowLabels(drawn, 0);
  const Picture plain = viewer_.Show();
  MapShapeFile_SetShowLabels(drawn, 1);
  const Picture apart = viewer_.Show();
  // Neither template has counted a change, since only the font of the first was edited; the new one writes in black.
  MapShapeFile_SetLabelTemplate(drawn, Owned{LabelTemplate_New(), LabelTemplate_Delete});
  const Picture black = viewer_.Show();
  EXPECT_EQ(black.Count(kRed), 0);
  EXPECT_GT(black.Count(kBlack), plain.Count(kBlack));
  MapShapeFile_SetLabelTemplate(drawn, labels_);
  LabelTemplate_SetOverlapping(labels_, 1);
  const Picture together = viewer_.Show();
  // Labels that cover each other share pixels, so less red is left than when they stand apart. The
  // second then stays near row 42 instead of being moved down to about 72.
  EXPECT_LT(together.Count(kRed), apart.Count(kRed));
  EXPECT_LT(EdgesOf(together, kRed)[3], 52);
  EXPECT_NEAR(EdgesOf(apart, kRed)[3], 72, 10) << apart.Keep("labels");

  LabelTemplate_SetDuplicates(labels_, 1);
  // The third label stands at row 150 and differs from the first only in case. Red that far down
  // means that repeats are now drawn.
  EXPECT_GT(EdgesOf(viewer_.Show(), kRed)[3], 150);
  LabelTemplate_SetBackground(labels_, OpaqueBrush(kGreen));
  // The brush alone paints nothing; the background appears only once the transparency is raised to
  // 256.
  EXPECT_EQ(viewer_.Show().Count(kGreen), 0);
  LabelTemplate_SetTransparency(labels_, 256);
  EXPECT_GT(viewer_.Show().Count(kGreen), 0);
  LabelTemplate_SetBorder(labels_, nullptr);
  EXPECT_EQ(ErrorOf(labels_), "10003 Argument cannot be NULL.");

  MapShapeFile_SetShowLabels(drawn, 0);
  EXPECT_TRUE(viewer_.Show() == plain);
}

TEST_F(MapShapeFile, ALabelFromAnotherSystemStandsAtItsPlace) {
  const auto place = AtPixel(70, 120);
  // The grid is changed before the coordinates are read, so the file holds eastings and northings
  // in metres. The same position then tells the file which system they are in.
  Position_SetGrid(place, PELORUS_GRID_UTM_NORTH);
  WriteShapefile(folder_ / "utm.shp", PELORUS_SHAPE_POINT, {{{{Easting(place), Northing(place)}}}});
  WriteWholeFile(folder_ / "utm.dbf", PackTable({{"NAME", 'C', 4}}, {{"HH"}}));
  const auto file = OpenShapeFile(folder_ / "utm.shp");
  ShapeFile_SetDatumGridTemplate(file, place);
  UsePlainMap(viewer_, 200, 200);
  MapShapeFile_SetShowLabels(AddShapeFile(viewer_, file), 1);
  const Edges ink = EdgesOf(viewer_.Show(), kBlack);
  // The width rules out a mere dot, so it is the text whose centre is measured below.
  EXPECT_GT(ink[2] - ink[0], 10);
  EXPECT_NEAR((ink[0] + ink[2]) / 2, 70, 2);
  EXPECT_NEAR((ink[1] + ink[3]) / 2, 120, 4);
}

}  // namespace
}  // namespace pelorus::test
