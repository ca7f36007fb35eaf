/*
 * Turns the packed arrays of a record into a flat part, either whole or from chosen indices. A
 * chosen subset is numbered without gaps: the entry at position 3 gets the first number plus 3.
 */
#include "shapes/shapefile/packed_nodes.h"

namespace pelorus {
namespace {

static_assert(sizeof(ShapePoint) == 2 * sizeof(double), "points are copied from files as they lie");

template <class IndexOf>
std::vector<ShapePart::ZM> GatherZM(const PackedNodes& nodes, size_t count, const IndexOf& index_of) {
  // Stays empty when the record has neither Z nor M; if it has just one, the other is left at 0.
  std::vector<ShapePart::ZM> zm(nodes.z.empty() && nodes.m.empty() ? 0 : count);
  for (size_t i = 0; i < zm.size(); ++i) {
    if (!nodes.z.empty()) zm[i].z = nodes.z[index_of(i)];
    if (!nodes.m.empty()) zm[i].m = nodes.m[index_of(i)];
  }
  return zm;
}

}  // namespace

ShapePart PackedNodes::ToPart(uint32_t first_id) const {
  return {points.ToVector(), GatherZM(*this, points.size(), [](size_t i) { return i; }), first_id};
}

ShapePart PackedNodes::ToPart(uint32_t first_id, std::span<const uint32_t> chosen) const {
  std::vector<ShapePoint> gathered(chosen.size());
  for (size_t i = 0; i < chosen.size(); ++i) gathered[i] = points[chosen[i]];
  return {std::move(gathered), GatherZM(*this, chosen.size(), [chosen](size_t i) { return chosen[i]; }), first_id};
}

}  // namespace pelorus
