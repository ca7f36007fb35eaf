// Whether the outlines of parts cross.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "shapes/geometry/box_tree.h"
#include "shapes/geometry/segments.h"

namespace pelorus {

// The edges of one part, indexed by place. Repeated points are left out, so every edge has a direction.
class Outline {
 public:
  explicit Outline(std::span<const ShapePoint> points);

  size_t EdgeCount() const { return closed_ || corners_.empty() ? corners_.size() : corners_.size() - 1; }
  // An edge has the number of the corner at which it starts.
  Segment Edge(size_t edge) const { return {corners_[edge], corners_[edge + 1 < corners_.size() ? edge + 1 : 0]}; }

  // The neighbouring edges; nothing beyond the ends of an open outline.
  std::optional<size_t> EdgeBefore(size_t edge) const;
  std::optional<size_t> EdgeAfter(size_t edge) const;

  ShapeRect Rect() const { return edges_.Rect(); }

  // Whether `test(edge)` holds for an edge whose box overlaps the area.
  template <class Test>
  bool AnyEdgeIn(const ShapeRect& area, const Test& test) const {
    return edges_.AnyNear(area, [&](size_t edge) { return Edge(edge).Rect().Overlaps(area) && test(edge); });
  }

 private:
  std::vector<ShapePoint> corners_;  // A closed outline does not repeat its first.
  bool closed_ = false;
  BoxTree edges_;
};

// Whether one outline passes from one side of the other to the opposite side: between nodes, through a node, or after
// running along it for a while. Touching is not crossing. Given the same object twice, whether it crosses itself.
bool PartsIntersect(const Outline& first, const Outline& second);

// Whether an outline of one set crosses one of the other, which may be the same set.
bool AnyPartsIntersect(std::span<const Outline> first, std::span<const Outline> second);

// The outlines by their boxes.
BoxTree IndexOutlines(std::span<const Outline> outlines);

}  // namespace pelorus
