// Chooses the nodes of a record that matter to a view of one rectangle at one resolution.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "shapes/shapefile/packed_nodes.h"

namespace pelorus {

struct ShapeQuery {
  static constexpr double kNoReduction = -1;

  ShapeRect area;
  double key = kNoReduction;  // The square of the resolution.
};

class NodeReducer {
 public:
  struct Choice {
    std::span<const uint32_t> kept;  // Indices, valid until the next call.
    bool cut = false;                // The choice depends on the rectangle, and not on the resolution alone.
  };

  // Drops nodes within the resolution of the last one kept, and the inner nodes of each run on one side of the
  // rectangle. The first and the last node stay, unless the whole part is within the resolution.
  Choice ReduceOutline(const PackedArray<ShapePoint>& points, const ShapeQuery& query);

  // Drops points outside the rectangle, and those within the resolution of the last one kept.
  Choice ReducePoints(const PackedArray<ShapePoint>& points, const ShapeQuery& query);

 private:
  std::span<uint32_t> RoomFor(size_t count);

  std::vector<uint32_t> kept_;
};

}  // namespace pelorus
