// Turns pens, brushes and fonts into the host's objects.
#pragma once

#include <cstdint>
#include <optional>

#include "draw/gdi.h"
#include "draw/pen.h"
#include "draw/text_font.h"

namespace pelorus {

// How a pen looked at one moment. Its owner may change it while a figure is drawn.
struct PenLook {
  explicit PenLook(const vxPen& pen);
  bool operator==(const PenLook&) const = default;

  GdiPtr<HPEN> Make() const { return GdiPtr<HPEN>{CreatePen(dashed ? PS_DASH : PS_SOLID, width, color)}; }
  // How far its ink may lie from the pixels of the path.
  int32_t Reach() const { return width / 2; }

  COLORREF color;
  int32_t width;
  bool dashed;
};

// The pen, brush and font selected in one context. Each stays until another is asked for, since the thousands of shapes
// and labels of a map mostly share theirs.
class DrawingTools {
 public:
  explicit DrawingTools(HDC context) : context_{context} {}

  // None draws no outline, and no fill.
  void UsePen(const std::optional<PenLook>& look);
  void UseBrush(std::optional<COLORREF> color);
  // With its colour. Null stands for the default font, in black.
  void UseFont(const vxTextFont* font);

  // Pixels for each point of a font's size.
  double PixelsPerPoint() const { return GetDeviceCaps(context_, LOGPIXELSY) / 72.0; }

 private:
  // What is selected, and what it was made from: nothing for the stock object.
  template <class Description, class Handle>
  struct Tool {
    bool chosen = false;
    std::optional<Description> description;
    GdiPtr<Handle> object;
  };

  struct FontLook {
    bool operator==(const FontLook&) const = default;
    GdiPtr<HFONT> Make() const;

    Ref<vxString> face;
    int32_t height;
    bool bold, italic;
  };

  template <class Description, class Handle, class Make>
  void Use(Tool<Description, Handle>& tool, const std::optional<Description>& wanted, int32_t stock_object, Make make);

  HDC context_;
  Tool<PenLook, HPEN> pen_;
  Tool<COLORREF, HBRUSH> brush_;
  Tool<FontLook, HFONT> font_;
};

}  // namespace pelorus
