/*
 * Converts the 100-byte header between bytes and ShapeHeader; Parse and Pack must take the fields
 * in the same order, big-endian up to the length and little-endian from the version on.
 */
#include "shapes/shapefile/shape_format.h"

namespace pelorus {
namespace {

constexpr int32_t kFileCode = 9994;
constexpr int32_t kVersion = 1000;
constexpr size_t kReservedBytes = 20;

}  // namespace

ShapeHeader ShapeHeader::Parse(std::span<const uint8_t> bytes) {
  ByteReader in{bytes};
  ShapeHeader header;
  const int32_t code = in.I32Be();
  in.Skip(kReservedBytes);
  // Unsigned, so that a count with its top bit set stays positive; 50 words give 100 bytes.
  header.length = int64_t{2} * static_cast<uint32_t>(in.I32Be());
  // The version stands left of the &&, or a wrong file code would skip its read and shift the type
  // and box by four bytes.
  header.recognised = in.I32Le() == kVersion && code == kFileCode;
  header.type = static_cast<ShapeType>(in.I32Le());
  const ShapeRect rect = ReadShapeRect(in);
  header.box = {rect.x, rect.y, ReadShapeRange(in), ReadShapeRange(in)};
  return header;
}

ByteWriter ShapeHeader::Pack() const {
  ByteWriter out;
  out.Reserve(kShapeHeaderSize);
  out.I32Be(kFileCode);
  out.Zeros(kReservedBytes);
  WriteWordCount(out, length);
  out.I32Le(kVersion);
  out.I32Le(static_cast<int32_t>(type));
  WriteShapeRect(out, box.Rect());
  WriteShapeRange(out, box.z);
  WriteShapeRange(out, box.m);
  return out;
}

ShapeRect ReadShapeRect(ByteReader& in) {
  const ShapePoint low = ReadShapePoint(in);
  const ShapePoint high = ReadShapePoint(in);
  return {{low.x, high.x}, {low.y, high.y}};
}

// Braces evaluate left to right, which puts the minimum first.
ShapeRange ReadShapeRange(ByteReader& in) { return {in.F64Le(), in.F64Le()}; }

void WriteShapeRect(ByteWriter& out, const ShapeRect& rect) {
  for (const double value : {rect.x.min, rect.y.min, rect.x.max, rect.y.max}) out.F64Le(value);
}

void WriteShapeRange(ByteWriter& out, const ShapeRange& range) {
  out.F64Le(range.min);
  out.F64Le(range.max);
}

}  // namespace pelorus
