/*
 * Fills a figure in two passes over a bitmap of crossings that covers its visible part. Fill sets
 * up the area and sends each edge to AddEdge, which flips one bit for each row the edge crosses.
 * PaintRow then turns the bits of a row into spans and clears them for the next figure. The filler
 * keeps this buffer between calls, so one filler cannot serve two fills at once.
 */
#include "host/drawing/polygon_filler.h"

#include <bit>
#include <utility>

namespace pelorus::host {
namespace {

Box BoxAround(std::span<const POINT> points) {
  POINT low = points.front(), high = low;
  for (const POINT& point : points) {
    low = {std::min(low.x, point.x), std::min(low.y, point.y)};
    high = {std::max(high.x, point.x), std::max(high.y, point.y)};
  }
  return {low.x, low.y, high.x, high.y};
}

}  // namespace

void PolygonFiller::Fill(const Painter& painter, std::span<const POINT> points, std::span<const int32_t> counts) {
  if (points.empty()) return;
  area_ = BoxAround(points).Within(painter.Bounds());
  if (area_.IsEmpty()) return;
  words_per_row_ = (static_cast<size_t>(area_.Width()) + kWordBits - 1) / kWordBits;
  // The buffer only grows. Its new words are zero, and the old ones were cleared by PaintRow.
  crossings_.resize(std::max(crossings_.size(), words_per_row_ * static_cast<size_t>(area_.Height())));

  for (const int32_t count : counts) {
    const auto ring = points.first(static_cast<size_t>(count));
    points = points.subspan(ring.size());
    if (ring.empty()) continue;
    // Starting from the last point closes the ring. Level edges cross no row and are left out.
    POINT from = ring.back();
    for (const POINT& to : ring) {
      if (from.y != to.y) AddEdge(from.y < to.y ? from : to, from.y < to.y ? to : from);
      from = to;
    }
  }
  for (auto y = static_cast<int32_t>(area_.top); y < area_.bottom; ++y) PaintRow(painter, y);
}

// A crossing left of the area counts at its first column; one right of it changes nothing visible.
inline void PolygonFiller::Flip(int64_t x, int64_t y) {
  if (x >= area_.right) return;
  const auto column = static_cast<size_t>(std::max<int64_t>(x - area_.left, 0));
  crossings_[static_cast<size_t>(y - area_.top) * words_per_row_ + column / kWordBits] ^= Word{1} << column % kWordBits;
}

void PolygonFiller::AddEdge(POINT upper, POINT lower) {
  // The row of the upper end counts and that of the lower end does not, so a corner between two
  // descending edges is crossed once, not twice.
  const int64_t first = std::max<int64_t>(upper.y, area_.top);
  const int64_t end = std::min<int64_t>(lower.y, area_.bottom);
  if (first >= end || std::min(upper.x, lower.x) >= area_.right) return;
  if (first == upper.y && first + 1 == end) return Flip(upper.x, first);

  // n rows down, the edge has gone n * run / rise sideways, which is rounded toward the right. Both are below 2^32,
  // so the product fits.
  const auto rise = static_cast<uint32_t>(int64_t{lower.y} - upper.y);
  const auto run = static_cast<uint32_t>(std::abs(int64_t{lower.x} - upper.x));
  const int64_t direction = lower.x < upper.x ? -1 : 1;
  // From (0, 0) to (5, 3), the remainder starts at 2, and each row adds 1 to x and 2 to the
  // remainder. The crossings are 0, 2 and 4, which are 0, 5/3 and 10/3 rounded up. Toward the
  // left, dropping the fraction already rounds to the right.
  uint64_t remainder = static_cast<uint64_t>(first - upper.y) * run + (direction > 0 ? rise - 1 : 0);
  int64_t x = upper.x;
  if (remainder >= rise) {
    x += direction * static_cast<int64_t>(remainder / rise);
    remainder %= rise;
  }
  const int64_t whole_step = direction * (run / rise);
  const uint32_t part_step = run % rise;
  for (int64_t y = first; y < end; ++y) {
    Flip(x, y);
    remainder += part_step;
    const bool carry = remainder >= rise;
    remainder -= carry ? rise : 0;
    x += whole_step + (carry ? direction : 0);
  }
}

void PolygonFiller::PaintRow(const Painter& painter, int32_t y) {
  Word* const row = &crossings_[static_cast<size_t>(y - area_.top) * words_per_row_];
  bool inside = false;
  int32_t start = 0;
  for (size_t index = 0; index < words_per_row_; ++index) {
    // The lowest bit is the leftmost pixel, and word & (word - 1) removes it.
    for (Word word = std::exchange(row[index], 0); word != 0; word &= word - 1) {
      const auto x =
          static_cast<int32_t>(area_.left) + static_cast<int32_t>(index * kWordBits) + std::countr_zero(word);
      if (inside) painter.Span(y, start, x);
      inside = !inside;
      start = x;
    }
  }
  // Crossings to the right of the area were dropped, so an open span runs to its edge.
  if (inside) painter.Span(y, start, static_cast<int32_t>(area_.right));
}

}  // namespace pelorus::host
