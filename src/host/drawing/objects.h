// What can be selected into a context: pens, brushes, fonts and bitmaps.
#pragma once

#include <cstdlib>
#include <memory>
#include <optional>

#include "host/drawing/raster.h"
#include "host/drawing/stroke.h"
#include "host/drawing/typeface.h"
#include "host/handle_table.h"

namespace pelorus::host {

// None of them changes once it has its handle, but for a bitmap's pixels.
struct DrawingObject : KernelObject {
  HGDIOBJ handle = nullptr;
  bool stock = false;
};

struct Pen final : DrawingObject {
  std::optional<Color> color;  // None for the null pen.
  Stroke stroke;
};

struct Brush final : DrawingObject {
  std::optional<Color> color;  // None for the null brush.
};

struct Font final : DrawingObject {
  TypefaceRequest request;
};

struct Bitmap final : DrawingObject {
  Raster raster;
  std::unique_ptr<uint8_t, decltype(&std::free)> bits{nullptr, std::free};
  std::unique_ptr<Palette> palette;
};

// The objects that a context has selected; at first the stock ones.
struct Selections {
  Selections();

  std::shared_ptr<Pen> pen;
  std::shared_ptr<Brush> brush;
  std::shared_ptr<Font> font;
  std::shared_ptr<Bitmap> bitmap;
};

}  // namespace pelorus::host
