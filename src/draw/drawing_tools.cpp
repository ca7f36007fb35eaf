/*
 * Keeps a pen, brush and font selected in one context. Use makes and selects a new object only
 * when the wanted description differs from the last, and falls back to a stock object.
 */
#include "draw/drawing_tools.h"

#include <functional>
#include <utility>

#include "core/numeric.h"

namespace pelorus {

PenLook::PenLook(const vxPen& pen)
    : color{pen.GetColorRef()}, width{pen.GetWidth()}, dashed{pen.GetStyle() == PenStyle::kDashed && width <= 1} {}

GdiPtr<HFONT> DrawingTools::FontLook::Make() const {
  LOGFONTW description{};
  description.lfHeight = height;
  description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  description.lfItalic = italic;
  if (face) face->CopyToWide(description.lfFaceName);
  return GdiPtr<HFONT>{CreateFontIndirectW(&description)};
}

template <class Description, class Handle, class Make>
void DrawingTools::Use(Tool<Description, Handle>& tool, const std::optional<Description>& wanted, int32_t stock_object,
                       Make make) {
  // Without `chosen`, a first request for none would match the empty description and select
  // nothing.
  if (tool.chosen && tool.description == wanted) return;
  GdiPtr<Handle> object{wanted ? std::invoke(make, *wanted) : nullptr};
  SelectObject(context_, object ? object.get() : GetStockObject(stock_object));
  // Frees the old object, which the context has let go of by now.
  tool = {true, wanted, std::move(object)};
}

void DrawingTools::UsePen(const std::optional<PenLook>& look) { Use(pen_, look, NULL_PEN, &PenLook::Make); }

void DrawingTools::UseBrush(std::optional<COLORREF> color) { Use(brush_, color, NULL_BRUSH, CreateSolidBrush); }

void DrawingTools::UseFont(const vxTextFont* font) {
  std::optional<FontLook> look;
  if (font) {
    // At 96 pixels per inch, size 12 gives -16; the minus asks for character height, not cell
    // height.
    look = {font->GetFace(), TruncateToInt32(-font->GetSize() * PixelsPerPoint()), font->GetBold() != 0,
            font->GetItalic() != 0};
  }
  Use(font_, look, SYSTEM_FONT, &FontLook::Make);
  const Ref<vxPen> color = font ? font->GetColor() : nullptr;
  SetTextColor(context_, color ? color->GetColorRef() : RGB(0, 0, 0));
}

}  // namespace pelorus
