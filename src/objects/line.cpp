/*
 * Hit-tests and draws a straight line between the two end points kept by the base class. Both
 * methods first let the base class follow moved positions and only then read the points, which are
 * as last projected.
 */
#include "objects/line.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace pelorus {
namespace {

// The line and the point to be tested along one axis, counted from the edge of the box.
struct Axis {
  // Subtracting in 64 bits cannot overflow, and doing it before the conversion keeps float
  // rounding small far from the origin.
  Axis(int32_t edge, int32_t first, int32_t second, int32_t point, int32_t box_size)
      : from{static_cast<float>(int64_t{first} - edge)},
        to{static_cast<float>(int64_t{second} - edge)},
        at{static_cast<float>(int64_t{point} - edge)},
        size{static_cast<float>(box_size)} {}

  float Run() const { return to - from; }

  float from, to, at, size;
};

}  // namespace

bool vxLine::ContainsPoint(const vxPoint& point) {
  const Guard guard{ObjectLock()};
  if (!vxMapObject::ContainsPoint(point)) return false;
  const RECT box = GetBox();
  const POINT a = GetPoint1(), b = GetPoint2(), at = point.GetPixel();
  Axis along{box.top, a.y, b.y, at.y, GetHeight()};
  Axis across{box.left, a.x, b.x, at.x, GetWidth()};
  // Following the longer axis keeps the slope within -1 to 1, and the run is then 0 only when both
  // ends coincide.
  if (std::abs(across.Run()) > std::abs(along.Run())) std::swap(along, across);
  if (along.Run() == 0 || along.at < std::min(along.from, along.to) || along.at > std::max(along.from, along.to)) {
    return false;
  }

  // The line is one of the diagonals of its box.
  const float slope = across.Run() / along.Run();
  // From (10, 40) to (50, 20) the slope is -0.5 and the box is 20 high: at x = 30, along.at is 20
  // and the line lies at 20 - 10 = 10, which is y = 30.
  const float line = slope > 0 ? along.at * slope : across.size + along.at * slope;
  const float reach = static_cast<float>(GetPen()->GetWidth()) / 2;
  return line - reach <= across.at && across.at <= line + reach;
}

void vxLine::Draw(vxDrawBuffer& canvas, const vxScreenRect* /*tiles*/, DrawListener& updater) {
  Guard guard{ObjectLock()};
  const std::optional<Drawing> drawing = BeginDraw(updater);
  const POINT a = GetPoint1(), b = GetPoint2();
  guard.unlock();
  if (!drawing) return;
  canvas.DrawLine(drawing->placement.ToCanvas(a.x, a.y), drawing->placement.ToCanvas(b.x, b.y), *drawing->pen);
  m_copy_err(&canvas);
}

}  // namespace pelorus
