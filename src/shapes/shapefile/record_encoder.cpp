/*
 * Writes a shape as one record in a single pass: EncodeRecord settles the type and computes the
 * content's size, and Encode puts that size into the header before it writes the content.
 * ContentSize and the functions that write the content must therefore agree to the byte. The
 * object lock is held throughout, so that the shape measured is the shape written.
 */
#include "shapes/shapefile/record_encoder.h"

#include <new>

#include "core/numeric.h"
#include "shapes/errors.h"

namespace pelorus {
namespace {

constexpr Error kNullWithNodes{ErrorCode::kWrongState, "Null shapes may not contain any geometric data."};

// How many of Z and M a type's records have.
int64_t ExtraAxes(ShapeType type) { return IsZType(type) ? 2 : IsMType(type) ? 1 : 0; }

// Counts the type field but not the record header. A plain poly with 1 part and 5 nodes takes 4 +
// (32 + 4 + 80) + 4 + 4 = 128 bytes; a Z type adds 2 * (2 + 5) * 8 = 112 for the ranges and values
// of Z and M.
int64_t ContentSize(ShapeType type, int64_t parts, int64_t nodes) {
  constexpr int64_t kInt = sizeof(int32_t), kDouble = sizeof(double);
  const int64_t box_and_nodes = 4 * kDouble + kInt + (2 * nodes + ExtraAxes(type) * (2 + nodes)) * kDouble;
  switch (GroupOf(type)) {
    case ShapeGroup::kPoint: return kInt + (2 + ExtraAxes(type)) * kDouble;
    case ShapeGroup::kPoly: return kInt + box_and_nodes + kInt + parts * kInt;
    case ShapeGroup::kMultiPoint: return kInt + box_and_nodes;
    default: return kNullContentSize;
  }
}

void WriteValues(ByteWriter& out, vxShape& shape, const ShapeRange& range, double ShapeNode::*value) {
  WriteShapeRange(out, range);
  for (int32_t part = 0; part < shape.PartTotal(); ++part) {
    const auto count = static_cast<int32_t>(shape.PartPoints(part).size());
    for (int32_t node = 0; node < count; ++node) out.F64Le(shape.NodeAt(part, node).*value);
  }
}

void WriteNodes(ByteWriter& out, vxShape& shape, ShapeType type) {
  for (int32_t part = 0; part < shape.PartTotal(); ++part) {
    for (const ShapePoint& point : shape.PartPoints(part)) {
      out.F64Le(point.x);
      out.F64Le(point.y);
    }
  }
  if (IsZType(type)) WriteValues(out, shape, shape.Box().z, &ShapeNode::z);
  if (ExtraAxes(type) > 0) WriteValues(out, shape, shape.Box().m, &ShapeNode::m);
}

ShapeBox EncodePointRecord(ByteWriter& out, vxShape& shape, ShapeType type) {
  // The search ends because EncodeRecord turns a shape without nodes into a null record, so some
  // part has a point here. The box returned is that node's own, since the shape's other nodes are
  // not written.
  int32_t part = 0;
  while (shape.PartPoints(part).empty()) ++part;
  const ShapeNode node = shape.NodeAt(part, 0);
  out.F64Le(node.x);
  out.F64Le(node.y);
  if (IsZType(type)) out.F64Le(node.z);
  if (ExtraAxes(type) > 0) out.F64Le(node.m);
  return ShapeBox::At(node);
}

ShapeBox EncodePolyRecord(ByteWriter& out, vxShape& shape, ShapeType type) {
  WriteShapeRect(out, shape.Box().Rect());
  out.I32Le(shape.PartTotal());
  out.I32Le(shape.GetTotalNodeCount());
  // Starts are running totals: parts of 5, 0 and 4 nodes give 0, 5 and 5.
  int32_t start = 0;
  for (int32_t part = 0; part < shape.PartTotal(); ++part) {
    out.I32Le(start);
    start += static_cast<int32_t>(shape.PartPoints(part).size());
  }
  WriteNodes(out, shape, type);
  return shape.Box();
}

ShapeBox EncodeMultiPointRecord(ByteWriter& out, vxShape& shape, ShapeType type) {
  WriteShapeRect(out, shape.Box().Rect());
  out.I32Le(shape.GetTotalNodeCount());
  WriteNodes(out, shape, type);
  return shape.Box();
}

EncodedRecord Encode(vxShape& shape, ShapeType type, int64_t content_size) {
  EncodedRecord record;
  ByteWriter& out = record.bytes;
  out.Reserve(static_cast<size_t>(kRecordHeaderSize + content_size));
  out.I32Be(shape.GetShapeID());
  WriteWordCount(out, content_size);
  out.I32Le(static_cast<int32_t>(type));
  if (GroupOf(type) == ShapeGroup::kPoint) record.box = EncodePointRecord(out, shape, type);
  if (GroupOf(type) == ShapeGroup::kPoly) record.box = EncodePolyRecord(out, shape, type);
  if (GroupOf(type) == ShapeGroup::kMultiPoint) record.box = EncodeMultiPointRecord(out, shape, type);
  return record;
}

}  // namespace

std::optional<EncodedRecord> EncodeRecord(vxShape& shape, ShapeType type, vxError& report) {
  const auto fail = [&report](const Error& error) {
    report.Fail(error);
    return std::nullopt;
  };
  const Guard guard{ObjectLock()};
  const int32_t nodes = shape.GetTotalNodeCount();
  if (GroupOf(type) == ShapeGroup::kUnknown) return fail(errors::kUnknownShapeType);
  if (type == ShapeType::kNull && nodes > 0) return fail(kNullWithNodes);
  // This follows the type checks, so an unknown type fails even for an empty shape. It precedes
  // ContentSize, so that the size and the bytes are both those of a null record.
  if (nodes == 0) type = ShapeType::kNull;
  const int64_t size = ContentSize(type, shape.PartTotal(), nodes);
  // The file header and this record together must fit an int32, the type in which offsets are
  // passed to vxFile::Seek.
  if (size > kInt32Max - kShapeHeaderSize - kRecordHeaderSize) return fail(errors::kFileAccess);
  try {
    return Encode(shape, type, size);
  } catch (const std::bad_alloc&) {
    return fail(errors::kAllocationFailed);
  }
}

}  // namespace pelorus
