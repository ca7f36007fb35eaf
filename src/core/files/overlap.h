// Whether two axis-aligned rectangles share a point.
#pragma once

namespace pelorus {

// Each range is closed and given with its minimum first, so rectangles that only touch overlap. Searches ask this of
// thousands of scattered boxes: one branch is cheaper than four that cannot be predicted.
constexpr bool RectanglesOverlap(double a_x_min, double a_x_max, double a_y_min, double a_y_max, double b_x_min,
                                 double b_x_max, double b_y_min, double b_y_max) {
  return (int{a_x_min <= b_x_max} & int{b_x_min <= a_x_max} & int{a_y_min <= b_y_max} & int{b_y_min <= a_y_max}) != 0;
}

}  // namespace pelorus
