/*
 * Builds .shp, .shx and .dbf files byte by byte in strings, so that tests have input that owes
 * nothing to the code under test. Small helpers turn numbers into little-endian or big-endian
 * bytes; Content packs one record, and PackShapefile joins the records, their index and a header
 * for each file. Only WriteShapefile touches the disk. The Patch functions overwrite numbers in
 * finished bytes.
 */
#include "support/shapefile_fixture.h"

#include <algorithm>

#include "support/scratch.h"

namespace pelorus::test {
namespace {

template <class Value>
std::string Little(Value value) {
  // Copies the bytes as they lie in memory, so the host has to be little-endian.
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

std::string Count(size_t count) { return Little(static_cast<int32_t>(count)); }

std::string Big(size_t value) {
  const std::string little = Count(value);
  return {little.rbegin(), little.rend()};
}

std::string Padded(std::string text, size_t width, char fill) {
  // resize also cuts: a text longer than the width loses its end.
  text.resize(width, fill);
  return text;
}

void AppendVertices(const Feature& feature, Vertices& all) {
  for (const Vertices& part : feature) all.insert(all.end(), part.begin(), part.end());
}

// The minimum and the maximum.
std::string Range(const Vertices& all, double Vertex::*axis) {
  // Sixteen zero bytes keep the fields behind at their places when there are no vertices.
  if (all.empty()) return std::string(2 * sizeof(double), '\0');
  const auto ends = std::ranges::minmax(all, {}, axis);
  return Little(ends.min.*axis) + Little(ends.max.*axis);
}

std::string Box(const Vertices& all) {
  const std::string x = Range(all, &Vertex::x);
  const std::string y = Range(all, &Vertex::y);
  // Range gives minimum and maximum of one axis, 8 bytes each, but a box has both minima first and
  // then both maxima.
  return x.substr(0, 8) + y.substr(0, 8) + x.substr(8) + y.substr(8);
}

std::string Content(int32_t type, const Feature& feature) {
  Vertices all;
  AppendVertices(feature, all);
  // A null record is the type 0 alone, four bytes, whatever the type of the file.
  if (all.empty()) return Count(0);
  // The last digit of a type is its kind and the tens tell of Z and M: 15 is a polygon (5) with Z
  // and M (1), and 25 one with M only (2).
  const bool point = type % 10 == 1;
  const bool poly = type % 10 == 3 || type % 10 == 5;

  std::string bytes = Little(type);
  // A point has no box and no counts; a multipoint has a box and a vertex count, but no part
  // count.
  if (!point) bytes += Box(all) + (poly ? Count(feature.size()) : "") + Count(all.size());
  // Writes the index of each part's first vertex: parts of 5 and 4 vertices give 0 and 5.
  for (size_t part = 0, start = 0; poly && part < feature.size(); start += feature[part++].size()) {
    bytes += Count(start);
  }
  for (const Vertex& vertex : all) bytes += Little(vertex.x) + Little(vertex.y);
  const auto append_values = [&](double Vertex::*axis) {
    // A point has its bare value, without a range before it.
    if (!point) bytes += Range(all, axis);
    for (const Vertex& vertex : all) bytes += Little(vertex.*axis);
  };
  if (type / 10 == 1) append_values(&Vertex::z);
  if (type / 10 != 0) append_values(&Vertex::m);
  return bytes;
}

}  // namespace

Vertices RectangleRing(double x_min, double y_min, double x_max, double y_max) {
  // Up the left side first, which is clockwise with y pointing up; the first corner comes again to
  // close the ring.
  return {{x_min, y_min}, {x_min, y_max}, {x_max, y_max}, {x_max, y_min}, {x_min, y_min}};
}

ShapefileBytes PackShapefile(int32_t type, const std::vector<Feature>& features) {
  constexpr size_t kHeaderSize = 100;
  std::string records, entries;
  Vertices all;
  for (size_t i = 0; i < features.size(); ++i) {
    const std::string content = Content(type, features[i]);
    // Offsets and lengths count 16-bit words, and the offset is taken before the record is added.
    // For points without Z or M, with 20 bytes of content and 8 of record header, the first two
    // offsets are 50 and 64.
    entries += Big((kHeaderSize + records.size()) / 2) + Big(content.size() / 2);
    records += Big(i + 1) + Big(content.size() / 2) + content;
    AppendVertices(features[i], all);
  }
  const auto with_header = [&](const std::string& body) {
    // The header comes to 100 bytes: 24, three numbers of 4, a box of 32 and two ranges of 16. The
    // .shp and .shx differ in it only by their length.
    return Padded(Big(9994), 24, '\0') + Big((kHeaderSize + body.size()) / 2) + Count(1000) + Little(type) + Box(all) +
           Range(all, &Vertex::z) + Range(all, &Vertex::m) + body;
  };
  return {with_header(records), with_header(entries)};
}

void WriteShapefile(const std::filesystem::path& shp, int32_t type, const std::vector<Feature>& features) {
  const ShapefileBytes bytes = PackShapefile(type, features);
  WriteWholeFile(shp, bytes.shp);
  WriteWholeFile(std::filesystem::path{shp}.replace_extension(".shx"), bytes.shx);
}

std::string PackTable(const std::vector<TableColumn>& columns, const std::vector<std::vector<std::string>>& rows) {
  constexpr size_t kBlock = 32;
  std::string descriptors;
  // One byte for the deletion mark that begins each record.
  size_t record_length = 1;
  for (const TableColumn& column : columns) {
    descriptors +=
        Padded(Padded(Padded(column.name, 11, '\0') + column.type, 16, '\0') + Little(column.width), kBlock, '\0');
    record_length += column.width;
  }
  const std::string lengths =
      Little(static_cast<uint16_t>(kBlock + descriptors.size() + 1)) + Little(static_cast<uint16_t>(record_length));
  std::string bytes = Padded("\x03\x63\x01\x01" + Count(rows.size()) + lengths, kBlock, '\0') + descriptors + '\r';
  for (const std::vector<std::string>& row : rows) {
    // A blank marks a record that is not deleted.
    bytes += ' ';
    // A row with fewer values than columns makes at() throw; surplus values are left out.
    for (size_t i = 0; i < columns.size(); ++i) bytes += Padded(row.at(i), columns[i].width, ' ');
  }
  return bytes + '\x1A';
}

void PatchLittleEndian(std::string& bytes, size_t offset, int32_t value) { bytes.replace(offset, 4, Little(value)); }

void PatchBigEndian(std::string& bytes, size_t offset, int32_t value) {
  // The casts keep the low 32 bits, so a negative value comes out in two's complement: -1 gives
  // four bytes of 0xFF.
  bytes.replace(offset, 4, Big(static_cast<uint32_t>(value)));
}

}  // namespace pelorus::test
