// The shape types, and the header that a .shp and its .shx have in common.
#pragma once

#include <cstdint>
#include <span>

#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "shapes/bounds.h"

namespace pelorus {

enum class ShapeType : int32_t {
  kNull = 0,
  kPoint = 1,
  kPolyLine = 3,
  kPolygon = 5,
  kMultiPoint = 8,
  kPointZ = 11,
  kPolyLineZ = 13,
  kPolygonZ = 15,
  kMultiPointZ = 18,
  kPointM = 21,
  kPolyLineM = 23,
  kPolygonM = 25,
  kMultiPointM = 28,
};

// The types whose records are laid out alike. Polylines and polygons are one group.
enum class ShapeGroup { kUnknown, kNull, kPoint, kPoly, kMultiPoint };

// The tens of a type say what it has besides X and Y. A Z type may have M values too.
constexpr bool IsZType(ShapeType type) { return static_cast<int32_t>(type) / 10 == 1; }
constexpr bool IsMType(ShapeType type) { return static_cast<int32_t>(type) / 10 == 2; }

// The type without Z and M: kPolygon for kPolygonZ.
constexpr ShapeType PlainTypeOf(ShapeType type) {
  return IsZType(type) || IsMType(type) ? static_cast<ShapeType>(static_cast<int32_t>(type) % 10) : type;
}

constexpr ShapeGroup GroupOf(ShapeType type) {
  switch (PlainTypeOf(type)) {
    case ShapeType::kPoint: return ShapeGroup::kPoint;
    case ShapeType::kPolyLine:
    case ShapeType::kPolygon: return ShapeGroup::kPoly;
    case ShapeType::kMultiPoint: return ShapeGroup::kMultiPoint;
    default: return type == ShapeType::kNull ? ShapeGroup::kNull : ShapeGroup::kUnknown;
  }
}

// In bytes. The files themselves count lengths and offsets in 16-bit words.
inline constexpr int32_t kShapeHeaderSize = 100;
inline constexpr int32_t kRecordHeaderSize = 8;  // The record's number and its content's length, both big-endian.
inline constexpr int32_t kIndexEntrySize = 8;    // The record's offset and its content's length, both big-endian.
inline constexpr int32_t kNullContentSize = 4;   // The type alone.

struct ShapeHeader {
  // Missing bytes read as 0.
  static ShapeHeader Parse(std::span<const uint8_t> bytes);
  ByteWriter Pack() const;

  bool recognised = true;  // The file code and the version are a shapefile's.
  int64_t length = 0;      // Of the whole file, in bytes.
  ShapeType type = ShapeType::kNull;
  ShapeBox box;
};

// Files have a rectangle as Xmin, Ymin, Xmax, Ymax, and any other range as its minimum and maximum.
ShapeRect ReadShapeRect(ByteReader& in);
ShapeRange ReadShapeRange(ByteReader& in);
void WriteShapeRect(ByteWriter& out, const ShapeRect& rect);
void WriteShapeRange(ByteWriter& out, const ShapeRange& range);

inline ShapePoint ReadShapePoint(ByteReader& in) { return {in.F64Le(), in.F64Le()}; }

// Writes a number of bytes as the big-endian number of words.
inline void WriteWordCount(ByteWriter& out, int64_t bytes) { out.I32Be(static_cast<int32_t>(bytes / 2)); }

}  // namespace pelorus
