// Turns the content of a record into the parts of a shape.
#pragma once

#include <atomic>
#include <optional>

#include "shapes/shape.h"
#include "shapes/shapefile/node_reducer.h"
#include "shapes/shapefile/record_reader.h"

namespace pelorus {

// All little-endian. After the type (i32):
//   point       X, Y, then Z and M, or M, as the type has them
//   multipoint  box, number of points (i32), the points
//   poly        box, numbers of parts and of points (i32), each part's first point (i32), the points
// After the points, a Z type has the range and the values of Z, and a Z or M type may have those of M.
class RecordDecoder {
 public:
  struct Request {
    const ShapeHeader& file;
    ShapeQuery query{};
    const std::atomic<bool>* stop = nullptr;  // Looked at before each part.
  };

  // Failures go to `report`.
  explicit RecordDecoder(vxError& report) : report_{report} {}

  // Nothing after a failure, or when it was stopped.
  std::optional<ShapeContent> Decode(const ShapeRecord& record, const Request& request);

 private:
  bool ReadNullRecord(ByteReader in, ShapeContent& shape);
  bool ReadPointRecord(ByteReader in, const Request& request, ShapeContent& shape);
  bool ReadPolyRecord(ByteReader in, const Request& request, ShapeContent& shape);
  bool ReadMultiPointRecord(ByteReader in, const Request& request, ShapeContent& shape);
  bool CheckType(ShapeType type, ShapeType of_file);
  // False when the part is too small to be kept.
  bool AddOutline(const PackedNodes& run, const ShapeQuery& query, uint32_t first_id, ShapeContent& shape);

  vxError& report_;
  NodeReducer reducer_;
};

}  // namespace pelorus
