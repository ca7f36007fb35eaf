// Converts rows of pixels to and from colours.
#pragma once

#include <cstdint>
#include <span>

#include "host/drawing/raster.h"

namespace pelorus::host {

// The colours of the pixels from (x, y) rightward, all of which lie inside the raster. A monochrome 1 reads as white.
void ReadRow(const Raster& raster, int32_t x, int32_t y, std::span<Color> colors);

// The reverse, for a raster that is not indexed. In a monochrome one, white is 1 and every other colour 0.
void WriteRow(const Raster& raster, int32_t x, int32_t y, std::span<const Color> colors);

// The colour that comes back when this one is written to the raster and read again.
constexpr Color AsStoredIn(const Raster& raster, Color color) {
  return raster.format == PixelFormat::kRgb555 ? FromRgb555(ToRgb555(color)) : color;
}

}  // namespace pelorus::host
