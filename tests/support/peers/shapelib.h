// shapelib as an oracle for shapefiles and their dBase tables.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/shapes.h"

namespace pelorus::test {

// A .shp as shapelib reads it through its .shx.
struct PeerFile {
  int type = 0;
  Extent extent{};
  std::vector<Feature> features;
  std::vector<Extent> boxes;
  std::vector<unsigned> offsets;  // Of each record in the .shp, as the .shx gives them.
};

// Throws when shapelib cannot open the file or read one of its records.
PeerFile ReadWithShapelib(const std::filesystem::path& shp);

// Writes the feature in place of record `index` (from 0), or appends it when that is -1, as shapelib's SHPWriteObject
// does: in place where it fits, else at the end of the .shp. Throws when shapelib cannot.
void WriteWithShapelib(const std::filesystem::path& shp, int index, const Feature& feature);

struct PeerColumn {
  std::string name;
  char letter;  // As the descriptor has it.
};

// A .dbf as shapelib reads it: text without leading and trailing blanks, numbers as its own conversion gives them.
struct PeerTable {
  std::vector<PeerColumn> columns;
  std::vector<std::vector<std::string>> text;  // Of each record, by column.
  std::vector<std::vector<double>> numbers;
  std::vector<bool> deleted;
};

// Throws when shapelib cannot open the table.
PeerTable ReadTableWithShapelib(const std::filesystem::path& dbf);

}  // namespace pelorus::test
