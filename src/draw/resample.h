// Turns and scales a bitmap.
#pragma once

#include "draw/bitmap.h"

namespace pelorus {

struct Placement {
  float x, y;   // The point of the source, from its top left corner, that lands on the result's.
  float zoom;   // Pixels of the result for each of the source.
  float angle;  // In radians, about that point.
};

// Fills the result, of 16 or 24 bits. Each of its pixels is the average of an upright square of the source, about
// 1 / zoom pixels wide, in fixed point; or the source's background if the square reaches the source's edge.
void Resample(const vxBitmap& source, const Placement& placement, vxBitmap& result);

}  // namespace pelorus
