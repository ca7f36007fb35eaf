// Shapefiles as other programs write them: GDAL, shapelib's own programs, Natural Earth, and damaged or odd ones made
// by hand. Each is read through the library as shapelib reads it.
#include <gmock/gmock.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <sstream>

#include "support/child_process.h"
#include "support/natural_earth.h"
#include "support/peers/shapelib.h"
#include "support/scratch.h"
#include "support/shapes.h"

namespace pelorus::test {
namespace {

using std::filesystem::path;

// Runs a command of the shell in the folder, from a script there, as it may be longer than an argument can be. Its
// output goes to log.txt there.
void RunIn(const ScratchFolder& folder, const std::string& command) {
  WriteWholeFile(folder / "command.sh", command + '\n');
  const std::string line = "cd '" + folder.Path().string() + "' && sh command.sh >>log.txt 2>&1";
  ASSERT_EQ(std::system(line.c_str()), 0) << command.substr(0, 200) << '\n' << ReadWholeFile(folder / "log.txt");
}

// All the digits of a double.
std::string Digits(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.17g", value);
  return text.data();
}

// A field as the library gives it, or as shapelib's reading says it should be.
struct Value {
  int32_t type = PELORUS_FIELD_NONE;
  std::string text;  // Without leading and trailing blanks.
  double number = 0;
  int32_t logical = 0;
  int32_t date = 0;  // As YYYYMMDD.

  friend bool operator==(const Value&, const Value&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Value& v) {
    return out << v.type << " '" << v.text << "' " << v.number << ' ' << v.logical << ' ' << v.date;
  }
};

// The bytes of a text that the caller owned, which is freed. Each byte of a table is one unit of 0 to 255.
std::string BytesOf(BSTR text) {
  const std::u16string units{text, SysStringLen(text)};
  SysFreeString(text);
  EXPECT_TRUE(std::ranges::all_of(units, [](char16_t unit) { return unit <= 0xFF; }));
  return Narrow(units);
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text.erase(0, text.find_first_not_of(' '));
}

Value ValueOf(PelorusDataField* field) {
  Value value;
  value.type = DataField_GetFieldType(field);
  int32_t year = 0, month = 0, day = 0;
  switch (value.type) {
    case PELORUS_FIELD_CHARACTER: {
      BSTR text = nullptr;
      DataField_GetStrField(field, &text);
      value.text = Trimmed(BytesOf(text));
      break;
    }
    case PELORUS_FIELD_NUMBER: value.number = Get(DataField_GetNumberField, field); break;
    case PELORUS_FIELD_LOGICAL: value.logical = DataField_GetLogicalField(field); break;
    case PELORUS_FIELD_DATE:
      DataField_GetDateField(field, &year, &month, &day);
      value.date = year * 10000 + month * 100 + day;
      break;
    default: break;
  }
  return value;
}

// The digits of a date from `start`, as many as there are up to `count`.
int32_t DatePart(const std::string& text, size_t start, size_t count) {
  return start < text.size() ? std::atoi(text.substr(start, count).c_str()) : 0;
}

// What a column's letter makes of shapelib's text and number.
Value ExpectedValue(char letter, const std::string& text, double number) {
  switch (std::toupper(letter)) {
    case 'C': return {PELORUS_FIELD_CHARACTER, text};
    case 'N':
    case 'F': return {PELORUS_FIELD_NUMBER, "", number};
    case 'D':
      return {PELORUS_FIELD_DATE, "", 0, 0,
              DatePart(text, 0, 4) * 10000 + DatePart(text, 4, 2) * 100 + DatePart(text, 6, 2)};
    case 'L': {
      const std::string letters = "YNTF";
      const size_t code = text.empty() ? std::string::npos : letters.find(static_cast<char>(std::toupper(text[0])));
      if (code == std::string::npos) return {};
      return {PELORUS_FIELD_LOGICAL, "", 0, static_cast<int32_t>(code) + 1};
    }
    default: return {};
  }
}

std::string ColumnName(PelorusDataRecord* record, int32_t index) {
  BSTR name = nullptr;
  DataRecord_GetColumnNameByIndex(record, index, &name);
  return BytesOf(name);
}

void ExpectAttributes(PelorusShapeFile* file, const PeerTable& table) {
  const auto count = static_cast<int32_t>(table.text.size());
  for (int32_t id = 1; id <= count; ++id) {
    const Owned record{ShapeFile_GetAttributeByID(file, id), DataRecord_Delete};
    ASSERT_NE(record.get(), nullptr) << id;
    ASSERT_EQ(DataRecord_GetCount(record), std::ssize(table.columns));
    for (int32_t column = 0; column < std::ssize(table.columns); ++column) {
      const PeerColumn& peer = table.columns[column];
      SCOPED_TRACE(testing::Message() << "record " << id << ", column " << peer.name);
      EXPECT_EQ(ColumnName(record, column + 1), peer.name);
      const Owned field{DataRecord_GetFieldByIndex(record, column + 1), DataField_Delete};
      EXPECT_EQ(ValueOf(field), ExpectedValue(peer.letter, table.text[id - 1][column], table.numbers[id - 1][column]));
    }
  }
  EXPECT_EQ(ShapeFile_GetAttributeByID(file, count + 1), nullptr);
}

// The numbers of the records in the order in which they stand in the .shp, which after an edit may not be theirs.
std::vector<int32_t> IdsInFileOrder(const PeerFile& file) {
  std::vector<int32_t> ids(file.features.size());
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int32_t>(i) + 1;
  if (file.offsets.size() == ids.size())
    std::ranges::stable_sort(ids, {}, [&](int32_t id) { return file.offsets[id - 1]; });
  return ids;
}

// Reads `shp` in fixed-size and in dynamic shapes, in file order, by record number and through an area selection, from
// a scan and then from the cache file, and expects what shapelib reads: the type, the box, the nodes and number of
// each record, and its attributes.
void ExpectToRead(const path& shp, const PeerFile& expected, const PeerTable* table,
                  const std::string& open_error = "") {
  const path cache = path{shp}.replace_extension(".ShapeCache");
  std::filesystem::remove(cache);
  const std::vector<int32_t> expected_ids = IdsInFileOrder(expected);
  for (const bool fixed_size : {true, false}) {
    SCOPED_TRACE(fixed_size ? "fixed-size, from a scan" : "dynamic, from the cache file");
    const auto file = OpenShapeFile(shp);
    EXPECT_EQ(ErrorOf(file), open_error);
    ShapeFile_SetReadOnly(file, fixed_size);
    EXPECT_EQ(ShapeFile_GetShapeFileType(file), expected.type);
    EXPECT_EQ(ExtentOf(file), expected.extent);
    std::vector<Feature> features;
    std::vector<int32_t> ids;
    while (const auto shape = ReadShape(file)) {
      features.push_back(FeatureOf(shape));
      ids.push_back(Shape_GetShapeID(shape));
      if (!features.back().empty() && ids.back() >= 1 && ids.back() <= std::ssize(expected.boxes)) {
        EXPECT_EQ(ExtentOf(shape), expected.boxes[ids.back() - 1]) << ids.back();
      }
    }
    EXPECT_EQ(ErrorOf(file), "");
    ASSERT_EQ(ids, expected_ids);
    for (size_t i = 0; i < features.size(); ++i) {
      ASSERT_TRUE(features[i] == expected.features[ids[i] - 1]) << "record " << ids[i];
    }
    if (table && fixed_size) ExpectAttributes(file, *table);
    for (const int32_t id : {std::ssize(features), std::ssize(features) / 2, int64_t{1}}) {
      if (id < 1) continue;
      ShapeFile_Seek(file, static_cast<int32_t>(id));
      const auto shape = ReadShape(file);
      ASSERT_NE(shape.get(), nullptr) << id << ' ' << ErrorOf(file);
      EXPECT_TRUE(FeatureOf(shape) == expected.features[id - 1]) << id;
    }

    SelectArea(file, {-1e300, 1e300, -1e300, 1e300});
    std::vector<int32_t> selected;
    while (const auto shape = ReadShape(file)) {
      const int32_t id = Shape_GetShapeID(shape);
      selected.push_back(id);
      ASSERT_TRUE(id >= 1 && id <= std::ssize(features) && FeatureOf(shape) == expected.features[id - 1]) << id;
    }
    EXPECT_EQ(ErrorOf(file), "");
    std::ranges::sort(selected);
    std::vector<int32_t> with_nodes;
    for (size_t i = 0; i < expected.features.size(); ++i) {
      if (!expected.features[i].empty()) with_nodes.push_back(static_cast<int32_t>(i) + 1);
    }
    EXPECT_EQ(selected, with_nodes);
    ShapeFile_WriteCache(file);
  }
  EXPECT_TRUE(exists(cache));
  std::filesystem::remove(cache);
}

// The same, with shapelib reading the same files.
void ExpectToReadAsShapelibDoes(const path& shp) {
  SCOPED_TRACE(shp.filename().string());
  const PeerFile expected = ReadWithShapelib(shp);
  std::optional<PeerTable> table;
  for (const char* extension : {".dbf", ".DBF"}) {
    const path dbf = path{shp}.replace_extension(extension);
    if (!table && exists(dbf)) table = ReadTableWithShapelib(dbf);
  }
  ExpectToRead(shp, expected, table ? &*table : nullptr);
}

TEST(ShapefileZoo, EveryNaturalEarthLayerReadsAsShapelibReadsIt) {
  const ScratchFolder folder;
  const std::vector<std::string> layers = NaturalEarthLayers();
  ASSERT_GE(layers.size(), 10U);
  for (const std::string& layer : layers) ExpectToReadAsShapelibDoes(CopyNaturalEarth(layer, folder));
}

// Well-known text of shapes in XYZM; GDAL leaves out what a type does not hold.
std::string Coordinates(const Vertices& vertices) {
  std::string text = "(";
  for (const Vertex& v : vertices) {
    text += (text.size() > 1 ? "," : "") + Digits(v.x) + ' ' + Digits(v.y) + ' ' + Digits(v.z) + ' ' + Digits(v.m);
  }
  return text + ')';
}

Vertices Circle(double x, double y, double radius, int count, bool clockwise) {
  Vertices ring;
  for (int i = 0; i <= count; ++i) {
    const double angle = (clockwise ? -2 : 2) * std::numbers::pi * (i % count) / count;
    ring.push_back({x + radius * std::cos(angle), y + radius * std::sin(angle), 100.0 + i, -0.5 * i});
  }
  return ring;
}

Vertices Line(double x, double y, int count) {
  Vertices line;
  for (int i = 0; i < count; ++i) line.push_back({x + 0.001 * i, y + std::sin(i * 0.01), 1e5 * i, 1.0 / (i + 1)});
  return line;
}

// A few records of each kind: null ones among them, empty and degenerate ones, and one of over 32000 bytes.
std::vector<std::string> ShapesOfKind(std::string_view kind) {
  if (kind == "POINT") {
    return {"POINT ZM (1.5 -2.25 3 4)", "", "POINT ZM (-179.999999 89.123456789 -1e-300 1e300)", "POINT EMPTY",
            "POINT ZM (0 0 0 0)"};
  }
  if (kind == "ARC") {
    return {"MULTILINESTRING ZM (" + Coordinates(Line(0, 0, 3)) + ",EMPTY," + Coordinates(Line(5, 5, 2)) + ")",
            "",
            "LINESTRING ZM " + Coordinates(Line(-10, 40, 5000)),
            "LINESTRING ZM (7 7 7 7)",
            "MULTILINESTRING ZM ((5 5 5 5,5 5 5 5))",
            "LINESTRING EMPTY"};
  }
  if (kind == "POLYGON") {
    const std::string island =
        "(" + Coordinates(Circle(20, 20, 5, 12, true)) + "," + Coordinates(Circle(20, 20, 1, 6, false)) + ")";
    return {"POLYGON ZM (" + Coordinates(Circle(0, 0, 10, 20, true)) + "," + Coordinates(Circle(-3, 0, 2, 8, false)) +
                "," + Coordinates(Circle(3, 0, 2, 8, false)) + ")",
            "",
            "MULTIPOLYGON ZM (" + island + ",((30 30 1 1,30 31 1 1,31 31 1 1,30 30 1 1)))",
            "POLYGON ZM (" + Coordinates(Circle(50, -50, 7, 4000, true)) + ")",
            "POLYGON ZM ((0 0 0 0,0 1 0 0,1 0 0 0))",
            "POLYGON EMPTY"};
  }
  const Vertices points = Line(3, 3, 3000);
  return {"MULTIPOINT ZM (" + Coordinates({points.begin(), points.begin() + 3}) + ")",
          "",
          "MULTIPOINT ZM (" + Coordinates({points.begin(), points.begin() + 1}) + ")",
          "MULTIPOINT ZM (" + Coordinates(points) + ")",
          "MULTIPOINT EMPTY",
          "MULTIPOINT ZM ((1 1 1 1),(1 1 1 1))"};
}

// Attributes in every type that GDAL writes to a table; names of 10 letters, and one that it cuts to 10.
constexpr const char* kGdalColumnTypes = "Integer,Real(12.4),String(254),Date,Integer(Boolean),Real(5.2),String(1),WKT";
constexpr const char* kGdalColumnNames = "COUNT,AREA_KM2,LONG_TEXT1,SINCE,OPEN,SMALL,ELEVEN_CHAR,WKT";

std::string GdalRow(size_t i, const std::string& wkt) {
  const std::vector<std::string> rows = {R"(7,12.3456,Köln — Ünïcødé,1999-12-31,1,3.14159,A)", R"(-3,,,,0,123456.789,)",
                                         R"(,0.5,"a, b",2024-02-29,,-1,ß)",
                                         R"(2147483647,-1e7,x,1900-01-01,1,99.999,)"};
  return rows[i % rows.size()] + ",\"" + wkt + "\"\n";
}

TEST(ShapefileZoo, FilesThatGdalWritesReadAsShapelibReadsThem) {
  const ScratchFolder folder;
  const struct {
    const char* kind;
    const char* type;  // GDAL's name.
    const char* encoding;
  } cases[] = {
      {"POINT", "POINT", "UTF-8"},
      {"POINT", "POINTZ", "LATIN1"},
      {"POINT", "POINTM", "UTF-8"},
      {"POINT", "POINTZM", "LATIN1"},
      {"ARC", "ARC", "LATIN1"},
      {"ARC", "ARCZ", "UTF-8"},
      {"ARC", "ARCM", "LATIN1"},
      {"ARC", "ARCZM", "UTF-8"},
      {"POLYGON", "POLYGON", "UTF-8"},
      {"POLYGON", "POLYGONZ", "LATIN1"},
      {"POLYGON", "POLYGONM", "UTF-8"},
      {"POLYGON", "POLYGONZM", "LATIN1"},
      {"MULTIPOINT", "MULTIPOINT", "UTF-8"},
      {"MULTIPOINT", "MULTIPOINTZ", "LATIN1"},
      {"MULTIPOINT", "MULTIPOINTM", "UTF-8"},
      {"MULTIPOINT", "MULTIPOINTZM", "LATIN1"},
  };
  for (const auto& c : cases) {
    const std::string name = c.type;
    std::string csv = std::string{kGdalColumnNames} + '\n';
    const std::vector<std::string> shapes = ShapesOfKind(c.kind);
    for (size_t i = 0; i < shapes.size(); ++i) csv += GdalRow(i, shapes[i]);
    WriteWholeFile(folder / (name + ".csv"), csv);
    WriteWholeFile(folder / (name + ".csvt"), kGdalColumnTypes);
    RunIn(folder, "ogr2ogr -f 'ESRI Shapefile' " + name + ".shp " + name +
                      ".csv -oo GEOM_POSSIBLE_NAMES=WKT -oo KEEP_GEOM_COLUMNS=NO -lco SHPT=" + name +
                      " -lco ENCODING=" + c.encoding);
    ExpectToReadAsShapelibDoes(folder / (name + ".shp"));
  }

  // Names in capitals, extensions included.
  for (const char* extension : {".shp", ".shx", ".dbf", ".cpg"}) {
    std::string upper = extension;
    for (char& letter : upper) letter = static_cast<char>(std::toupper(letter));
    std::filesystem::rename(folder / ("POLYGONZ" + std::string{extension}), folder / ("ROADS" + upper));
  }
  ExpectToReadAsShapelibDoes(folder / "ROADS.SHP");
  // Only some names in capitals, as copies between systems leave them.
  std::filesystem::rename(folder / "ARC.shx", folder / "ARC.SHX");
  std::filesystem::rename(folder / "ARC.dbf", folder / "ARC.DBF");
  ExpectToReadAsShapelibDoes(folder / "ARC.shp");
  // A name in UTF-8, with blanks and dots.
  const std::string local_name =
      "Stra\xC3\x9F"
      "en \xC3\xA9t\xC3\xA9 v1.2";
  for (const char* extension : {".shp", ".shx", ".dbf", ".cpg"}) {
    std::filesystem::rename(folder / ("ARCM" + std::string{extension}), folder / (local_name + extension));
  }
  ExpectToReadAsShapelibDoes(folder / (local_name + ".shp"));

  // Surfaces of many patches are a type of their own, which the library does not read.
  RunIn(folder,
        "ogr2ogr -f 'ESRI Shapefile' patches.shp POLYGONZ.csv -oo GEOM_POSSIBLE_NAMES=WKT "
        "-oo KEEP_GEOM_COLUMNS=NO -lco SHPT=MULTIPATCH");
  const auto patches = OpenShapeFile(folder / "patches.shp");
  EXPECT_EQ(ShapeFile_GetShapeFileType(patches), 31);
  EXPECT_EQ(ReadShape(patches).get(), nullptr);
  EXPECT_EQ(ErrorOf(patches), "10003 Unknown shape type.");
  SelectArea(patches, {-1e9, 1e9, -1e9, 1e9});
  EXPECT_EQ(ErrorOf(patches), "10003 Unknown shape type.");
  EXPECT_EQ(ReadShape(patches).get(), nullptr);
  const Owned record{ShapeFile_GetAttributeByID(patches, 1), DataRecord_Delete};
  EXPECT_EQ(DataRecord_GetCount(record), 7);
}

// The arguments of shapelib's shpadd for one shape: "x y [z] [m]" for each node, and "+" before each further part.
std::string ShpaddArguments(const Feature& feature, bool z, bool m) {
  std::string arguments;
  for (const Vertices& part : feature) {
    if (!arguments.empty()) arguments += " +";
    for (const Vertex& v : part) {
      arguments += ' ' + Digits(v.x) + ' ' + Digits(v.y);
      if (z) arguments += ' ' + Digits(v.z);
      if (m) arguments += ' ' + Digits(v.m);
    }
  }
  return arguments;
}

TEST(ShapefileZoo, FilesThatShapelibsProgramsWriteReadAsShapelibReadsThem) {
  const ScratchFolder folder;
  const Vertices square = RectangleRing(-1, -1, 1, 1);
  const Vertices hole{{-0.5, -0.5, 1, 2}, {0.5, -0.5, 3, 4}, {0.5, 0.5, 5, 6}, {-0.5, 0.5, 7, 8}, {-0.5, -0.5, 1, 2}};
  const std::vector<Feature> polys{
      {square, hole}, {}, {Circle(10, 10, 3, 5000, true)}, {Line(0, 0, 4), Line(1, 1, 1), Line(2, 2, 3)}};
  const std::vector<Feature> points{{{{1.25, -2.5, 3, 4}}}, {}, {{{-1e-9, 1e9, -5, 6}}}, {}};
  const Vertices many = Line(7, 7, 3000);
  const std::vector<Feature> multipoints{{Line(-5, 5, 3)}, {}, {many}, {{many.front()}}};
  for (const char* type : {"point", "arc", "polygon", "multipoint"}) {
    for (const char* dimension : {"", "z", "m"}) {
      const std::string name = type + std::string{dimension};
      const bool z = *dimension == 'z', m = *dimension != '\0';
      const std::vector<Feature>& features = name.starts_with("point")   ? points
                                             : name.starts_with("multi") ? multipoints
                                                                         : polys;
      RunIn(folder, "shpcreate " + name + ' ' + name);
      for (const Feature& feature : features) {
        RunIn(folder, "shpadd " + name + (z ? " -zm" : m ? " -m" : "") + ShpaddArguments(feature, z, m));
      }
      // Names of 10 letters, texts in Latin-1, and numbers too wide for their columns.
      RunIn(folder, "dbfcreate " + name + " -s NAME_OF_10 20 -n VALUE 10 3 -n NARROW 4 1 -s EMPTY 1 -n WIDE 40 12");
      RunIn(folder, "dbfadd " + name + " 'K\xF6ln' 12.3456 1e40 '' -123456789.123456789012");
      RunIn(folder, "dbfadd " + name + " '' '' '' '' ''");
      RunIn(folder, "dbfadd " + name + " 'a text longer than its column' 1234567890123 -99.95 x 0");
      ExpectToReadAsShapelibDoes(folder / (name + ".shp"));
    }
  }
}

// Polygons with holes and islands, a null record among them, and a ring of over 32000 bytes.
const std::vector<Feature>& ZooPolygons() {
  static const std::vector<Feature> polygons{
      {Circle(0, 0, 10, 20, true), Circle(2, 0, 3, 7, false), Circle(30, 0, 2, 5, true)},
      {},
      {Circle(-40, 20, 6, 3000, true)},
      {RectangleRing(1, 1, 3, 3), RectangleRing(5, 1, 6, 2)},
  };
  return polygons;
}

// A dBase III table as many writers leave it: every type of column, text in Latin-1 and UTF-8, numbers that overflowed
// their column, columns of no width and of the greatest, and deleted records.
std::string ZooTable() {
  const std::vector<TableColumn> columns{
      {"NAME", 'C', 20},
      {"GR\xD6\xDF"
       "E_\xC3\xBC",
       'C', 30},
      {"TEN_LETTER", 'N', 12},
      {"ELEVENCHARS", 'F', 19},
      {"FLAG", 'L', 1},
      {"SINCE", 'D', 8},
      {"NOTES", 'M', 10},
      {"WIDE_TEXT", 'C', 254},
      {"WIDE_NUM", 'N', 255},
      {"NOTHING", 'C', 0},
      {"lower", 'n', 6},
      {"SHORT_DATE", 'D', 6},
  };
  const std::string long_number = std::string(240, ' ') + "-1234.5678e-2";
  const std::vector<std::vector<std::string>> rows{
      {"K\xF6ln", "Z\xC3\xBCrich \xE2\x80\x94 \xE6\x9D\xB1\xE4\xBA\xAC", "    12.500", "-1.23456789012E+05", "Y",
       "19991231", "         1", std::string(254, 'w'), long_number, "", "  -0.5", "199912"},
      {"", "", "************", "*******************", "?", "", "", "", "", "", "", ""},
      {" padded ", "\xC3\xA9t\xC3\xA9", "1,5", "  1.5e3", "n", "00000000", "        17", "x", "7", "", "+3", "2024"},
      {"\xA0\xFF\xE9", "plain", "-0", ".25", "T", "20240229", "", "end", "   1e308", "", "abc", ""},
      {"deleted", "gel\xC3\xB6scht", "99", "-99", "f", "18000101", "", "", "", "", "1", "180001"},
  };
  std::string table = PackTable(columns, rows);
  const size_t header = 32 + 32 * columns.size() + 1, record = table.size() - 1 - header;
  table[header + 4 * (record / rows.size())] = '*';
  table[header + 1 * (record / rows.size())] = '*';
  return table;
}

TEST(ShapefileZoo, HandMadeTablesAndOddLayoutsReadAsShapelibReadsThem) {
  const ScratchFolder folder;
  const ShapefileBytes pristine = PackShapefile(PELORUS_SHAPE_POLYGON_Z, ZooPolygons());
  for (const char* name : {"pristine", "odd"}) {
    WriteWholeFile(folder / (std::string{name} + ".shp"), pristine.shp);
    WriteWholeFile(folder / (std::string{name} + ".shx"), pristine.shx);
  }
  const std::string table = ZooTable();
  WriteWholeFile(folder / "pristine.dbf", table);
  WriteWholeFile(folder / "odd.dbf", table);
  WriteWholeFile(folder / "odd.cpg", "UTF-8");
  ExpectToReadAsShapelibDoes(folder / "odd.shp");

  // Tables as other writers lay them out: room behind the descriptors, no end mark, and bytes behind the fields.
  const auto u16_at = [](const std::string& bytes, size_t offset) {
    return static_cast<size_t>(static_cast<uint8_t>(bytes[offset]) | static_cast<uint8_t>(bytes[offset + 1]) << 8);
  };
  const auto with_u16_at = [](std::string bytes, size_t offset, size_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
    return bytes;
  };
  const size_t header_length = u16_at(table, 8), record_length = u16_at(table, 10);
  std::string room = with_u16_at(table, 8, header_length + 263);
  room.insert(header_length, 263, '\0');
  std::string unmarked = with_u16_at(table, 8, header_length - 1);
  unmarked.erase(header_length - 1, 1);
  std::string slack = with_u16_at(table, 10, record_length + 2);
  for (size_t record = u16_at(table, 4); record > 0; --record)
    slack.insert(header_length + record * record_length, "~~");
  for (const std::string& layout : {room, unmarked, slack}) {
    WriteWholeFile(folder / "odd.dbf", layout);
    ExpectToReadAsShapelibDoes(folder / "odd.shp");
  }

  const PeerFile expected = ReadWithShapelib(folder / "pristine.shp");
  const PeerTable expected_table = ReadTableWithShapelib(folder / "pristine.dbf");

  // Damaged indices, which shapelib would not read at all: the library reads the .shp alone.
  const size_t entries = pristine.shx.size() - 100;
  std::string garbage = pristine.shx;
  garbage.replace(100, entries, entries, '\xFF');
  const struct {
    const char* what;
    std::optional<std::string> shx;
    const char* open_error;
  } indices[] = {
      {"none", std::nullopt, ""},
      {"empty", "", ""},
      {"cut", pristine.shx.substr(0, 100 + 8 + 3), ""},
      {"header only", pristine.shx.substr(0, 100), ""},
      {"garbage entries", garbage, ""},
      {"cut header", pristine.shx.substr(0, 20), "10003 Shape type missmatched."},
  };
  for (const auto& c : indices) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder / "odd.shx");
    if (c.shx) WriteWholeFile(folder / "odd.shx", *c.shx);
    ExpectToRead(folder / "odd.shp", expected, &expected_table, c.open_error);
  }

  // Older editors leave stretches of the old records between the new ones, which only the index steps over; others
  // leave room inside a record, behind its content.
  const auto record_start = [&](size_t record) {
    size_t offset = 100;
    for (size_t i = 0; i < record; ++i) {
      uint32_t words = 0;
      for (size_t byte = 4; byte < 8; ++byte) words = words << 8 | static_cast<uint8_t>(pristine.shp[offset + byte]);
      offset += 8 + 2 * size_t{words};
    }
    return offset;
  };
  for (const bool inside : {false, true}) {
    for (const size_t before : {size_t{1}, size_t{2}, size_t{3}}) {
      SCOPED_TRACE(testing::Message() << (inside ? "room inside record " : "gap before record ") << before);
      ShapefileBytes gapped = pristine;
      gapped.shp.insert(record_start(before), std::string(40, '\x5A'));
      PatchBigEndian(gapped.shp, 24, static_cast<int32_t>(gapped.shp.size() / 2));
      for (size_t i = before; i < ZooPolygons().size(); ++i) {
        PatchBigEndian(gapped.shx, 100 + 8 * i, static_cast<int32_t>((record_start(i) + 40) / 2));
      }
      if (inside) {
        const auto words = static_cast<int32_t>((record_start(before) - record_start(before - 1) - 8 + 40) / 2);
        PatchBigEndian(gapped.shp, record_start(before - 1) + 4, words);
        PatchBigEndian(gapped.shx, 100 + 8 * (before - 1) + 4, words);
      }
      WriteWholeFile(folder / "odd.shp", gapped.shp);
      WriteWholeFile(folder / "odd.shx", gapped.shx);
      ExpectToReadAsShapelibDoes(folder / "odd.shp");
    }
  }
}

// Prints what pyshp, through the .shx, and GDAL read: a line for each record, with the reader's name, the record's
// index and the X and Y of its nodes.
constexpr const char* kReadBack = R"(import sys
import shapefile
from osgeo import ogr

reader = shapefile.Reader(sys.argv[1])
for i in range(len(reader)):
    print('pyshp', i, *[repr(v) for point in reader.shape(i).points for v in point[:2]])

def nodes(geometry):
    if geometry is None:
        return []
    if geometry.GetGeometryCount() > 0:
        return [v for k in range(geometry.GetGeometryCount()) for v in nodes(geometry.GetGeometryRef(k))]
    return [v for point in geometry.GetPoints() or [] for v in point[:2]]

dataset = ogr.Open(sys.argv[1])  # Kept, since its layers do not hold it.
for feature in dataset.GetLayer(0):
    print('gdal', feature.GetFID(), *[repr(v) for v in nodes(feature.GetGeometryRef())])
)";

// The same for the M values of the nodes.
constexpr const char* kReadMeasures = R"(import sys
import shapefile
from osgeo import ogr

reader = shapefile.Reader(sys.argv[1])
for i in range(len(reader)):
    print('pyshp', i, *[repr(v) for v in getattr(reader.shape(i), 'm', [])])

def measures(geometry):
    if geometry is None:
        return []
    if geometry.GetGeometryCount() > 0:
        return [v for k in range(geometry.GetGeometryCount()) for v in measures(geometry.GetGeometryRef(k))]
    return [geometry.GetM(k) for k in range(geometry.GetPointCount())]

dataset = ogr.Open(sys.argv[1])
for feature in dataset.GetLayer(0):
    print('gdal', feature.GetFID(), *[repr(v) for v in measures(feature.GetGeometryRef())])
)";

// Copies a shapefile record by record, as pyshp's users rewrite one.
constexpr const char* kRewrite = R"(import sys
import shapefile

reader = shapefile.Reader(sys.argv[1])
writer = shapefile.Writer(sys.argv[2], shapeType=reader.shapeType)
writer.fields = reader.fields[1:]
for both in reader.iterShapeRecords():
    writer.record(*both.record)
    writer.shape(both.shape)
writer.close()
)";

using Flat = std::vector<std::vector<double>>;  // The X and Y of the nodes of each record.

Flat Flatten(const std::vector<Feature>& features) {
  Flat flat;
  for (const Feature& feature : features) {
    std::vector<double>& nodes = flat.emplace_back();
    for (const Vertices& part : feature) {
      for (const Vertex& v : part) nodes.insert(nodes.end(), {v.x, v.y});
    }
  }
  return flat;
}

// What pyshp and GDAL read of the file, by reader, through one of the scripts above.
std::map<std::string, Flat> ReadBack(const ScratchFolder& folder, const path& shp,
                                     const std::string& script = "read_back.py") {
  RunIn(folder, "/usr/bin/python3 " + script + " '" + shp.string() + "' >read_back.txt");
  std::map<std::string, Flat> read;
  std::istringstream lines{ReadWholeFile(folder / "read_back.txt")};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words{line};
    std::string reader;
    size_t index = 0;
    words >> reader >> index;
    Flat& flat = read[reader];
    EXPECT_EQ(index, flat.size()) << line;
    std::vector<double>& nodes = flat.emplace_back();
    for (double value = 0; words >> value;) nodes.push_back(value);
  }
  return read;
}

// Expects pyshp and GDAL, through one of the scripts above, to read those values of the file.
void ExpectPeersToRead(const ScratchFolder& folder, const path& shp, const Flat& expected,
                       const std::string& script = "read_back.py") {
  const std::map<std::string, Flat> read = ReadBack(folder, shp, script);
  for (const char* reader : {"pyshp", "gdal"}) {
    const auto found = read.find(reader);
    ASSERT_NE(found, read.end()) << reader;
    EXPECT_EQ(found->second, expected) << reader;
  }
}

// The records whose box overlaps the area, as shapelib reads them.
std::vector<int32_t> OverlappingIds(const PeerFile& file, const SelectedArea& area) {
  std::vector<int32_t> ids;
  for (size_t i = 0; i < file.features.size(); ++i) {
    const Extent& box = file.boxes[i];
    const bool overlaps = box[0] <= area.x_max && area.x_min <= box[1] && box[2] <= area.y_max && area.y_min <= box[3];
    if (!file.features[i].empty() && overlaps) ids.push_back(static_cast<int32_t>(i) + 1);
  }
  return ids;
}

std::vector<int32_t> SelectedIds(PelorusShapeFile* file, const SelectedArea& area) {
  SelectArea(file, area);
  std::vector<int32_t> ids = ReadIds(file);
  EXPECT_EQ(ErrorOf(file), "");
  std::ranges::sort(ids);
  return ids;
}

std::string Wkt(const char* kind, const Vertices& ring) {
  std::string text = std::string{kind} + " ((";
  for (const Vertex& v : ring) text += (text.back() == '(' ? "" : ",") + Digits(v.x) + ' ' + Digits(v.y);
  return text + "))";
}

// Editors that rewrite records leave the old ones in the .shp, and the .shx out of file order: each such file reads
// as shapelib reads it, its areas hold what shapelib's boxes say, and records appended to it are read by all three
// peers after the old ones.
TEST(ShapefileZoo, FilesThatShapelibAndGdalEditedReadAsTheyDoAndTakeNewRecords) {
  const ScratchFolder folder;
  WriteWholeFile(folder / "read_back.py", kReadBack);
  std::vector<Feature> polygons, multipoints, points;
  for (int i = 0; i < 5; ++i) {
    polygons.push_back({Circle(100.0 * i, 0, 10, 8 + i, true)});
    multipoints.push_back({Line(100.0 * i, 0, 3 + i)});
    points.push_back({{{100.0 * i, 1.0 * i, 0, 0}}});
  }
  const Feature grown{Circle(250, 300, 20, 40, true)}, grown_more{Circle(-250, 300, 20, 90, true)};
  const Feature shrunk{RectangleRing(195, -5, 205, 5)}, moved{Circle(300, 50, 10, 11, true)};
  const struct Edit {
    int index;  // From 0, as shapelib counts.
    Feature feature;
  } grow{1, grown}, grow_more{1, grown_more}, shrink{2, shrunk}, rewrite{3, moved}, grow_last{4, grown};
  const std::string gdal_grown = Wkt("POLYGON", Circle(-50, -300, 30, 60, true));
  const struct {
    const char* name;
    int32_t type;
    std::vector<Edit> edits;
    std::vector<std::string> gdal_edits;  // Pairs of a feature's number from 0 and its new geometry.
    bool out_of_order;                    // Whether the .shx then has its entries out of file order.
  } cases[] = {
      {"grown", PELORUS_SHAPE_POLYGON, {grow}, {}, true},
      {"shrunk", PELORUS_SHAPE_POLYGON, {shrink}, {}, false},
      {"rewritten", PELORUS_SHAPE_POLYGON, {rewrite}, {}, false},
      {"last grown", PELORUS_SHAPE_POLYGON, {grow_last}, {}, false},
      {"grown twice, and more", PELORUS_SHAPE_POLYGON, {grow, shrink, grow_more, rewrite, {0, grown}}, {}, true},
      {"by GDAL",
       PELORUS_SHAPE_POLYGON,
       {},
       {"1", gdal_grown, "2", Wkt("POLYGON", RectangleRing(198, -2, 202, 2))},
       true},
      {"multipoints", PELORUS_SHAPE_MULTIPOINT, {{1, {Line(-300, 300, 40)}}, {3, {Line(300, 0, 1)}}}, {}, true},
      {"a point made null", PELORUS_SHAPE_POINT, {{1, {}}}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Feature>& base = c.type == PELORUS_SHAPE_POLYGON      ? polygons
                                       : c.type == PELORUS_SHAPE_MULTIPOINT ? multipoints
                                                                            : points;
    const path shp = folder / "edited.shp";
    WriteShapefile(shp, c.type, base);
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < base.size() + 1; ++i) rows.push_back({"record " + std::to_string(i + 1)});
    WriteWholeFile(folder / "edited.dbf", PackTable({{"NAME", 'C', 10}}, rows));
    for (const Edit& edit : c.edits) WriteWithShapelib(shp, edit.index, edit.feature);
    if (!c.gdal_edits.empty()) {
      std::vector<std::string> arguments{shp.string()};
      arguments.insert(arguments.end(), c.gdal_edits.begin(), c.gdal_edits.end());
      RunIn(folder, ProgramCommand("gdal_set_features", arguments));
    }
    const PeerFile edited = ReadWithShapelib(shp);
    ASSERT_EQ(edited.features.size(), base.size());
    EXPECT_EQ(!std::ranges::is_sorted(edited.offsets), c.out_of_order);
    ExpectToReadAsShapelibDoes(shp);

    // Around each record's old place and its new one, from a scan and then from the cache file.
    std::vector<SelectedArea> areas;
    for (const std::vector<Feature>* features : {&base, &edited.features}) {
      for (const Feature& feature : *features) {
        if (feature.empty()) continue;
        const auto [x, y] = std::ranges::minmax(feature[0], {}, &Vertex::x);
        const auto [low, high] = std::ranges::minmax(feature[0], {}, &Vertex::y);
        areas.push_back({x.x, y.x, low.y, high.y});
      }
    }
    std::filesystem::remove(folder / "edited.ShapeCache");
    for (const char* source : {"a scan", "the cache file"}) {
      SCOPED_TRACE(source);
      const auto file = OpenShapeFile(shp);
      for (const SelectedArea& area : areas) {
        EXPECT_EQ(SelectedIds(file, area), OverlappingIds(edited, area)) << area.x_min << ' ' << area.y_min;
      }
      ShapeFile_WriteCache(file);
    }

    {
      const auto file = OpenShapeFile(shp, PELORUS_SHAPEFILE_APPEND);
      ShapeFile_Write(file, MakeShape(base[0], static_cast<int32_t>(base.size()) + 1));
      EXPECT_EQ(ErrorOf(file), "");
    }
    const PeerFile appended = ReadWithShapelib(shp);
    ASSERT_EQ(appended.features.size(), base.size() + 1);
    EXPECT_EQ(std::filesystem::file_size(folder / "edited.shx"), 100 + 8 * appended.features.size());
    for (size_t i = 0; i < base.size(); ++i) EXPECT_TRUE(appended.features[i] == edited.features[i]) << i;
    EXPECT_EQ(Flatten({appended.features.back()}), Flatten({base[0]}));
    ExpectPeersToRead(folder, shp, Flatten(appended.features));
    ExpectToReadAsShapelibDoes(shp);
  }
}

// Five polygons, of which shapelib grew the second: it stands at the end of the .shp now, its old copy in its place,
// and the .shx leads past that.
struct EditedPair {
  explicit EditedPair(const ScratchFolder& folder) : shp{folder / "edited.shp"}, shx{folder / "edited.shx"} {
    for (int i = 0; i < 5; ++i) polygons.push_back({Circle(100.0 * i, 0, 10, 8 + i, true)});
    WriteShapefile(shp, PELORUS_SHAPE_POLYGON, polygons);
    WriteWithShapelib(shp, 1, grown);
    edited = ReadWithShapelib(shp);
  }

  // pyshp reads as many records as the table has rows.
  void WriteTable(size_t rows) const {
    std::vector<std::vector<std::string>> names;
    for (size_t i = 1; i <= rows; ++i) names.push_back({"record " + std::to_string(i)});
    WriteWholeFile(path{shp}.replace_extension(".dbf"), PackTable({{"NAME", 'C', 10}}, names));
  }

  // What the library reads of the pair in file order, by ShapeID, in fixed-size shapes.
  std::vector<Feature> ReadInFileOrder(std::vector<int32_t>& ids) const {
    const auto file = OpenShapeFile(shp);
    std::vector<Feature> features;
    while (const auto shape = ReadShape(file)) {
      ids.push_back(Shape_GetShapeID(shape));
      features.push_back(FeatureOf(shape));
    }
    EXPECT_EQ(ErrorOf(file), "");
    return features;
  }

  // Reads the pair in file order, by Seek and through selections, and expects the records of `expected` (as shapelib
  // reads them, in the order of their offsets) and no other.
  void ExpectToRead(const PeerFile& expected) const {
    std::vector<int32_t> ids;
    const std::vector<Feature> features = ReadInFileOrder(ids);
    EXPECT_EQ(ids, IdsInFileOrder(expected));
    for (size_t i = 0; i < std::min(ids.size(), features.size()); ++i) {
      if (ids[i] >= 1 && ids[i] <= std::ssize(expected.features)) {
        EXPECT_TRUE(features[i] == expected.features[ids[i] - 1]) << ids[i];
      }
    }
    const auto file = OpenShapeFile(shp);
    ShapeFile_Seek(file, 2);
    const auto second = ReadShape(file);
    ASSERT_NE(second.get(), nullptr) << ErrorOf(file);
    EXPECT_TRUE(FeatureOf(second) == expected.features[1]);
    // Around the old place of the grown record, and everywhere.
    for (const SelectedArea& area : {SelectedArea{90, 110, -10, 10}, SelectedArea{-1e300, 1e300, -1e300, 1e300}}) {
      SelectArea(file, area);
      std::vector<int32_t> selected = ReadIds(file);
      std::ranges::sort(selected);
      EXPECT_EQ(selected, OverlappingIds(expected, area)) << area.x_min;
    }
  }

  // Appends a polygon through the library, as record 1 + the number of records that shapelib reads, and expects
  // shapelib, pyshp and GDAL to read the pair as before with that record last, and the library to read what they do.
  void ExpectToTakeARecord(const ScratchFolder& folder, const PeerFile& before) const {
    const Feature added{Circle(-300, -300, 5, 6, true)};
    {
      const auto file = OpenShapeFile(shp, PELORUS_SHAPEFILE_APPEND);
      ShapeFile_Write(file, MakeShape(added, static_cast<int32_t>(before.features.size()) + 1));
      EXPECT_EQ(ErrorOf(file), "");
    }
    const PeerFile after = ReadWithShapelib(shp);
    ASSERT_EQ(after.features.size(), before.features.size() + 1);
    EXPECT_EQ(std::filesystem::file_size(shx), 100 + 8 * after.features.size());
    for (size_t i = 0; i < before.features.size(); ++i) EXPECT_TRUE(after.features[i] == before.features[i]) << i;
    EXPECT_EQ(Flatten({after.features.back()}), Flatten({added}));
    WriteWholeFile(folder / "read_back.py", kReadBack);
    WriteTable(after.features.size());
    ExpectPeersToRead(folder, shp, Flatten(after.features));
    ExpectToRead(after);
  }

  const path shp, shx;
  std::vector<Feature> polygons;
  const Feature grown{Circle(250, 300, 20, 40, true)};
  PeerFile edited;
};

// Runs `work` in a child process as a user whom write bits stop, which root is not, and gives what it returns;
// nothing where the child cannot drop its rights.
std::optional<std::string> RunWithoutRights(const std::function<std::string()>& work) {
  if (geteuid() != 0) return work();
  std::array<int, 2> ends{};
  if (pipe(ends.data()) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    close(ends[0]);
    if (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
        setresuid(kNobody, kNobody, kNobody) != 0) {
      _exit(2);
    }
    const std::string output = work();
    const bool written = write(ends[1], output.data(), output.size()) == std::ssize(output);
    _exit(written ? 0 : 1);
  }
  close(ends[1]);
  std::string output;
  std::array<char, 256> piece{};
  for (ssize_t count; (count = read(ends[0], piece.data(), piece.size())) > 0;) output.append(piece.data(), count);
  close(ends[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 2) {
    return std::nullopt;
  }
  EXPECT_EQ(WEXITSTATUS(status), 0);
  return output;
}

// A pair unpacked from an archive, or another user's, may have one file that the user may not write. Appending to it or
// making it anew then changes neither, so every reader still sees the same records; once the user may write both,
// records are appended.
TEST(ShapefileZoo, AnAppendLeavesAPairAloneOfWhichAFileMayNotBeWritten) {
  const ScratchFolder folder;
  const EditedPair pair{folder};
  using std::filesystem::perms;
  std::filesystem::permissions(folder.Path(), perms::all);
  const struct {
    const char* what;
    path locked;
    const char* open_error;
  } cases[] = {
      {"the .shx", pair.shx, "10010 Error opening, reading, writing or seeking file"},
      {"the .shp", pair.shp, "5 Error opening file"},
  };
  for (const auto& c : cases) {
    for (const int32_t mode : {PELORUS_SHAPEFILE_APPEND, PELORUS_SHAPEFILE_CREATE}) {
      SCOPED_TRACE(testing::Message() << c.what << ", mode " << mode);
      for (const path& file : {pair.shp, pair.shx}) {
        std::filesystem::permissions(
            file, file == c.locked ? perms::owner_read | perms::group_read | perms::others_read
                                   : perms::all & ~perms::owner_exec & ~perms::group_exec & ~perms::others_exec);
      }
      const std::string shp_before = ReadWholeFile(pair.shp), shx_before = ReadWholeFile(pair.shx);
      const std::optional<std::string> errors = RunWithoutRights([&] {
        const auto file = OpenShapeFile(pair.shp, mode);
        std::string found = ErrorOf(file) + '|';
        ShapeFile_Write(file, MakeShape(pair.polygons[0], 6));
        return found + ErrorOf(file);
      });
      if (!errors) GTEST_SKIP() << "A child process cannot take the rights of another user, whom write bits stop";
      EXPECT_EQ(*errors, c.open_error + std::string{"|10010 Error opening, reading, writing or seeking file"});
      EXPECT_TRUE(ReadWholeFile(pair.shp) == shp_before);
      EXPECT_TRUE(ReadWholeFile(pair.shx) == shx_before);
      pair.ExpectToRead(pair.edited);
    }
  }
  std::filesystem::permissions(pair.shx, perms::owner_write, std::filesystem::perm_options::add);
  pair.ExpectToTakeARecord(folder, pair.edited);
}

// A writer that stopped between its two files leaves the .shx behind the .shp. Its entries still say which records
// of the .shp are gone; the records behind the last of them are read too, and an append indexes them.
TEST(ShapefileZoo, AnIndexBehindItsShpStaysInForceAndTakesTheRecordsBehindIt) {
  const ScratchFolder folder;
  const EditedPair pair{folder};
  const std::string shx = ReadWholeFile(pair.shx);
  const Feature later{Circle(0, -200, 10, 12, true)};
  WriteWithShapelib(pair.shp, -1, later);
  const PeerFile whole = ReadWithShapelib(pair.shp);
  WriteWholeFile(pair.shx, shx);
  // The other readers go by the .shx alone.
  ASSERT_TRUE(ReadWithShapelib(pair.shp).features == pair.edited.features);
  pair.WriteTable(pair.edited.features.size());
  WriteWholeFile(folder / "read_back.py", kReadBack);
  ExpectPeersToRead(folder, pair.shp, Flatten(pair.edited.features));

  pair.ExpectToRead(whole);
  std::vector<int32_t> ids;
  pair.ReadInFileOrder(ids);
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 3, 4, 5, 2, 6}));
  pair.ExpectToTakeARecord(folder, whole);
}

// Another program appends to a file that the library has open: the library keeps to the records that it knew.
TEST(ShapefileZoo, AFileAppendedToWhileOpenGivesTheRecordsItHadWhenOpened) {
  const ScratchFolder folder;
  const EditedPair pair{folder};
  const auto file = OpenShapeFile(pair.shp);
  WriteWithShapelib(pair.shp, -1, pair.polygons[0]);
  ASSERT_EQ(ReadWithShapelib(pair.shp).features.size(), 6U);
  std::vector<int32_t> ids;
  std::vector<Feature> features;
  while (const auto shape = ReadShape(file)) {
    ids.push_back(Shape_GetShapeID(shape));
    features.push_back(FeatureOf(shape));
  }
  EXPECT_EQ(ErrorOf(file), "");
  EXPECT_EQ(ids, IdsInFileOrder(pair.edited));
  for (size_t i = 0; i < std::min(ids.size(), features.size()); ++i) {
    EXPECT_TRUE(features[i] == pair.edited.features[ids[i] - 1]) << ids[i];
  }
  SelectArea(file, {-1e300, 1e300, -1e300, 1e300});
  std::vector<int32_t> selected = ReadIds(file);
  std::ranges::sort(selected);
  EXPECT_EQ(selected, (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

// A cache file describes the .shp that it was written for. Once another takes its place, one reprojected with records
// of the same sizes, a larger one, or one that another program appended to or grew a record of, selections read what
// the new file holds, whether it is newer than the cache file or not: copies keep their dates.
TEST(ShapefileZoo, ACacheFileOfAnotherVersionOfItsShapefileIsNotTrusted) {
  const ScratchFolder folder;
  std::vector<Feature> many, few;
  for (int i = 0; i < 255; ++i) many.push_back({Circle(-170 + (i % 17) * 20, -70 + (i / 17) * 9, 2, 5 + i % 7, true)});
  few = {many[0], {Circle(0, 0, 1, 40, true)}, {Circle(5, 5, 1, 3, true)}};
  const path shp = folder / "stale.shp", cache = folder / "stale.ShapeCache";
  const auto write_cache = [&](const std::vector<Feature>& features) {
    WriteShapefile(shp, PELORUS_SHAPE_POLYGON, features);
    const auto file = OpenShapeFile(shp);
    SelectArea(file, {-1e300, 1e300, -1e300, 1e300});
    EXPECT_EQ(ReadIds(file).size(), features.size());
    ShapeFile_WriteCache(file);
    ASSERT_TRUE(exists(cache));
  };
  const std::function<void()> replacements[] = {
      [&] {
        write_cache(many);
        RunIn(folder, "ogr2ogr -s_srs EPSG:4326 -t_srs EPSG:3857 moved.shp stale.shp");
        for (const char* extension : {".shp", ".shx"}) {
          std::filesystem::rename(folder / ("moved" + std::string{extension}), path{shp}.replace_extension(extension));
        }
      },
      [&] {
        write_cache(few);
        WriteShapefile(shp, PELORUS_SHAPE_POLYGON, many);
      },
      // Each entry still describes its record, but the cache lacks the new ones.
      [&] {
        write_cache(few);
        for (size_t i = few.size(); i < many.size(); ++i) WriteWithShapelib(shp, -1, many[i]);
      },
      // The grown record stands at the end now, where the cache has no entry, and its old copy where it has one.
      [&] {
        write_cache(many);
        WriteWithShapelib(shp, 13, {Circle(0, 80, 3, 60, true)});
      },
  };
  for (const bool made_older : {false, true}) {
    for (size_t replacement = 0; replacement < std::size(replacements); ++replacement) {
      SCOPED_TRACE(testing::Message() << (replacement == 0   ? "reprojected"
                                          : replacement == 1 ? "larger"
                                          : replacement == 2 ? "appended to"
                                                             : "with a record grown")
                                      << (made_older ? ", dated before the cache file" : ""));
      replacements[replacement]();
      // Some file systems keep times to the second or two.
      for (const char* extension : {".shp", ".shx"}) {
        std::filesystem::last_write_time(
            path{shp}.replace_extension(extension),
            std::filesystem::last_write_time(cache) + (made_older ? -std::chrono::hours{1} : std::chrono::hours{1}));
      }
      const PeerFile expected = ReadWithShapelib(shp);
      // Around some records, and then everywhere. A reprojection leaves records of the same sizes where the cache
      // expects them, which only the first record read tells: there everything comes first.
      std::vector<SelectedArea> areas;
      for (const size_t i : {size_t{0}, size_t{2}, size_t{13}, size_t{200}}) {
        const Extent& box = expected.boxes[i];
        areas.push_back({box[0], box[1], box[2], box[3]});
      }
      const SelectedArea everywhere{-1e300, 1e300, -1e300, 1e300};
      areas.insert(replacement == 0 ? areas.begin() : areas.end(), everywhere);
      {
        // Opened anew, the file serves the selection that it keeps from the start.
        const auto file = OpenShapeFile(shp);
        EXPECT_EQ(SelectedIds(file, everywhere), OverlappingIds(expected, everywhere));
        ShapeFile_Open(file, shp.u16string().c_str(), PELORUS_SHAPEFILE_READ);
        std::vector<int32_t> ids = ReadIds(file);
        std::ranges::sort(ids);
        EXPECT_EQ(ids, OverlappingIds(expected, everywhere));
      }
      for (const char* source : {"the stale cache file", "the cache file written anew"}) {
        SCOPED_TRACE(source);
        const auto file = OpenShapeFile(shp);
        for (const SelectedArea& area : areas) EXPECT_EQ(SelectedIds(file, area), OverlappingIds(expected, area));
        ShapeFile_WriteCache(file);
      }
    }
  }
}

// Rewriting a file of a Z type, pyshp puts "no data" into the header's M range, but the records keep their measures.
TEST(ShapefileZoo, MeasuresOfZRecordsAreReadWhateverTheHeaderSaysOfThem) {
  const ScratchFolder folder;
  WriteWholeFile(folder / "read_measures.py", kReadMeasures);
  WriteWholeFile(folder / "rewrite.py", kRewrite);
  Vertices line;
  for (int i = 0; i < 6; ++i) line.push_back({1.0 * i, 2.0 * (i % 2), 10.0 * i, 1000.0 + i});
  const std::vector<Feature> features{{line, {line.begin(), line.begin() + 3}}, {}, {{line.begin() + 2, line.end()}}};
  for (const int32_t type : {PELORUS_SHAPE_POLYLINE_Z, PELORUS_SHAPE_POLYGON_Z, PELORUS_SHAPE_MULTIPOINT_Z}) {
    SCOPED_TRACE(type);
    std::vector<Feature> written = features;
    if (type == PELORUS_SHAPE_MULTIPOINT_Z) {
      for (Feature& feature : written) feature.resize(std::min<size_t>(feature.size(), 1));
    }
    WriteShapefile(folder / "measured.shp", type, written);
    WriteWholeFile(folder / "measured.dbf", PackTable({{"NAME", 'C', 10}}, {{"a"}, {"b"}, {"c"}}));
    RunIn(folder, "/usr/bin/python3 rewrite.py measured.shp rewritten.shp");
    const path shp = folder / "rewritten.shp";
    const PeerFile peer = ReadWithShapelib(shp);
    ASSERT_LT(peer.extent[6], -1e38);

    std::vector<double> expected;
    Flat by_peer;
    for (const Feature& feature : peer.features) {
      std::vector<double>& measures = by_peer.emplace_back();
      for (const Vertices& part : feature) {
        for (const Vertex& v : part) measures.push_back(v.m);
      }
      expected.insert(expected.end(), measures.begin(), measures.end());
    }
    EXPECT_EQ(std::ranges::count_if(expected, [](double m) { return m >= 1000; }), std::ssize(expected));
    ExpectPeersToRead(folder, shp, by_peer, "read_measures.py");
    for (const bool fixed_size : {true, false}) {
      const auto file = OpenShapeFile(shp);
      ShapeFile_SetReadOnly(file, fixed_size);
      const std::vector<Feature> ours = ReadFeatures(file);
      EXPECT_EQ(ErrorOf(file), "");
      EXPECT_TRUE(ours == peer.features) << fixed_size;
    }
  }
}

TEST(ShapefileZoo, DamagedLargeRecordsGiveNoMoreThanTheFileHolds) {
  const ScratchFolder folder;
  const path shp = folder / "zoo.shp";
  std::mt19937 random{12};
  int shapes_read = 0;
  for (const int32_t type : {PELORUS_SHAPE_POLYGON_Z, PELORUS_SHAPE_POLYLINE_M, PELORUS_SHAPE_MULTIPOINT_Z}) {
    std::vector<Feature> features = ZooPolygons();
    if (type == PELORUS_SHAPE_MULTIPOINT_Z) {
      for (Feature& feature : features) feature.resize(std::min<size_t>(feature.size(), 1));
    }
    const ShapefileBytes sound = PackShapefile(type, features);
    WriteWholeFile(folder / "zoo.shx", sound.shx);
    for (int round = 0; round < 200; ++round) {
      std::string damaged = sound.shp;
      // Mostly where the counts, indices and ranges are.
      for (int i = 0; i < 2; ++i) {
        const size_t at = round % 2 == 0 ? random() % damaged.size() : random() % 200 + 100;
        damaged[at] = "\x00\xFF\x7F\x80\x01\x10"[random() % 6];
      }
      WriteWholeFile(shp, damaged);
      const auto file = OpenShapeFile(shp);
      for (const double resolution : {-1.0, 0.5}) {
        while (const auto shape = ReadShape(file)) {
          ASSERT_LE(Shape_GetTotalNodeCount(shape) * 16U, damaged.size()) << round;
          ++shapes_read;
        }
        SelectArea(file, {-35, 5, 0, 25}, resolution);
      }
    }
  }
  EXPECT_GT(shapes_read, 1000);
}

TEST(ShapefileZoo, ADamagedTableOfEveryColumnTypeGivesNoMoreThanItHolds) {
  const ScratchFolder folder;
  WriteShapefile(folder / "zoo.shp", PELORUS_SHAPE_POLYGON_Z, ZooPolygons());
  const std::string sound = ZooTable();
  std::mt19937 random{8};
  int records_read = 0;
  for (int round = 0; round < 300; ++round) {
    std::string damaged = sound;
    // Mostly in the header and the descriptors, where the lengths and types are.
    const size_t reach = round % 3 == 0 ? damaged.size() : 32 * 13;
    for (int i = 0; i < 3; ++i) damaged[random() % reach] = "\x00\xFF\x7F\x80\x01\x20\x2A"[random() % 7];
    WriteWholeFile(folder / "zoo.dbf", damaged);
    const auto file = OpenShapeFile(folder / "zoo.shp");
    for (int32_t id = 1; id <= 8; ++id) {
      const Owned record{ShapeFile_GetAttributeByID(file, id), DataRecord_Delete};
      if (!record) continue;
      ++records_read;
      ASSERT_LE(DataRecord_GetCount(record) * 32U, damaged.size()) << round;
      for (int32_t column = 1; column <= DataRecord_GetCount(record); ++column) {
        const Owned field{DataRecord_GetFieldByIndex(record, column), DataField_Delete};
        ASSERT_LE(Get(DataField_GetStrField, field).size(), 255U) << round;
        ValueOf(field);
      }
    }
  }
  EXPECT_GT(records_read, 300);
}

}  // namespace
}  // namespace pelorus::test
