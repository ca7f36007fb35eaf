// Fills polygons by the even-odd rule.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/drawing/painter.h"

namespace pelorus::host {

// Wherever an edge crosses a row, one bit is flipped: that of the first pixel whose centre is not to the left of the
// edge. The bits that stay set then begin and end the row's spans by turns, so no edge or crossing is ever sorted.
// The arithmetic is exact. A pixel whose centre lies on an edge is filled if that is a left or a top edge.
class PolygonFiller {
 public:
  // Ring i has the next counts[i] points.
  void Fill(const Painter& painter, std::span<const POINT> points, std::span<const int32_t> counts);

 private:
  using Word = uintptr_t;
  static constexpr size_t kWordBits = sizeof(Word) * 8;

  void AddEdge(POINT upper, POINT lower);
  void Flip(int64_t x, int64_t y);
  void PaintRow(const Painter& painter, int32_t y);

  Box area_{};  // The visible part of the figure's box.
  size_t words_per_row_ = 0;
  std::vector<Word> crossings_;  // A bit for each pixel of the area. All are clear between figures.
};

}  // namespace pelorus::host
