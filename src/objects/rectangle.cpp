/*
 * Draws the object's box with its pen and brush, or nothing when BeginDraw finds no map.
 */
#include "objects/rectangle.h"

namespace pelorus {

void vxRectangle::Draw(vxDrawBuffer& canvas, const vxScreenRect* /*tiles*/, DrawListener& updater) {
  if (const std::optional<Drawing> drawing = BeginDraw(updater)) {
    canvas.DrawRectangle(drawing->top_left, drawing->bottom_right, *drawing->pen, drawing->brush.get());
    m_copy_err(&canvas);
  }
}

}  // namespace pelorus
