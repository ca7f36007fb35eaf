// Points and straight segments in the plane.
#pragma once

#include "shapes/bounds.h"

namespace pelorus {

// 1 if `point` lies to the left of the line from `from` to `to`, -1 if to its right, 0 if on it. The answer is exact,
// so that the decisions built on it never contradict each other.
int Orientation(ShapePoint from, ShapePoint to, ShapePoint point);

struct Segment {
  ShapePoint from, to;

  ShapeRect Rect() const { return ShapeRect::Between(from, to); }
  // The ends included.
  bool Contains(ShapePoint point) const { return Rect().Contains(point) && Orientation(from, to, point) == 0; }
};

// From which side a run of segments came to touch another.
enum class ApproachSide { kNone = 0, kLeft = 1, kRight = 2 };

// Whether the segments cross. One that ends on the other does not, but leaves the side from which it came; given that
// side, the next segment of its run crosses if it goes on to the opposite one.
bool IntersectSegments(const Segment& first, const Segment& second, ApproachSide& first_side,
                       ApproachSide& second_side);

double PointSegmentDistance(ShapePoint point, const Segment& segment);

}  // namespace pelorus
