// Pixels in memory, and their formats.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "pelorus/host/drawing.h"

namespace pelorus::host {

// 0x00RRGGBB: the form through which pixels pass from one format to another.
using Color = uint32_t;
inline constexpr Color kBlack = 0;
inline constexpr Color kWhite = 0xFFFFFF;

constexpr Color ToColor(COLORREF color) { return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF); }

using Palette = std::array<Color, 256>;

enum class PixelFormat {
  kMonochrome,  // 1 bit without a colour table: a mask.
  kIndexed1,
  kIndexed4,
  kIndexed8,
  kRgb555,
  kBgr24,
  kBgrx32,  // The fourth byte may hold anything.
  kColor,   // The fourth byte is 0: a window.
};

constexpr int BitsPerPixel(PixelFormat format) {
  constexpr std::array kBits{1, 1, 4, 8, 16, 24, 32, 32};
  return kBits[static_cast<size_t>(format)];
}

constexpr bool IsIndexed(PixelFormat format) {
  return format >= PixelFormat::kIndexed1 && format <= PixelFormat::kIndexed8;
}

constexpr uint16_t ToRgb555(Color color) {
  return static_cast<uint16_t>((color >> 9 & 0x7C00) | (color >> 6 & 0x03E0) | (color >> 3 & 0x001F));
}

// The top bits of each channel are repeated below it, so that white stays white.
constexpr Color FromRgb555(uint32_t pixel) {
  const Color top = (pixel & 0x7C00) << 9 | (pixel & 0x03E0) << 6 | (pixel & 0x001F) << 3;
  return top | (top >> 5 & 0x070707);
}

// A rectangle without its right and bottom edges, wide enough for any sum of 32-bit coordinates.
struct Box {
  int64_t Width() const { return right - left; }
  int64_t Height() const { return bottom - top; }
  bool IsEmpty() const { return left >= right || top >= bottom; }
  Box Grown(int64_t by) const { return {left - by, top - by, right + by, bottom + by}; }
  Box Moved(int64_t x, int64_t y) const { return {left + x, top + y, right + x, bottom + y}; }
  Box Within(const Box& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }

  int64_t left, top, right, bottom;
};

// A view of a bitmap's or a window's pixels. Pixels narrower than a byte begin at its top bit.
struct Raster {
  Box Bounds() const { return {0, 0, width, height}; }
  uint8_t* Row(int64_t y) const { return top_row + static_cast<ptrdiff_t>(y) * pitch; }

  PixelFormat format = PixelFormat::kMonochrome;
  int32_t width = 0, height = 0;
  uint8_t* top_row = nullptr;
  ptrdiff_t pitch = 0;  // Bytes from one row to the one below it; negative where the bottom row is stored first.
  const Palette* palette = nullptr;  // Of the indexed formats.
};

}  // namespace pelorus::host
