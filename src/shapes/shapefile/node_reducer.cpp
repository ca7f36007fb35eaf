/*
 * Picks indices out of a record's packed points and copies no nodes. An outline keeps what its
 * edges through the rectangle need, while loose points are judged one by one. Both methods write
 * into one buffer that grows to the largest record and is reused.
 */
#include "shapes/shapefile/node_reducer.h"

namespace pelorus {
namespace {

enum class Region { kInside, kLeft, kRight, kAbove, kBelow };

// Above and below win over left and right, so each point, corners included, has exactly one
// region.
Region RegionOf(ShapePoint point, const ShapeRect& area) {
  if (point.y > area.y.max) return Region::kAbove;
  if (point.y < area.y.min) return Region::kBelow;
  if (point.x < area.x.min) return Region::kLeft;
  return point.x > area.x.max ? Region::kRight : Region::kInside;
}

}  // namespace

std::span<uint32_t> NodeReducer::RoomFor(size_t count) {
  if (kept_.size() < count) kept_.resize(count);
  return kept_;
}

NodeReducer::Choice NodeReducer::ReduceOutline(const PackedArray<ShapePoint>& points, const ShapeQuery& query) {
  if (points.size() < 2) return {};
  const auto [area, key] = query;
  const auto last = static_cast<uint32_t>(points.size() - 1);
  const std::span<uint32_t> kept = RoomFor(points.size());
  size_t count = 0;
  kept[count++] = 0;

  ShapePoint last_kept = points[0];
  ShapeRect extent = ShapeRect::At(last_kept);
  Region region = Region::kInside;
  bool skipping = false;
  bool cut = false;
  for (uint32_t index = 1; index < last; ++index) {
    const ShapePoint point = points[index];
    // Without reduction the key is -1, which no squared distance reaches, so even repeated nodes
    // pass.
    if (SquaredDistance(last_kept, point) <= key) continue;
    const Region now = RegionOf(point, area);
    // If nodes 1 to 4 lie left and node 5 inside, 1 is kept, 2 to 4 are skipped, and 5 brings back
    // 4 before itself.
    if (now == region && now != Region::kInside) {
      skipping = cut = true;
      continue;
    }
    // The end of a run comes back, so that the edge which leaves the run's side is the true one.
    if (skipping) kept[count++] = index - 1;
    kept[count++] = index;
    last_kept = point;
    extent.Include(ShapeRect::At(point));
    region = now;
    skipping = false;
  }
  // The part ends outside, so the node before the last is kept too, to make the final edge the
  // true one.
  if (region != Region::kInside && points[last - 1] != last_kept && kept[count - 1] != last - 1) {
    kept[count++] = last - 1;
    cut = true;
  }
  kept[count++] = last;
  extent.Include(ShapeRect::At(points[last]));
  return {kept.first(extent.SquaredDiagonal() > key ? count : 0), cut};
}

// Compares with the last kept point only, so two close points both stay if a distant one was kept
// between them.
NodeReducer::Choice NodeReducer::ReducePoints(const PackedArray<ShapePoint>& points, const ShapeQuery& query) {
  const std::span<uint32_t> kept = RoomFor(points.size());
  size_t count = 0;
  bool cut = false;
  for (uint32_t index = 0; index < points.size(); ++index) {
    if (!query.area.Contains(points[index])) {
      cut = true;
    } else if (count == 0 || SquaredDistance(points[kept[count - 1]], points[index]) > query.key) {
      kept[count++] = index;
    }
  }
  return {kept.first(count), cut};
}

}  // namespace pelorus
