/*
 * Hit-tests and draws an ellipse that fills the object's pixel box, using the equation x²/a² +
 * y²/b² <= 1.
 */
#include "objects/ellipse.h"

namespace pelorus {
namespace {

// One axis's term of the ellipse's equation, for a pixel of its box.
float Term(int32_t at, int32_t start, int32_t size) {
  const float radius = static_cast<float>(size) / 2;
  // Widened to 64 bits so that the subtraction cannot overflow. With start 100 and size 10, pixel
  // 100 gives 25 / 25 = 1, the very edge, and pixel 105 gives 0.
  const float distance = static_cast<float>(int64_t{at} - start) - radius;
  return distance * distance / (radius * radius);
}

}  // namespace

bool vxEllipse::ContainsPoint(const vxPoint& point) {
  const Guard guard{ObjectLock()};
  // Term divides by half the size, so an empty box must leave first.
  if (!vxMapObject::ContainsPoint(point) || GetWidth() == 0 || GetHeight() == 0) return false;
  const RECT box = GetBox();
  const POINT at = point.GetPixel();
  return Term(at.x, box.left, GetWidth()) + Term(at.y, box.top, GetHeight()) <= 1;
}

void vxEllipse::Draw(vxDrawBuffer& canvas, const vxScreenRect* /*tiles*/, DrawListener& updater) {
  const std::optional<Drawing> drawing = BeginDraw(updater);
  if (!drawing) return;
  canvas.DrawEllipse(drawing->top_left, drawing->bottom_right, *drawing->pen, drawing->brush.get());
  m_copy_err(&canvas);
}

}  // namespace pelorus
