// Turns a shape into a record of a .shp.
#pragma once

#include <optional>

#include "shapes/shape.h"
#include "shapes/shapefile/shape_format.h"

namespace pelorus {

struct EncodedRecord {
  ByteWriter bytes;             // The record's header and content.
  std::optional<ShapeBox> box;  // Around the nodes that were written; nothing for a null record.
};

// The record's number is the ShapeID. A shape without nodes gives a null record, a point is the shape's first node,
// and a Z type always gets M values. Failures go to `report`.
std::optional<EncodedRecord> EncodeRecord(vxShape& shape, ShapeType type, vxError& report);

}  // namespace pelorus
