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

// Both in one step, from 8-bit indices to 24 bits: the way of most maps to the screen. There is at least one index.
void ExpandIndexed8(std::span<const uint8_t> indices, const Palette& palette, uint8_t* pixels);

// The colour that comes back when this one is written to the raster and read again.
constexpr Color AsStoredIn(const Raster& raster, Color color) {
  return raster.format == PixelFormat::kRgb555 ? FromRgb555(ToRgb555(color)) : color;
}

}  // namespace pelorus::host
