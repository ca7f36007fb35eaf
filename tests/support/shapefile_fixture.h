// Writes shapefiles and dBase tables, with no help from the library or a peer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pelorus::test {

struct Vertex {
  double x = 0, y = 0, z = 0, m = 0;

  friend bool operator==(const Vertex&, const Vertex&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Vertex& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.m << ')';
  }
};
using Vertices = std::vector<Vertex>;
using Feature = std::vector<Vertices>;  // Its parts. Without any, it is a null record.

// Closed and clockwise, as an outer ring is.
Vertices RectangleRing(double x_min, double y_min, double x_max, double y_max);

struct ShapefileBytes {
  std::string shp, shx;
};

// `type` is a PELORUS_SHAPE_ code. The records are numbered from 1, and those of a Z type have M values too.
ShapefileBytes PackShapefile(int32_t type, const std::vector<Feature>& features);

// Writes the .shp of that path, and the .shx beside it.
void WriteShapefile(const std::filesystem::path& shp, int32_t type, const std::vector<Feature>& features);

struct TableColumn {
  std::string name;
  char type;  // C, N, F, L or D.
  uint8_t width;
};

// A dBase III table. Each value is cut, or filled with blanks, to its column's width.
std::string PackTable(const std::vector<TableColumn>& columns, const std::vector<std::vector<std::string>>& rows);

// The .prj of longitude and latitude on WGS 84.
inline constexpr std::string_view kWgs84Prj =
    R"(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137,298.257223563]],)"
    R"(PRIMEM["Greenwich",0],UNIT["Degree",0.017453292519943295]])";

// For damaging files: puts a 32-bit integer in place of the four bytes at `offset`.
void PatchLittleEndian(std::string& bytes, size_t offset, int32_t value);
void PatchBigEndian(std::string& bytes, size_t offset, int32_t value);

}  // namespace pelorus::test
