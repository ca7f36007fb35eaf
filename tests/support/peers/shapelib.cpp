/*
 * Uses shapelib to read whole shapefiles and dBase tables into plain structs, and to write a
 * single feature into an existing .shp. Handles and shape objects are held with the shapelib
 * function that releases them. A file that will not open, a record that cannot be read or a failed
 * write ends in a std::runtime_error, so a caller gets no half-filled result.
 */
#include "support/peers/shapelib.h"

#include <shapefil.h>

#include <algorithm>
#include <stdexcept>

namespace pelorus::test {
namespace {

// Splits shapelib's flat coordinate arrays into parts.
Feature PartsOf(const SHPObject& object) {
  Feature feature;
  // Points and multipoints have vertices but an nParts of 0, so max() makes them one part. A null
  // record has no vertices and gives a feature without parts.
  for (int part = 0; object.nVertices > 0 && part < std::max(object.nParts, 1); ++part) {
    // A part ends where the next one starts, and the last at nVertices: starts 0 and 5 with 9
    // vertices give 0 to 4 and 5 to 8.
    const int end = part + 1 < object.nParts ? object.panPartStart[part + 1] : object.nVertices;
    Vertices& vertices = feature.emplace_back();
    // Part 0 does not look at panPartStart, which is null when the object has no parts.
    for (int i = part == 0 ? 0 : object.panPartStart[part]; i < end; ++i) {
      vertices.push_back({object.padfX[i], object.padfY[i], object.padfZ[i], object.padfM[i]});
    }
  }
  return feature;
}

}  // namespace

PeerFile ReadWithShapelib(const std::filesystem::path& shp) {
  const Owned handle{SHPOpen(shp.c_str(), "rb"), SHPClose};
  if (!handle) throw std::runtime_error{"shapelib cannot open " + shp.string()};
  PeerFile file;
  int count;
  double low[4], high[4];
  SHPGetInfo(handle, &count, &file.type, low, high);
  // shapelib gives four minima and four maxima, in the order x, y, z, m; an Extent has them in
  // pairs, axis by axis.
  file.extent = {low[0], high[0], low[1], high[1], low[2], high[2], low[3], high[3]};
  for (int i = 0; i < count; ++i) {
    const Owned object{SHPReadObject(handle, i), SHPDestroyObject};
    if (!object) throw std::runtime_error{"shapelib cannot read record " + std::to_string(i)};
    const SHPObject& o = *object.get();
    file.features.push_back(PartsOf(o));
    file.boxes.push_back({o.dfXMin, o.dfXMax, o.dfYMin, o.dfYMax, o.dfZMin, o.dfZMax, o.dfMMin, o.dfMMax});
    // In bytes: shapelib has already doubled the 16-bit words of the .shx.
    file.offsets.push_back(handle.get()->panRecOffset[i]);
  }
  return file;
}

void WriteWithShapelib(const std::filesystem::path& shp, int index, const Feature& feature) {
  // This mode updates a file that exists and does not create one.
  const Owned handle{SHPOpen(shp.c_str(), "r+b"), SHPClose};
  if (!handle) throw std::runtime_error{"shapelib cannot open " + shp.string() + " to write"};
  int count, type;
  // The new object takes the file's own type, as SHPWriteObject accepts only that or a null shape.
  SHPGetInfo(handle, &count, &type, nullptr, nullptr);
  std::vector<int> starts;
  std::vector<double> x, y, z, m;
  for (const Vertices& part : feature) {
    // The vertices gathered so far are the index where this part starts: parts of 5 and 4 vertices
    // give 0 and 5.
    starts.push_back(static_cast<int>(x.size()));
    for (const Vertex& v : part) {
      x.push_back(v.x);
      y.push_back(v.y);
      z.push_back(v.z);
      m.push_back(v.m);
    }
  }
  // SHPCreateObject copies the arrays and works out the bounds itself. A feature without parts
  // becomes a null shape, whatever the file's type.
  const Owned object{
      SHPCreateObject(feature.empty() ? SHPT_NULL : type, index, static_cast<int>(starts.size()), starts.data(),
                      nullptr, static_cast<int>(x.size()), x.data(), y.data(), z.data(), m.data()),
      SHPDestroyObject};
  if (SHPWriteObject(handle, index, object) < 0) throw std::runtime_error{"shapelib cannot write " + shp.string()};
}

PeerTable ReadTableWithShapelib(const std::filesystem::path& dbf) {
  const Owned handle{DBFOpen(dbf.c_str(), "rb"), DBFClose};
  if (!handle) throw std::runtime_error{"shapelib cannot open " + dbf.string()};
  PeerTable table;
  for (int column = 0; column < DBFGetFieldCount(handle); ++column) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    DBFGetFieldInfo(handle, column, name, nullptr, nullptr);
    table.columns.push_back({name, DBFGetNativeFieldType(handle, column)});
  }
  // Deleted records are read like the others and only flagged, so an index here is also shapelib's
  // record number.
  for (int record = 0; record < DBFGetRecordCount(handle); ++record) {
    std::vector<std::string>& text = table.text.emplace_back();
    std::vector<double>& numbers = table.numbers.emplace_back();
    for (int column = 0; column < DBFGetFieldCount(handle); ++column) {
      // The string lies in a buffer of the handle that a later read reuses, so it is copied at
      // once.
      text.emplace_back(DBFReadStringAttribute(handle, record, column));
      numbers.push_back(DBFReadDoubleAttribute(handle, record, column));
    }
    table.deleted.push_back(DBFIsRecordDeleted(handle, record) != 0);
  }
  return table;
}

}  // namespace pelorus::test
