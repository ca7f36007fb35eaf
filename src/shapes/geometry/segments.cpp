/*
 * Tells on which side of a line a point lies, whether two segments cross, and how far a point is
 * from a segment. The crossing test rests on the signs that Orientation returns, which come from
 * plain arithmetic where that is certain and from ExactSum where it is not. Nothing is kept
 * between calls, so a caller that walks a run of segments must pass the sides left by one
 * IntersectSegments call into the next, in the order of the run.
 */
#include "shapes/geometry/segments.h"

#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace pelorus {
namespace {

using enum ApproachSide;
using Sides = std::pair<ApproachSide, ApproachSide>;

int Sign(double value) { return (value > 0) - (value < 0); }

// A sum of six products, held without rounding as terms of growing magnitude that do not overlap (J. R. Shewchuk,
// "Adaptive Precision Floating-Point Arithmetic and Fast Robust Geometric Predicates", 1997).
class ExactSum {
 public:
  // Adds the cross product of the two points' position vectors.
  void AddCross(ShapePoint a, ShapePoint b) {
    AddProduct(a.x, b.y);
    AddProduct(-a.y, b.x);
  }

  int SignOfSum() const {
    for (size_t i = count_; i-- > 0;) {
      if (terms_[i] != 0) return Sign(terms_[i]);
    }
    return 0;
  }

 private:
  void AddProduct(double a, double b) {
    // The fused operation rounds once, so it yields exactly what `rounded` lost, barring overflow
    // and underflow.
    const double rounded = a * b;
    Add(std::fma(a, b, -rounded));
    Add(rounded);
  }

  void Add(double carry) {
    for (size_t i = 0; i < count_; ++i) {
      // The carry moves up while each term keeps the rounding error of its addition: 1 added to a
      // term of 2^-60 carries 1 on and leaves 2^-60. Compiler options that reorder floating-point
      // arithmetic would cancel this error to 0.
      const double sum = carry + terms_[i];
      const double taken = sum - carry;
      terms_[i] = (carry - (sum - taken)) + (terms_[i] - taken);
      carry = sum;
    }
    terms_[count_++] = carry;
  }

  // Three calls of AddCross add two products each, and each product two terms, which fills all 12.
  std::array<double, 12> terms_{};
  size_t count_ = 0;
};

ApproachSide SideOf(int orientation) { return orientation > 0 ? kLeft : kRight; }
ApproachSide Opposite(ApproachSide side) { return side == kLeft ? kRight : kLeft; }

// What two segments on one line hand on: the sides last for as long as the runs stay together.
Sides SidesAlongOneLine(const Segment& first, const Segment& second, Sides sides) {
  const auto ends_within = [](const Segment& a, const Segment& b) {
    return a.to != b.from && a.to != b.to && b.Rect().Contains(a.to);
  };
  if (ends_within(first, second) || ends_within(second, first)) return sides;
  // Both runs leave this line at the same point, so one known side settles the other: {kLeft,
  // kNone} becomes {kLeft, kRight}.
  if (first.to == second.to && sides.first != kNone) return {sides.first, Opposite(sides.first)};
  if (first.to == second.to && sides.second != kNone) return {Opposite(sides.second), sides.second};
  return {kNone, kNone};
}

}  // namespace

int Orientation(ShapePoint from, ShapePoint to, ShapePoint point) {
  constexpr double kRoundingBound = 2 * std::numeric_limits<double>::epsilon();
  const double left = (to.x - from.x) * (point.y - from.y);
  const double right = (to.y - from.y) * (point.x - from.x);
  // Beyond this bound rounding cannot have changed the sign. From (0,0) to (4,0), the point (1,2)
  // gives 8 - 0, so 1.
  if (std::abs(left - right) > kRoundingBound * (std::abs(left) + std::abs(right))) return Sign(left - right);
  if (point == from || point == to) return 0;

  // Works on the raw coordinates, because the differences above may already be rounded.
  ExactSum cross;
  cross.AddCross(from, to);
  cross.AddCross(to, point);
  cross.AddCross(point, from);
  return cross.SignOfSum();
}

bool IntersectSegments(const Segment& first, const Segment& second, ApproachSide& first_side,
                       ApproachSide& second_side) {
  if (first.from == first.to || second.from == second.to) return false;
  const int first_from = Orientation(second.from, second.to, first.from);
  const int first_to = Orientation(second.from, second.to, first.to);
  if (first_from == 0 && first_to == 0) {
    std::tie(first_side, second_side) = SidesAlongOneLine(first, second, {first_side, second_side});
    return false;
  }
  // The old sides are taken out and cleared, so they last for one segment only unless both lie on
  // one line.
  const ApproachSide first_came = std::exchange(first_side, kNone);
  const ApproachSide second_came = std::exchange(second_side, kNone);
  if (first_from == first_to) return false;
  const int second_from = Orientation(first.from, first.to, second.from);
  const int second_to = Orientation(first.from, first.to, second.to);
  if (second_from == second_to) return false;

  // With `second` from (0,0) to (4,0), a first segment from (1,2) to (1,0) leaves kLeft and does
  // not cross. The next, from (1,0) to (1,-2), goes on to the right and crosses.
  if (first_to == 0) first_side = SideOf(first_from);
  if (second_to == 0) second_side = SideOf(second_from);

  const bool first_passes = first_came != kNone && first_came != SideOf(first_to);
  const bool second_passes = second_came != kNone && second_came != SideOf(second_to);
  // If both segments start at the same point, both runs must change sides there.
  if (first_from == 0) return first_passes && (second_from != 0 || second_passes);
  if (second_from == 0) return second_passes;
  return first_to != 0 && second_to != 0;
}

double PointSegmentDistance(ShapePoint point, const Segment& segment) {
  const auto [a, b] = segment;
  const double to_a = SquaredDistance(point, a);
  const double to_b = SquaredDistance(point, b);
  // The foot of the perpendicular lies outside the segment exactly when the squared distances
  // differ by more than its squared length. For (0,0) to (4,0), the point (6,1) gives 37 - 5 > 16,
  // so the nearer end counts.
  const bool beyond_an_end = std::abs(to_a - to_b) > SquaredDistance(a, b);
  if (a == b || beyond_an_end) return std::sqrt(std::min(to_a, to_b));

  // The distance from the line v = slope * u + offset, with u the axis along which the segment runs farther.
  const auto from_line = [](double u, double v, double start_u, double start_v, double slope) {
    return std::abs(slope * u - v + (start_v - slope * start_u)) / std::sqrt(slope * slope + 1);
  };
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::abs(dx) > std::abs(dy) ? from_line(point.x, point.y, a.x, a.y, dy / dx)
                                     : from_line(point.y, point.x, a.y, a.x, dx / dy);
}

}  // namespace pelorus
