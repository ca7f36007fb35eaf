/*
 * Draws lines, polygons, rectangles and ellipses with the brush and pen selected in a context. The
 * drawing calls hold the pixels through a Target until they return, and fill before they outline,
 * so that the outline ends up on top. A brush or pen without a colour skips its step, and the call
 * still succeeds.
 */
#include <span>

#include "host/drawing/device_context.h"
#include "host/drawing/ellipse.h"
#include "host/drawing/stroke.h"

namespace pelorus::host {
namespace {

void FillRectangle(const Painter& painter, const Box& box) { painter.Fill(box); }

// The path runs through the box's outermost pixels. A wide outline has square corners.
void StrokeRectangle(const Painter& painter, const Stroke& stroke, const Box& box) {
  if (stroke.dashed && box.Width() > 1 && box.Height() > 1) {
    const auto left = static_cast<LONG>(box.left), right = static_cast<LONG>(box.right - 1);
    const auto top = static_cast<LONG>(box.top), bottom = static_cast<LONG>(box.bottom - 1);
    // The box excludes its right and bottom edges, so the path runs through the pixels just before
    // them: a box from 0 to 10 has corners at 0 and 9.
    const POINT corners[] = {{right, top}, {right, bottom}, {left, bottom}, {left, top}};
    return StrokePath(painter, stroke, corners, PathEnds::kClosed);
  }
  // For a width of 3, a box from 10 to 20 gives an outer one from 9 to 21 and an inner one from 12
  // to 18. The left side then covers 9, 10 and 11, centred on pixel 10.
  const Box outer = box.Grown(stroke.width / 2), inner = outer.Grown(-stroke.width);
  if (inner.IsEmpty()) return painter.Fill(outer);
  // The top and bottom strips take the full width and the sides only what lies between, so no
  // pixel is painted twice.
  painter.Fill({outer.left, outer.top, outer.right, inner.top});
  painter.Fill({outer.left, inner.top, inner.left, inner.bottom});
  painter.Fill({inner.right, inner.top, outer.right, inner.bottom});
  painter.Fill({outer.left, inner.bottom, outer.right, outer.bottom});
}

BOOL DrawInBox(HDC context, const RECT& corners, decltype(FillRectangle) fill, decltype(StrokeRectangle) outline) {
  const Target target{context};
  if (!target) return FALSE;
  const Pen& pen = *target->selected.pen;
  // Without a pen the figure ends one pixel earlier at the right and bottom: corners 0 and 10
  // cover pixels 0 to 8 instead of 0 to 9.
  const int64_t shortfall = pen.color ? 0 : 1;
  // The corners may come in either order.
  const Box box{std::min(corners.left, corners.right), std::min(corners.top, corners.bottom),
                std::max(corners.left, corners.right) - shortfall, std::max(corners.top, corners.bottom) - shortfall};
  if (box.IsEmpty()) return TRUE;
  if (const auto color = target->selected.brush->color) fill(target.PainterIn(*color), box);
  if (pen.color) outline(target.PainterIn(*pen.color), pen.stroke, box);
  return TRUE;
}

}  // namespace
}  // namespace pelorus::host

using namespace pelorus::host;

BOOL Polyline(HDC context, const POINT* points, int32_t count) {
  if (count < 0 || (count > 0 && !points)) return Fail(ERROR_INVALID_PARAMETER);
  const Target target{context};
  if (!target) return FALSE;
  if (const Pen& pen = *target->selected.pen; pen.color) {
    StrokePath(target.PainterIn(*pen.color), pen.stroke, {points, static_cast<size_t>(count)}, PathEnds::kOpen);
  }
  return TRUE;
}

BOOL Polygon(HDC context, const POINT* points, int32_t count) { return PolyPolygon(context, points, &count, 1); }

BOOL PolyPolygon(HDC context, const POINT* points, const int32_t* counts, int32_t rings) {
  if (rings < 0 || (rings > 0 && !counts)) return Fail(ERROR_INVALID_PARAMETER);
  const std::span ring_sizes{counts, static_cast<size_t>(rings)};
  size_t total = 0;
  for (const int32_t count : ring_sizes) {
    // All counts are checked before anything is drawn, so a bad one leaves the pixels untouched.
    if (count < 0 || (count > 0 && !points)) return Fail(ERROR_INVALID_PARAMETER);
    total += static_cast<size_t>(count);
  }
  const Target target{context};
  if (!target) return FALSE;

  if (const auto color = target->selected.brush->color) {
    // The filler gets all rings in one call, their points lying one after another.
    target->filler.Fill(target.PainterIn(*color), {points, total}, ring_sizes);
  }
  if (const Pen& pen = *target->selected.pen; pen.color) {
    const Painter painter = target.PainterIn(*pen.color);
    for (const int32_t count : ring_sizes) {
      StrokePath(painter, pen.stroke, {points, static_cast<size_t>(count)}, PathEnds::kClosed);
      // For ring sizes 4 and 3, the second outline starts at the fifth point. This moves points
      // itself, so the fill above has to come first.
      points += count;
    }
  }
  return TRUE;
}

BOOL Rectangle(HDC context, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return DrawInBox(context, {left, top, right, bottom}, FillRectangle, StrokeRectangle);
}

BOOL Ellipse(HDC context, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return DrawInBox(context, {left, top, right, bottom}, FillEllipse, StrokeEllipse);
}
