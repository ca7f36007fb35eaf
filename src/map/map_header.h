// The record that describes a map in its library.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "chunks/chunk.h"
#include "core/byte_reader.h"
#include "geo/position.h"
#include "map/calibration.h"
#include "map/tile_grid.h"

namespace pelorus {

struct RecordVersion {
  bool operator==(const RecordVersion&) const = default;

  int16_t major = 1;
  int16_t minor = 0;
};

// What the records of maps and icons both begin with.
struct RecordStart {
  static constexpr int32_t kSize = 66;
  static constexpr size_t kNameWidth = 16;
  static constexpr size_t kIdWidth = 32;

  static RecordStart Parse(ByteReader& in);

  RecordVersion version;
  std::string name;
  std::string id;
  // Of the picture. Negative ones are a fault of the file.
  int32_t width = 0;
  int32_t height = 0;
};

enum class CustomKind : int16_t { kNone = 0, kDatum = 1, kGridAndDatum = 2 };

// A datum, and perhaps a grid on it, that a map defines for itself. Angles are degrees, and rotations arc-seconds.
struct CustomSystem {
  CustomKind kind = CustomKind::kNone;
  GridAlgorithm algorithm = GridAlgorithm::kNone;
  double false_easting = 0, false_northing = 0;
  double origin_longitude = 0, origin_latitude = 0;
  double scale_factor = 0;
  double parallel1 = 0, parallel2 = 0;
  double semi_major_axis = 0, e2 = 0;
  double dx = 0, dy = 0, dz = 0;
  double rx = 0, ry = 0, rz = 0;
  double scale_difference = 0;
};

// Version 1.0 has an affine calibration, 1.1 adds a polar one, and 2.x adds `custom` and `pairs` instead.
struct MapHeader {
  static constexpr RecordVersion kAffineVersion{1, 0};
  static constexpr RecordVersion kPolarVersion{1, 1};
  static constexpr RecordVersion kCustomVersion{2, 3};
  static constexpr size_t kZoneWidth = 12;

  // Reads the chunk at the file's position and moves behind it. A failure leaves its error in `chunk`.
  bool Read(vxFile& file, vxChunk& chunk);

  bool IsVersion2() const { return start.version.major == 2 && start.version.minor >= 0; }
  TileGrid Tiles() const { return {start.width, start.height, tile_width, tile_height}; }

  // A new position in the map's coordinate system; null if the header names none, or one that is not known.
  Ref<vxPosition> MakeTemplate() const;

  RecordStart start;
  DatumId datum = DatumId::kNone;
  GridId grid = GridId::kNone;
  std::string zone;
  Calibration calibration;
  int16_t tile_width = TileGrid{}.tile_width;
  int16_t tile_height = TileGrid{}.tile_height;

  CustomSystem custom;
  // The reference points of the last calibration, and whether they are in metres rather than radians.
  std::array<CalibrationPair, 4> pairs{};
  bool pairs_in_grid = false;
};

}  // namespace pelorus
