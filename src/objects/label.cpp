/*
 * Sizes and draws a label so that its box fits the text and frame wherever the size is not fixed.
 * The setters of text, font, fixed size, pen and brush store their value and then call UpdateSize,
 * which measures through Measure and LayOut; Draw uses the same LayOut to paint. The object lock
 * is held over each such sequence and taken again inside it, so it must be recursive.
 */
#include "objects/label.h"

#include <algorithm>
#include <memory>

#include "core/immortal.h"

namespace pelorus {
namespace {

// Between a frame's outline and its text, in pixels.
constexpr int32_t kFramePadding = 2;

// Text measures the same on every surface. On this one, which has no picture, it need not wait for a render pass.
class MeasuringSurface {
 public:
  static vxDrawBuffer& Get() {
    static Immortal<MeasuringSurface> shared;
    return (*shared).surface_;
  }

 private:
  vxDrawBuffer surface_{std::make_shared<vxCriticalSection>(), false};
};

}  // namespace

vxLabel::vxLabel() : vxMapObject{MapObjectType::kLabel} { vxMapObject::SetBrush(MakeRef<vxBrush>(255, 255, 255)); }

Ref<vxString> vxLabel::GetText() {
  ClearError();
  // With no text set, each call makes a new string that text_ does not keep, so editing it does
  // not reach the label.
  const Ref<vxString> text = Locked(text_);
  return text ? text : MakeRef<vxString>("");
}

void vxLabel::SetText(Ref<vxString> text) {
  const Guard guard{ObjectLock()};
  Change(text_, std::move(text));
  UpdateSize();
}

Ref<vxTextFont> vxLabel::GetTextFont() {
  ClearError();
  return Locked(font_);
}

void vxLabel::SetTextFont(Ref<vxTextFont> font) {
  const Guard guard{ObjectLock()};
  Change(font_, std::move(font));
  SetChanged(true);  // Setting the same font again is how an edit of it is announced.
  UpdateSize();
}

void vxLabel::SetTextHAlign(MapObjectAlign align) {
  if (!IsHorizontal(align)) return void(Fail(errors::kInvalidParameter));
  Change(horizontal_align_, align);
}

void vxLabel::SetTextVAlign(MapObjectAlign align) {
  if (!IsVertical(align)) return void(Fail(errors::kInvalidParameter));
  Change(vertical_align_, align);
}

void vxLabel::SetWidth(int32_t width) {
  const Guard guard{ObjectLock()};
  Change(fixed_width_, width);
  UpdateSize();
}

void vxLabel::SetHeight(int32_t height) {
  const Guard guard{ObjectLock()};
  Change(fixed_height_, height);
  UpdateSize();
}

void vxLabel::SetPen(Ref<vxPen> pen) {
  const Guard guard{ObjectLock()};
  vxMapObject::SetPen(std::move(pen));
  UpdateSize();
}

void vxLabel::SetBrush(Ref<vxBrush> brush) {
  const Guard guard{ObjectLock()};
  vxMapObject::SetBrush(std::move(brush));
  UpdateSize();
}

// The base setters clear the error, so it is saved first and put back last. That is how the
// failure for a null pen, reported by the base SetPen, outlives this call.
void vxLabel::UpdateSize() {
  vxError earlier;
  earlier.m_copy_err(this);
  const bool measure = ever_drawn_ && (fixed_width_ == 0 || fixed_height_ == 0);
  const vxScreenRect measured = measure ? Measure() : vxScreenRect{};
  vxMapObject::SetWidth(fixed_width_ != 0 ? fixed_width_ : measured.GetWidth());
  vxMapObject::SetHeight(fixed_height_ != 0 ? fixed_height_ : measured.GetHeight());
  m_copy_err(&earlier);
}

vxScreenRect vxLabel::Measure() {
  const Ref<vxPen> pen = GetPen();
  const Ref<vxBrush> brush = GetBrush();
  // An opaque brush adds pen and padding on both sides: a pen of width 1 gives 2 * (1 + 2) = 6, so
  // a fixed width of 100 leaves 94 for the text. A size of 0 stays 0, still not fixed.
  const int64_t frame = brush->GetTransparent() ? 0 : 2 * (pen->GetWidth() + kFramePadding);
  const auto inside = [&](int32_t size) { return frame == 0 ? size : std::max(SaturateToInt32(size - frame), 0); };
  vxScreenRect box{0, 0, inside(fixed_width_), inside(fixed_height_)};
  LayOut(MeasuringSurface::Get(), box, *pen, *brush, false);
  return {0, 0, SaturateToInt32(box.GetWidth() + frame), SaturateToInt32(box.GetHeight() + frame)};
}

void vxLabel::LayOut(vxDrawBuffer& surface, vxScreenRect& box, const vxPen& pen, const vxBrush& brush,
                     bool draw) const {
  // The alignments are passed on by number, so TextAlign must number its values as MapObjectAlign
  // does.
  surface.DrawText(box, text_.get(), font_.get(), static_cast<TextAlign>(horizontal_align_),
                   static_cast<TextAlign>(vertical_align_), pen, brush, draw);
}

void vxLabel::Draw(vxDrawBuffer& canvas, const vxScreenRect* /*tiles*/, DrawListener& updater) {
  const Guard guard{ObjectLock()};
  // This comes before BeginDraw, which reads the box and marks the object unchanged; a size set
  // later would leave the label marked as changed by its own drawing.
  if (!std::exchange(ever_drawn_, true)) UpdateSize();
  const std::optional<Drawing> drawing = BeginDraw(updater);
  if (!drawing) return;
  vxScreenRect box{drawing->top_left.x, drawing->top_left.y, GetWidth(), GetHeight()};
  LayOut(canvas, box, *drawing->pen, *drawing->brush, true);
  m_copy_err(&canvas);
}

}  // namespace pelorus
