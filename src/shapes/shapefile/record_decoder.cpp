/*
 * Decodes a record's content by the shape type of its file, and yields a shape only when the
 * reader for that type succeeds. The poly and multipoint readers share a path: they check the
 * type, read the box and counts, and let TakeNodes lay views over the coordinate arrays. ToPart
 * then makes the parts, from the nodes that NodeReducer picked if the query asks for a reduction.
 */
#include "shapes/shapefile/record_decoder.h"

#include "shapes/errors.h"

namespace pelorus {
namespace {

constexpr Error kInvalidType{ErrorCode::kInvalidArgument, "Invalid shape file type."};
constexpr Error kZeroParts{ErrorCode::kInvalidArgument, "Shape contained zero parts."};
constexpr Error kNegativeParts{ErrorCode::kInvalidArgument, "Shape contained unexpected data. (Negative part count.)"};
constexpr Error kEmptyMultiPoint{ErrorCode::kInvalidArgument, "Multipoint shape is empty."};

constexpr ShapeType kLastTypeCode{33};  // The format reserves the codes up to this one.

// Takes a range and `count` values, if there is room for them.
bool TakeValues(ByteReader& in, int32_t count, ShapeRange& range, PackedArray<double>& values) {
  // The two extra values are the range's minimum and maximum: 5 nodes need 7 doubles, or 56 bytes.
  // The sum is made in 64 bits, so a count near the int32 limit cannot wrap. On false, `range` and
  // `values` are as they were.
  if (!in.Holds(int64_t{count} + 2, sizeof(double))) return false;
  range = ReadShapeRange(in);
  values = PackedArray<double>{in.Bytes(static_cast<size_t>(count) * sizeof(double))};
  return true;
}

// Takes the points and what follows them, with the Z and M ranges into `box`. Nothing if they do not fit. Measures
// are optional, and a record that has room for them holds them, whatever range the file's header gives: writers that
// rewrite a header put "no data" there even so.
std::optional<PackedNodes> TakeNodes(ByteReader& in, int32_t count, const ShapeHeader& file, ShapeBox& box) {
  if (!in.Holds(count, sizeof(ShapePoint))) return std::nullopt;
  PackedNodes nodes;
  nodes.points = PackedArray<ShapePoint>{in.Bytes(static_cast<size_t>(count) * sizeof(ShapePoint))};
  if (IsZType(file.type) && !TakeValues(in, count, box.z, nodes.z)) return std::nullopt;
  // Unlike Z, missing measures are no failure: the result is ignored and nodes.m stays empty. Z
  // has to be taken first, because M lies behind it.
  if (IsMType(file.type) || IsZType(file.type)) TakeValues(in, count, box.m, nodes.m);
  return nodes;
}

// Starts may repeat, which gives an empty part, but may not go down, be negative or pass the point
// count. With 10 points, {0, 4, 4} passes and gives 4, 0 and 6 points, while {0, 6, 4} fails.
// ReadPolyRecord relies on this for its part sizes.
bool AreValidStarts(const PackedArray<int32_t>& starts, int32_t point_count) {
  int32_t previous = 0;
  for (size_t part = 0; part < starts.size(); ++part) {
    if (starts[part] < previous) return false;
    previous = starts[part];
  }
  return previous <= point_count;
}

ShapeBox ReadBox(ByteReader& in) {
  const ShapeRect rect = ReadShapeRect(in);
  return {rect.x, rect.y, {}, {}};
}

bool IsStopped(const RecordDecoder::Request& request) {
  return request.stop && request.stop->load(std::memory_order_relaxed);
}

}  // namespace

// The file's type, not the record's, chooses the reader, which gets its own copy of `in` and so
// starts at the type field. A stop also gives an empty result, but reports no error.
std::optional<ShapeContent> RecordDecoder::Decode(const ShapeRecord& record, const Request& request) {
  ShapeContent shape;
  shape.shape_id = record.number;
  const ByteReader in{record.content};
  bool whole = false;
  switch (GroupOf(request.file.type)) {
    case ShapeGroup::kUnknown: report_.Fail(errors::kUnknownShapeType); break;
    case ShapeGroup::kNull: whole = ReadNullRecord(in, shape); break;
    case ShapeGroup::kPoint: whole = ReadPointRecord(in, request, shape); break;
    case ShapeGroup::kPoly: whole = ReadPolyRecord(in, request, shape); break;
    case ShapeGroup::kMultiPoint: whole = ReadMultiPointRecord(in, request, shape); break;
  }
  return whole ? std::optional{std::move(shape)} : std::nullopt;
}

// A null record is allowed in a file of another type. Other mismatches fail, and only the error
// differs: in a poly file a code outside 0 to 33, such as 40, is kInvalidType, while in a point
// file it is kMixedShapeTypes.
bool RecordDecoder::CheckType(ShapeType type, ShapeType of_file) {
  if (type == of_file || type == ShapeType::kNull) return true;
  const bool reserved = type >= ShapeType::kNull && type <= kLastTypeCode;
  return report_.Fail(reserved || GroupOf(of_file) != ShapeGroup::kPoly ? errors::kMixedShapeTypes : kInvalidType);
}

bool RecordDecoder::ReadNullRecord(ByteReader in, ShapeContent& shape) {
  if (in.Remaining() != kNullContentSize) return report_.Fail(errors::kNullRecordWithData);
  shape.is_null = true;
  return CheckType(static_cast<ShapeType>(in.I32Le()), ShapeType::kNull);
}

bool RecordDecoder::ReadPointRecord(ByteReader in, const Request& request, ShapeContent& shape) {
  const auto type = static_cast<ShapeType>(in.I32Le());
  if (!CheckType(type, request.file.type)) return false;
  shape.is_null = type == ShapeType::kNull;
  PackedNodes node;
  if (!shape.is_null) node.points = PackedArray<ShapePoint>{in.Bytes(sizeof(ShapePoint))};
  if (IsZType(type)) node.z = PackedArray<double>{in.Bytes(sizeof(double))};
  // Overrun is checked before M is read, so a record that ends after its coordinates still passes.
  // Moving the check down would make the measure mandatory.
  if (in.Overrun()) return report_.Fail(errors::kBadShapeRecord);
  if (IsZType(type) || IsMType(type)) node.m = PackedArray<double>{in.Bytes(sizeof(double))};
  shape.parts.push_back(node.ToPart(1));
  return true;
}

bool RecordDecoder::ReadPolyRecord(ByteReader in, const Request& request, ShapeContent& shape) {
  const auto type = static_cast<ShapeType>(in.I32Le());
  if (!CheckType(type, request.file.type)) return false;
  shape.is_null = type == ShapeType::kNull;
  if (shape.is_null) return true;

  ShapeBox box = ReadBox(in);
  const int32_t part_count = in.I32Le();
  const int32_t point_count = in.I32Le();
  if (in.Overrun()) return report_.Fail(errors::kBadShapeRecord);
  if (part_count <= 0) return report_.Fail(part_count == 0 ? kZeroParts : kNegativeParts);
  if (!in.Holds(part_count, sizeof(int32_t))) return report_.Fail(errors::kBadShapeRecord);
  const PackedArray<int32_t> starts{in.Bytes(static_cast<size_t>(part_count) * sizeof(int32_t))};
  const std::optional<PackedNodes> nodes = TakeNodes(in, point_count, request.file, box);
  if (!nodes || !AreValidStarts(starts, point_count)) return report_.Fail(errors::kBadShapeRecord);

  if (request.query.key != ShapeQuery::kNoReduction) shape.box = box;
  if (!shape.box) shape.parts.reserve(starts.size());
  uint32_t next_id = 1;
  for (size_t part = 0; part < starts.size(); ++part) {
    if (IsStopped(request)) return false;
    // The indices give the parts' sizes. The points are taken from the start of their array, whatever the first says.
    const int32_t end = part + 1 < starts.size() ? starts[part + 1] : point_count;
    // With starts {2, 5} and 8 points, the runs begin at 0 and 3 and have 3 points each, so the
    // last two points go unused.
    const PackedNodes run =
        nodes->Slice(static_cast<size_t>(starts[part] - starts[0]), static_cast<size_t>(end - starts[part]));
    // Node IDs run on over the parts that are kept: after a first part of 5 nodes the next begins
    // at 6, and a dropped part uses up none.
    if (AddOutline(run, request.query, next_id, shape)) next_id += static_cast<uint32_t>(shape.parts.back().Count());
  }
  return true;
}

bool RecordDecoder::AddOutline(const PackedNodes& run, const ShapeQuery& query, uint32_t first_id,
                               ShapeContent& shape) {
  if (query.key == ShapeQuery::kNoReduction) {
    shape.parts.push_back(run.ToPart(first_id));
    return true;
  }
  const auto [kept, cut] = reducer_.ReduceOutline(run.points, query);
  shape.reduced |= cut;
  if (!kept.empty()) shape.parts.push_back(run.ToPart(first_id, kept));
  return !kept.empty();
}

bool RecordDecoder::ReadMultiPointRecord(ByteReader in, const Request& request, ShapeContent& shape) {
  const auto type = static_cast<ShapeType>(in.I32Le());
  if (!CheckType(type, request.file.type)) return false;
  shape.is_null = type == ShapeType::kNull;
  // The part is added before the null check, so a null multipoint has one empty part, where a null
  // poly record has none.
  ShapePart& part = shape.parts.emplace_back();
  if (shape.is_null) return true;

  ShapeBox box = ReadBox(in);
  const int32_t count = in.I32Le();
  if (in.Overrun()) return report_.Fail(errors::kBadShapeRecord);
  if (count <= 0) return report_.Fail(kEmptyMultiPoint);
  const std::optional<PackedNodes> nodes = TakeNodes(in, count, request.file, box);
  if (!nodes) return report_.Fail(errors::kBadShapeRecord);

  if (request.query.key == ShapeQuery::kNoReduction) {
    part = nodes->ToPart(1);
  } else {
    const auto [kept, cut] = reducer_.ReducePoints(nodes->points, request.query);
    part = nodes->ToPart(1, kept);
    shape.reduced = cut;
    shape.box = box;
  }
  return !IsStopped(request);
}

}  // namespace pelorus
