// The numbers of dBase tables, NaN and the infinities among them, as pyshp and GDAL write them and as shapelib, pyshp
// and GDAL read them.
#include <gmock/gmock.h>

#include <bit>
#include <cstdlib>
#include <map>
#include <sstream>

#include "support/peers/shapelib.h"
#include "support/scratch.h"
#include "support/shapes.h"

namespace pelorus::test {
namespace {

using std::filesystem::path;

// Writes NaN, the infinities and a plain number into an N and an F column with pyshp and with GDAL. Then prints, for
// each shapefile named, a line for each record and reader: the reader, the file, and the bits of each number that it
// read, "none" where it read none.
constexpr const char* kPeers = R"(import struct, sys
import shapefile
from osgeo import gdal, ogr

gdal.PushErrorHandler('CPLQuietErrorHandler')  # It warns of every number that it reads only in part.

values = [float('nan'), float('inf'), float('-inf'), 2.5]
writer = shapefile.Writer('pyshp', shapeType=shapefile.POINT)
writer.field('DEPTH', 'N', 12, 3)
writer.field('LEVEL', 'F', 19, 11)
for value in values:
    writer.point(1, 2)
    writer.record(value, value)
writer.close()

dataset = ogr.GetDriverByName('ESRI Shapefile').CreateDataSource('gdal.shp')
layer = dataset.CreateLayer('gdal', geom_type=ogr.wkbPoint)
for name in ('DEPTH', 'LEVEL'):
    field = ogr.FieldDefn(name, ogr.OFTReal)
    field.SetWidth(19)
    field.SetPrecision(11)
    layer.CreateField(field)
for value in values:
    feature = ogr.Feature(layer.GetLayerDefn())
    feature.SetField('DEPTH', value)
    feature.SetField('LEVEL', value)
    point = ogr.Geometry(ogr.wkbPoint)
    point.AddPoint_2D(1, 2)
    feature.SetGeometry(point)
    layer.CreateFeature(feature)
dataset = None

def bits(value):
    return 'none' if not isinstance(value, float) else struct.pack('>d', value).hex()

for name in sys.argv[1:]:
    for record in shapefile.Reader(name).records():
        print('pyshp', name, *[bits(value) for value in record])
    read = ogr.Open(name)  # Kept, since its layers do not hold it.
    for feature in read.GetLayer(0):
        print('gdal', name, *[bits(feature.GetField(i)) for i in range(feature.GetFieldCount())])
)";

std::string Bits(double value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(std::bit_cast<uint64_t>(value)));
  return text;
}

using Rows = std::vector<std::vector<std::string>>;  // The bits of each number of each record.

Rows ReadWithLibrary(const path& shp) {
  const auto file = OpenShapeFile(shp);
  Rows rows;
  for (int32_t id = 1;; ++id) {
    const Owned record{ShapeFile_GetAttributeByID(file, id), DataRecord_Delete};
    if (!record) break;
    std::vector<std::string>& row = rows.emplace_back();
    for (int32_t column = 1; column <= DataRecord_GetCount(record); ++column) {
      const Owned field{DataRecord_GetFieldByIndex(record, column), DataField_Delete};
      EXPECT_EQ(DataField_GetFieldType(field), PELORUS_FIELD_NUMBER);
      row.push_back(Bits(Get(DataField_GetNumberField, field)));
    }
  }
  return rows;
}

Rows ReadWithShapelib(const path& dbf) {
  Rows rows;
  for (const std::vector<double>& numbers : ReadTableWithShapelib(dbf).numbers) {
    std::vector<std::string>& row = rows.emplace_back();
    for (const double number : numbers) row.push_back(Bits(number));
  }
  return rows;
}

// Each reader's rows of each file, from the script's lines.
std::map<std::pair<std::string, std::string>, Rows> ReadWithPythonPeers(const std::string& output) {
  std::map<std::pair<std::string, std::string>, Rows> read;
  std::istringstream lines{output};
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words{line};
    std::string reader, file;
    words >> reader >> file;
    std::vector<std::string>& row = read[{reader, file}].emplace_back();
    for (std::string word; words >> word;) row.push_back(word);
  }
  return read;
}

// The numbers as `atof` reads them in the C locale: "nan", "inf" and "infinity" in any case and with a sign, and
// "nan(n)" with n's low 51 bits as its payload. A blank or asterisk field is 0, and so is one without a number.
TEST(DbaseNumbers, NanAndTheInfinitiesReadAsShapelibPyshpAndGdalReadThem) {
  const std::pair<std::string, uint64_t> cases[] = {
      {"nan", 0x7FF8000000000000},
      {"NaN", 0x7FF8000000000000},
      {"-nan", 0xFFF8000000000000},
      {"+NAN", 0x7FF8000000000000},
      {"inf", 0x7FF0000000000000},
      {"-Inf", 0xFFF0000000000000},
      {"+INFINITY", 0x7FF0000000000000},
      {"-infinity", 0xFFF0000000000000},
      {"Infinite", 0x7FF0000000000000},
      {"nanq", 0x7FF8000000000000},
      {"nan(123)", 0x7FF800000000007B},
      {"nan(0x7B)", 0x7FF800000000007B},
      {"nan(010)", 0x7FF8000000000008},
      {"-nan(7)", 0xFFF8000000000007},
      {"nan(08)", 0x7FF8000000000000},
      {"nan(abc)", 0x7FF8000000000000},
      {"nan(0x8000000000001)", 0x7FF8000000000001},
      {"nan(99999999999999999999999)", 0x7FFFFFFFFFFFFFFF},
      {"nan(12", 0x7FF8000000000000},
      {"in", 0},
      {"na", 0},
      {"n a n", 0},
      {"-", 0},
      {"", 0},
      {"******************************", 0},
      {"1e999", 0x7FF0000000000000},
      {"-12.5", 0xC029000000000000},
  };
  const ScratchFolder folder;
  Rows expected_hand;
  std::vector<std::vector<std::string>> texts;
  for (const auto& [text, bits] : cases) {
    texts.push_back({std::string(30 - text.size(), ' ') + text, text});
    expected_hand.push_back({Bits(std::bit_cast<double>(bits)), Bits(std::bit_cast<double>(bits))});
  }
  WriteShapefile(folder / "hand.shp", PELORUS_SHAPE_POINT, std::vector<Feature>(texts.size(), {{{1, 2}}}));
  std::string table = PackTable({{"DEPTH", 'N', 30}, {"LEVEL", 'F', 30}}, texts);
  for (const size_t descriptor : {32, 64}) table[descriptor + 17] = 3;  // Decimals, without which pyshp reads integers.
  WriteWholeFile(folder / "hand.dbf", table);

  WriteWholeFile(folder / "peers.py", kPeers);
  const std::string command =
      "cd '" + folder.Path().string() + "' && /usr/bin/python3 peers.py pyshp.shp gdal.shp hand.shp >peers.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const auto python_peers = ReadWithPythonPeers(ReadWholeFile(folder / "peers.txt"));

  const std::vector<std::string> written = {Bits(NAN), Bits(INFINITY), Bits(-INFINITY), Bits(2.5)};
  for (const char* name : {"pyshp", "gdal", "hand"}) {
    SCOPED_TRACE(name);
    const Rows rows = ReadWithLibrary(folder / (name + std::string{".shp"}));
    if (name == std::string{"hand"}) {
      EXPECT_EQ(rows, expected_hand);
    } else {
      ASSERT_EQ(rows.size(), written.size());
      for (size_t i = 0; i < rows.size(); ++i) EXPECT_THAT(rows[i], testing::Each(written[i]));
    }
    EXPECT_EQ(rows, ReadWithShapelib(folder / (name + std::string{".dbf"})));
    for (const char* reader : {"pyshp", "gdal"}) {
      const Rows& peer = python_peers.at({reader, name + std::string{".shp"}});
      ASSERT_EQ(peer.size(), rows.size()) << reader;
      size_t compared = 0;
      for (size_t i = 0; i < rows.size(); ++i) {
        for (size_t column = 0; column < rows[i].size(); ++column) {
          // pyshp reads no number from the longer forms, nor from asterisks; GDAL none from a blank.
          if (peer[i].at(column) == "none") continue;
          EXPECT_EQ(rows[i][column], peer[i][column]) << reader << ", record " << i + 1 << ", column " << column + 1;
          ++compared;
        }
      }
      // Of the hand-made forms, pyshp reads the ten that Python does, and GDAL all but the blank and the asterisks.
      const size_t all = 2 * rows.size();
      EXPECT_EQ(compared, name != std::string{"hand"} ? all : reader == std::string{"pyshp"} ? 20 : all - 4) << reader;
    }
  }
}

}  // namespace
}  // namespace pelorus::test
