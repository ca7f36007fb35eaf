// Parts as the rings of a polygon: their areas, what they enclose, and how they nest.
#pragma once

#include <span>

#include "shapes/bounds.h"
#include "shapes/geometry/outline.h"

namespace pelorus {

inline bool IsClosedRing(std::span<const ShapePoint> points) {
  return !points.empty() && points.front() == points.back();
}

// Positive if the ring runs clockwise, as outer rings do, and negative for a hole. An open one counts as closed.
double SignedRingArea(std::span<const ShapePoint> ring);

// Whether a ray from `point` to `outside`, which lies below and to the left of all nodes, crosses the part an odd
// number of times. An open part counts as closed. A point on an edge counts as lying a little way along the ray.
bool PartCrossesRay(std::span<const ShapePoint> part, ShapePoint point, ShapePoint outside);

// Whether `ring` lies inside `other`. Both are closed; they may touch, but do not cross.
bool RingLiesInside(const Outline& ring, const Outline& other);

}  // namespace pelorus
