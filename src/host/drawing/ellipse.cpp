#include "host/drawing/ellipse.h"

#include <cmath>
#include <cstdlib>

namespace pelorus::host {
namespace {

// The part of row y that the ellipse covers: an empty box above and below it.
Box RowOf(const Box& box, int64_t y) {
  if (box.IsEmpty() || y < box.top || y >= box.bottom) return {box.right, y, box.left, y};
  const double a = static_cast<double>(box.Width()) / 2, b = static_cast<double>(box.Height()) / 2;
  const double from_middle = std::abs(static_cast<double>(y - box.top) + 0.5 - b);
  const double half = from_middle < 1 ? a : a / b * std::sqrt((b - from_middle) * (b + from_middle));
  const int64_t inset = std::min(static_cast<int64_t>(std::ceil(a - half - 0.5)), (box.Width() - 1) / 2);
  return {box.left + inset, y, box.right - inset, y + 1};
}

// The part of row y that an outline around `outer` leaves free. It stays clear of the rows above and below, so that
// the outline has no gaps.
Box HollowOf(const Box& outer, int32_t width, int64_t y) {
  const Box row = RowOf(outer, y);
  Box hollow{row.left + 1, y, row.right - 1, y + 1};
  hollow = hollow.Within(RowOf(outer, y - 1).Moved(0, 1)).Within(RowOf(outer, y + 1).Moved(0, -1));
  return width > 1 ? hollow.Within(RowOf(outer.Grown(-width), y)) : hollow;
}

// Dashes are counted from the ellipse's left and right ends, in steps along the two axes.
void PaintDashes(const Painter& painter, const Stroke& stroke, const Box& box, const Box& part) {
  const Box visible = part.Within(painter.Bounds());
  if (visible.IsEmpty()) return;
  const int64_t from_middle = std::abs(2 * part.top + 1 - box.top - box.bottom) / 2;
  for (int64_t x = visible.left; x < visible.right; ++x) {
    const int64_t from_end = std::min(x - box.left, box.right - 1 - x);
    if (stroke.InksAt(static_cast<uint64_t>(from_end + from_middle))) painter.Fill({x, part.top, x + 1, part.bottom});
  }
}

}  // namespace

void FillEllipse(const Painter& painter, const Box& box) {
  const Box visible = box.Within(painter.Bounds());
  for (int64_t y = visible.top; y < visible.bottom; ++y) painter.Fill(RowOf(box, y));
}

void StrokeEllipse(const Painter& painter, const Stroke& stroke, const Box& box) {
  const auto paint = [&](const Box& part) {
    stroke.dashed ? PaintDashes(painter, stroke, box, part) : painter.Fill(part);
  };
  const Box outer = box.Grown(stroke.width / 2);
  const Box visible = outer.Within(painter.Bounds());
  for (int64_t y = visible.top; y < visible.bottom; ++y) {
    const Box row = RowOf(outer, y), hollow = HollowOf(outer, stroke.width, y);
    if (hollow.IsEmpty()) {
      paint(row);
    } else {
      paint({row.left, y, hollow.left, y + 1});
      paint({hollow.right, y, row.right, y + 1});
    }
  }
}

}  // namespace pelorus::host
