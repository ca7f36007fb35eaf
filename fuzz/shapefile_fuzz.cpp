// A shapefile with the files beside it, through reading, selecting, geometry and attributes to drawing with labels.
//
// The input has the choices, and then the .shp, .shx, .dbf, .ShapeCache and .prj. An empty piece is a missing file.
#include <numbers>

#include "fuzz/support/target.h"
#include "fuzz/support/views.h"
#include "support/map_library_writer.h"
#include "support/map_shapes.h"

namespace pelorus::test {
namespace {

constexpr const char* kExtensions[] = {".shp", ".shx", ".dbf", ".ShapeCache", ".prj"};
// Of those in a file, how many have their geometry and their attributes tried.
constexpr int32_t kMostShapes = 6;

std::filesystem::path PathOf(std::string_view extension) { return InputFolder() / ("shapes" + std::string{extension}); }

// Makes the size that a header gives the true one, which few mutations leave.
void MendSize(std::string_view extension, std::string& bytes) {
  const auto size = static_cast<int32_t>(bytes.size());
  if ((extension == ".shp" || extension == ".shx") && size >= 28) PatchBigEndian(bytes, 24, size / 2);
  if (extension == ".ShapeCache" && size >= 8) PatchLittleEndian(bytes, 4, size);
}

void WriteFiles(Input& input) {
  const bool mend_sizes = !input.Flag();
  for (const char* extension : kExtensions) {
    std::string bytes{input.Piece()};
    if (mend_sizes) MendSize(extension, bytes);
    std::filesystem::remove(PathOf(extension));
    if (!bytes.empty()) WriteWholeFile(PathOf(extension), bytes);
  }
}

void ReadAttributes(PelorusShapeFile* file, int32_t id) {
  const Owned record{ShapeFile_GetAttributeByID(file, id), DataRecord_Delete};
  for (int32_t index = record.get() ? DataRecord_GetCount(record) : 0; index > 0; --index) {
    BSTR name = nullptr;
    DataRecord_GetColumnNameByIndex(record, index, &name);
    SysFreeString(name);
    const Owned field{DataRecord_GetFieldByIndex(record, index), DataField_Delete};
    Get(DataField_GetStrField, field);
    Get(DataField_GetNumberField, field);
    DataField_GetLogicalField(field);
    int32_t year = 0, month = 0, day = 0;
    DataField_GetDateField(field, &year, &month, &day);
  }
}

void Measure(PelorusShape* shape, PelorusShape* other) {
  FeatureOf(shape);
  const Extent box = ExtentOf(shape);
  const double x = (box[0] + box[1]) / 2, y = (box[2] + box[3]) / 2;
  double result = 0;
  Shape_IsCleanPolygon(shape);
  Shape_Area(shape, &result);
  Shape_PartArea(shape, &result);
  Shape_Distance(shape, 0, -1, &result);
  Shape_IsInside(shape, &x, &y);
  Shape_IsIntersecting(shape, other);
  Shape_FindClosestNode(shape, &x, &y, &result);
  Shape_FindClosestVector(shape, &x, &y, &result);
  Position_Delete(Shape_GetPosition(shape));
  if (const Owned copy{Shape_Copy(shape), Shape_Delete}; copy.get()) {
    Shape_ConvertDatumGrid(copy, NewPosition(PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH, 32));
    Shape_Area(copy, &result);
  }
}

// Returns whether there were shapes, and no error.
bool ReadInOrder(PelorusShapeFile* file) {
  std::vector<Owned<PelorusShape>> shapes;
  for (Owned shape = ReadShape(file); shape.get(); shape = ReadShape(file)) shapes.push_back(std::move(shape));
  const bool sound = !shapes.empty() && ErrorOf(file).empty();
  for (int32_t i = 0; i < std::min<int32_t>(std::ssize(shapes), kMostShapes); ++i) {
    Measure(shapes[i], shapes.front());
    ReadAttributes(file, Shape_GetShapeID(shapes[i]));
  }
  ShapeFile_Seek(file, 2);
  ReadShape(file);
  return sound;
}

void Select(PelorusShapeFile* file, Input& input) {
  const Extent box = ExtentOf(file);
  const auto across = [&] { return box[0] + (box[1] - box[0]) * input.Byte() / 128; };
  const auto up = [&] { return box[2] + (box[3] - box[2]) * input.Byte() / 128; };
  const SelectedArea area{across(), across(), up(), up()};
  SelectArea(file, area, input.OneOf({-1.0, 0.0, (box[1] - box[0]) / 8}));
  ReadFeatures(file);
  ShapeFile_WriteCache(file);

  if (const Owned copy{ShapeFile_Copy(file), ShapeFile_Delete}; copy.get()) {
    ShapeFile_SelectByIsInside(copy, PositionAt(49.9, 10.1));
    ReadIds(copy);
  }
}

// Two white maps at 50 N 10 E, in degrees and in UTM. Their small tiles make a view far cheaper than on a blank map.
std::filesystem::path WriteMaps() {
  constexpr double kDegree = std::numbers::pi / 180;
  MapEntry map{.name = "degrees",
               .datum = PELORUS_DATUM_WGS84,
               .affine = {10 * kDegree, 50 * kDegree, kDegree / 100, 0, 0, -kDegree / 100},
               .tile_width = 16,
               .tile_height = 16,
               .picture = SolidPicture(16, 16, kWhite)};
  MapLibraryWriter writer;
  writer.AddMap(map);
  map.name = "utm";
  map.grid = PELORUS_GRID_UTM_NORTH;
  map.zone = "32";
  map.affine = {571e3, 5539e3, 1000, 0, 0, -1000};
  return writer.AddMap(map).Save(InputFolder() / "maps.lib");
}

// With the third choice there is no map, and the viewer fits one to the file.
void ChooseMap(const ViewerInWindow& viewer, Input& input) {
  static const std::filesystem::path maps = WriteMaps();
  const char16_t* const name = input.OneOf<const char16_t*>({u"degrees", u"utm", nullptr, u"degrees", u"utm"});
  if (!name) return;
  viewer.Open(maps);
  Map_Delete(Viewer_ActiveMapData(viewer, name));
  Viewer_SetPosition(viewer, PositionAt(49.76, 10.32));
}

// Returns whether anything showed.
bool Draw(PelorusShapeFile* file, Input& input) {
  const ViewerInWindow viewer{kViewWidth, kViewHeight};
  ChooseMap(viewer, input);
  const Owned drawn = AddShapeFile(viewer, file);
  if (!drawn.get()) return false;
  const Owned labels{MapShapeFile_GetLabelTemplate(drawn), LabelTemplate_Delete};
  LabelTemplate_SetColumnIndex(labels, input.OneOf({1, 2, 3, 4, 5}));
  LabelTemplate_SetDuplicates(labels, input.Flag());
  MapShapeFile_SetShowLabels(drawn, 1);
  MapShapeFile_SetBorder(drawn, PenOf(kRed, input.OneOf({1, 0, 2, 7})));
  Set(MapShapeFile_SetResolution, drawn, input.OneOf({0.0, -1.0, 3.0}));
  const bool shown = ShowsSomething(viewer) && ErrorOf(drawn.get()).empty();

  if (const Owned shape = ReadShape(OpenShapeFile(PathOf(".shp"))); shape.get()) {
    Shape_SetDatumGridTemplate(shape, Owned{ShapeFile_GetDatumGridTemplate(file), Position_Delete});
    AddShape(viewer, shape);
  }
  ChooseView(viewer, input);
  viewer.Update();
  int32_t type = 0;
  const Owned middle =
      PointAt(Viewer_GetLeft(viewer) / 2 + kViewWidth / 2, Viewer_GetTop(viewer) / 2 + kViewHeight / 2);
  PelorusMapObject* const hit = Viewer_GetByPoint(viewer, middle, &type);
  if (type == PELORUS_OBJECT_LABEL) Label_Delete(static_cast<PelorusLabel*>(hit));
  if (type == PELORUS_OBJECT_MAP_SHAPE) MapShape_Delete(static_cast<PelorusMapShape*>(hit));
  if (type == PELORUS_OBJECT_MAP_SHAPE_FILE) MapShapeFile_Delete(static_cast<PelorusMapShapeFile*>(hit));
  return shown;
}

void Append() {
  const Owned file = OpenShapeFile(PathOf(".shp"), PELORUS_SHAPEFILE_APPEND);
  ShapeFile_Write(file, MakeShape({RectangleRing(10, 49, 11, 50)}, 99));
}

// ---- Seeds ----

// In degrees.
std::vector<Feature> FeaturesOf(int32_t type) {
  if (type % 10 == 1) return {{{{10.1, 49.9, 5, 6}}}, {}, {{{10.4, 49.7}}}, {{{10.41, 49.7}}}};
  const Vertices hole{{10.15, 49.75}, {10.25, 49.75}, {10.2, 49.85}, {10.15, 49.75}};
  if (type % 10 == 8) return {{hole}, {}, {{{10.5, 49.6, 1, 2}}}};
  return {{RectangleRing(10.05, 49.7, 10.3, 49.95), hole}, {}, {RectangleRing(10.2, 49.4, 10.9, 49.8)}};
}

// The cache is the library's own.
std::string CacheOf(const ShapefileBytes& bytes) {
  const ScratchFolder folder;
  WriteWholeFile(folder / "seed.shp", bytes.shp);
  WriteWholeFile(folder / "seed.shx", bytes.shx);
  const Owned file = OpenShapeFile(folder / "seed.shp");
  SelectArea(file, {0, 1, 0, 1});
  ShapeFile_WriteCache(file);
  return ReadWholeFile(folder / "seed.ShapeCache");
}

int32_t BigEndianAt(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = offset; i < offset + 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
  return static_cast<int32_t>(value);
}

// With its header.
std::string RecordOf(int32_t type, int32_t number, const Feature& feature) {
  std::string record = PackShapefile(type, {feature}).shp.substr(100);
  PatchBigEndian(record, 0, number);
  return record;
}

// Rewrites record `number` as an editor does that leaves the .shp as it is where it can: a record that fits goes in
// place of the old one, which leaves the rest of it behind; a larger one goes to the end, and the .shx points there.
void Rewrite(ShapefileBytes& pair, int32_t type, int32_t number, const Feature& feature) {
  const std::string record = RecordOf(type, number, feature);
  const size_t entry = 100 + 8 * static_cast<size_t>(number - 1);
  const auto offset = static_cast<size_t>(BigEndianAt(pair.shx, entry)) * 2;
  const auto length = static_cast<size_t>(BigEndianAt(pair.shx, entry + 4)) * 2;
  if (record.size() - 8 <= length) {
    pair.shp.replace(offset, record.size(), record);
  } else {
    PatchBigEndian(pair.shx, entry, static_cast<int32_t>(pair.shp.size() / 2));
    pair.shp += record;
    PatchBigEndian(pair.shp, 24, static_cast<int32_t>(pair.shp.size() / 2));
  }
  PatchBigEndian(pair.shx, entry + 4, static_cast<int32_t>((record.size() - 8) / 2));
}

}  // namespace

bool TryInput(std::string_view bytes) {
  Input input{bytes};
  WriteFiles(input);
  const Owned file = OpenShapeFile(PathOf(".shp"));
  if (!ErrorOf(file).empty()) return false;
  ShapeFile_SetReadOnly(file, input.Flag());
  // Without this the .prj names the system, if there is one.
  if (const int grid = input.OneOf({0, 1, 2}); grid < 2) {
    ShapeFile_SetDatumGridTemplate(file, NewPosition(PELORUS_DATUM_WGS84, grid, 32));
  }
  const bool read = ReadInOrder(file);
  Select(file, input);
  const bool shown = Draw(file, input);
  ShapeFile_Close(file);
  Append();
  return read && shown;
}

std::vector<std::string> MakeSeeds() {
  const std::string table =
      PackTable({{"NAME", 'C', 6}, {"SIZE", 'N', 6}, {"OPEN", 'L', 1}, {"SINCE", 'D', 8}, {"DEPTH", 'F', 5}},
                {{"North", "12.5", "T", "19991231", "1e3"},
                 {"", "", "?", "", ""},
                 {"South", "-3", "n", "20240229", "0.25"},
                 {"south", "7", "Y", "00000000", "*"}});
  std::vector<std::string> seeds;
  char turn = 0;
  for (const int32_t type : {1, 3, 5, 8, 11, 13, 15, 18, 21, 23, 25, 28}) {
    const ShapefileBytes bytes = PackShapefile(type, FeaturesOf(type));
    // Only the template WGS 84 converts to the maps; the others need a map fitted to them.
    const char system = turn % 6 < 4 ? 0 : static_cast<char>(turn % 6 - 3), map = system == 0 ? turn / 2 % 2 : 2;
    const bool has_prj = system == 2;
    const std::string choices{0, turn, system, 10, 100, 10, 100, turn, map, turn, 0, 0, 0, turn, turn, 0, 0};
    seeds.push_back(JoinPieces({choices, bytes.shp, bytes.shx, table, turn % 2 == 0 ? CacheOf(bytes) : "",
                                std::string{has_prj ? kWgs84Prj : ""}}));
    ++turn;
  }

  // Pairs that editors changed: records grown, shrunk and emptied, so that the .shp holds what the .shx left behind.
  for (const int32_t type : {5, 18, 1}) {
    ShapefileBytes pair = PackShapefile(type, FeaturesOf(type));
    const Feature larger{RectangleRing(10.0, 49.5, 10.6, 49.9), RectangleRing(10.7, 49.5, 10.8, 49.6)};
    Rewrite(pair, type, 1, type % 10 == 1 ? Feature{} : larger);
    Rewrite(pair, type, 3,
            type % 10 == 5 ? Feature{{{10.3, 49.6}, {10.4, 49.6}, {10.3, 49.7}, {10.3, 49.6}}} : Feature{});
    const std::string choices{0, turn, 0, 10, 100, 10, 100, turn, 0, turn, 0, 0, 0, turn, turn, 0, 0};
    seeds.push_back(JoinPieces({choices, pair.shp, pair.shx, table, turn % 2 == 0 ? CacheOf(pair) : "", ""}));
    // A writer that stopped between its two files leaves a record behind those that the .shx knows of.
    pair.shp += RecordOf(type, 4, FeaturesOf(type).front());
    PatchBigEndian(pair.shp, 24, static_cast<int32_t>(pair.shp.size() / 2));
    seeds.push_back(JoinPieces({choices, pair.shp, pair.shx, table, "", ""}));
    ++turn;
  }
  return seeds;
}

}  // namespace pelorus::test
