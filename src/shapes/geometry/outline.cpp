#include "shapes/geometry/outline.h"

#include <algorithm>
#include <iterator>

namespace pelorus {
namespace {

// Where an outline runs through a point: the edges by which it arrives and leaves. Between corners they are the same.
struct Passage {
  size_t arriving, leaving;
  ShapePoint behind, ahead;  // The far ends of those edges.
};

// The passage through a point of the given edge; nothing where an open outline ends.
std::optional<Passage> PassageAt(const Outline& outline, size_t edge, ShapePoint point) {
  const Segment segment = outline.Edge(edge);
  const std::optional<size_t> arriving = point == segment.from ? outline.EdgeBefore(edge) : edge;
  const std::optional<size_t> leaving = point == segment.to ? outline.EdgeAfter(edge) : edge;
  if (!arriving || !leaving) return std::nullopt;
  return Passage{*arriving, *leaving, outline.Edge(*arriving).from, outline.Edge(*leaving).to};
}

bool SameDirection(ShapePoint origin, ShapePoint a, ShapePoint b) {
  return Segment{origin, a}.Contains(b) || Segment{origin, b}.Contains(a);
}

enum class Bearing { kLeft, kRight, kAhead, kBehind, kUndecided };

// How the direction from `point` to `target` lies to an outline that runs through the point.
Bearing BearingOf(ShapePoint target, ShapePoint point, const Passage& passage) {
  // The tip of a spike has no left and right.
  if (SameDirection(point, passage.behind, passage.ahead)) return Bearing::kUndecided;
  if (SameDirection(point, target, passage.ahead)) return Bearing::kAhead;
  if (SameDirection(point, target, passage.behind)) return Bearing::kBehind;
  const bool left_of_arrival = Orientation(passage.behind, point, target) > 0;
  const bool left_of_departure = Orientation(point, passage.ahead, target) > 0;
  const bool turns_left = Orientation(passage.behind, point, passage.ahead) > 0;
  const bool left = turns_left ? left_of_arrival && left_of_departure : left_of_arrival || left_of_departure;
  return left ? Bearing::kLeft : Bearing::kRight;
}

// Whether `first` comes to `second` at this point of the two edges, and later leaves it on the other side.
bool PassesAt(ShapePoint point, const Outline& first, size_t first_edge, const Outline& second, size_t second_edge) {
  std::optional<Passage> walker = PassageAt(first, first_edge, point);
  std::optional<Passage> fence = PassageAt(second, second_edge, point);
  if (!walker || !fence) return false;
  // A stretch that the outlines share is judged once, from the point at which it begins.
  const Bearing came_from = BearingOf(walker->behind, point, *fence);
  if (came_from != Bearing::kLeft && came_from != Bearing::kRight) return false;

  for (size_t steps = first.EdgeCount() + second.EdgeCount(); steps > 0 && walker && fence; --steps) {
    const Bearing goes_to = BearingOf(walker->ahead, point, *fence);
    if (goes_to == Bearing::kUndecided) return false;
    if (goes_to == Bearing::kLeft || goes_to == Bearing::kRight) return goes_to != came_from;

    const bool forward = goes_to == Bearing::kAhead;
    const ShapePoint fence_corner = forward ? fence->ahead : fence->behind;
    point = ShapeRect::Between(point, walker->ahead).Contains(fence_corner) ? fence_corner : walker->ahead;
    walker = PassageAt(first, walker->leaving, point);
    fence = PassageAt(second, forward ? fence->leaving : fence->arriving, point);
  }
  return false;
}

bool EdgesCross(const Outline& first, size_t first_edge, const Outline& second, size_t second_edge) {
  const Segment a = first.Edge(first_edge);
  const Segment b = second.Edge(second_edge);
  ApproachSide a_side = ApproachSide::kNone;
  ApproachSide b_side = ApproachSide::kNone;
  if (IntersectSegments(a, b, a_side, b_side)) return true;

  // A corner belongs to the edge that starts there, so each contact is met once, and neighbouring edges have none.
  const auto passes_at = [&](ShapePoint point) { return PassesAt(point, first, first_edge, second, second_edge); };
  if (a.from != b.to && b.Contains(a.from) && passes_at(a.from)) return true;
  return b.from != a.from && b.from != a.to && a.Contains(b.from) && passes_at(b.from);
}

}  // namespace

Outline::Outline(std::span<const ShapePoint> points) {
  corners_.reserve(points.size());
  std::unique_copy(points.begin(), points.end(), std::back_inserter(corners_));
  closed_ = corners_.size() > 1 && corners_.front() == corners_.back();
  if (closed_) corners_.pop_back();
  edges_ = BoxTree{EdgeCount(), [this](size_t edge) { return Edge(edge).Rect(); }};
}

std::optional<size_t> Outline::EdgeBefore(size_t edge) const {
  if (edge > 0) return edge - 1;
  return closed_ ? std::optional{EdgeCount() - 1} : std::nullopt;
}

std::optional<size_t> Outline::EdgeAfter(size_t edge) const {
  if (edge + 1 < EdgeCount()) return edge + 1;
  return closed_ ? std::optional<size_t>{0} : std::nullopt;
}

bool PartsIntersect(const Outline& first, const Outline& second) {
  if (first.EdgeCount() > second.EdgeCount()) return PartsIntersect(second, first);
  return first.AnyEdgeIn(second.Rect(), [&](size_t first_edge) {
    return second.AnyEdgeIn(first.Edge(first_edge).Rect(), [&](size_t second_edge) {
      return (&first != &second || first_edge < second_edge) && EdgesCross(first, first_edge, second, second_edge);
    });
  });
}

bool AnyPartsIntersect(std::span<const Outline> first, std::span<const Outline> second) {
  const bool same_set = first.data() == second.data();
  const BoxTree index = IndexOutlines(second);
  for (size_t part = 0; part < first.size(); ++part) {
    const auto crosses = [&](size_t other) {
      return (!same_set || part <= other) && PartsIntersect(first[part], second[other]);
    };
    if (index.AnyNear(first[part].Rect(), crosses)) return true;
  }
  return false;
}

BoxTree IndexOutlines(std::span<const Outline> outlines) {
  return {outlines.size(), [outlines](size_t part) { return outlines[part].Rect(); }};
}

}  // namespace pelorus
