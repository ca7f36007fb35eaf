#include "shapes/geometry/rings.h"

#include <optional>

namespace pelorus {
namespace {

// The parity of crossings is the same for every ray, so the cheapest is taken: leftwards, just below the point.
bool SpansLevel(const Segment& edge, double y) { return (edge.from.y >= y) != (edge.to.y >= y); }

// For an edge that spans a point's level, given the side of the edge on which the point lies.
bool PassesOnTheLeft(const Segment& edge, int side) { return edge.from.y < edge.to.y ? side < 0 : side > 0; }

// Whether the ring encloses the point; nothing if it runs through it.
std::optional<bool> Encloses(const Outline& ring, ShapePoint point) {
  bool inside = false;
  const ShapeRect ray{{ring.Rect().x.min, point.x}, {point.y, point.y}};
  const bool on_ring = ring.AnyEdgeIn(ray, [&](size_t index) {
    const Segment edge = ring.Edge(index);
    if (SpansLevel(edge, point.y) && PassesOnTheLeft(edge, Orientation(edge.from, edge.to, point))) inside = !inside;
    return edge.Contains(point);
  });
  return on_ring ? std::nullopt : std::optional{inside};
}

}  // namespace

double SignedRingArea(std::span<const ShapePoint> ring) {
  if (ring.size() < 2) return 0;
  if (IsClosedRing(ring)) ring = ring.first(ring.size() - 1);
  double sum = 0;
  double previous_x = ring.back().x;
  for (size_t i = 0; i + 1 < ring.size(); ++i) {
    sum += ring[i].y * (ring[i + 1].x - previous_x);
    previous_x = ring[i].x;
  }
  return (sum + ring.back().y * (ring.front().x - previous_x)) / 2;
}

bool PartCrossesRay(std::span<const ShapePoint> part, ShapePoint point, ShapePoint outside) {
  if (part.size() < 3) return false;
  bool odd = false;
  ShapePoint previous = part.back();
  for (const ShapePoint& next : part) {
    const Segment edge{previous, next};
    previous = next;
    if (!SpansLevel(edge, point.y)) continue;
    int side = Orientation(edge.from, edge.to, point);
    if (side == 0) side = Orientation(edge.from, edge.to, outside);
    if (PassesOnTheLeft(edge, side)) odd = !odd;
  }
  return odd;
}

bool RingLiesInside(const Outline& ring, const Outline& other) {
  if (!ring.Rect().Overlaps(other.Rect())) return false;
  // Any point at which the rings do not touch decides. The corners come first, because a midpoint is rounded.
  for (size_t edge = 0; edge < ring.EdgeCount(); ++edge) {
    if (const auto inside = Encloses(other, ring.Edge(edge).from)) return *inside;
  }
  for (size_t edge = 0; edge < ring.EdgeCount(); ++edge) {
    const auto [from, to] = ring.Edge(edge);
    if (const auto inside = Encloses(other, {(from.x + to.x) / 2, (from.y + to.y) / 2})) return *inside;
  }
  return false;
}

}  // namespace pelorus
