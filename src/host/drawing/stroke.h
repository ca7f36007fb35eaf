// Lines along a path.
#pragma once

#include <cstdint>
#include <span>

#include "host/drawing/painter.h"

namespace pelorus::host {

// How a pen draws, but for its colour.
struct Stroke {
  // Whether there is ink this many pixels along the path.
  bool InksAt(uint64_t distance) const { return !dashed || distance % 10 < 6; }

  int32_t width = 1;    // At least 1.
  bool dashed = false;  // Only if the width is 1.
};

enum class PathEnds { kOpen, kClosed };

// A thin line leaves out its last pixel, and takes the same pixels in either direction. A wide one covers all pixels
// whose centres are within half its width of the path.
void StrokePath(const Painter& painter, const Stroke& stroke, std::span<const POINT> points, PathEnds ends);

}  // namespace pelorus::host
