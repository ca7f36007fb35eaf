/*
 * Turns a colour into a repeated byte pattern for Span to copy, clips boxes for Fill, and sets
 * single bits where a pixel is smaller than a byte.
 */
#include "host/drawing/painter.h"

namespace pelorus::host {

Painter::Painter(const Raster& raster, Color color)
    : raster_{raster},
      pixel_size_{static_cast<size_t>(BitsPerPixel(raster.format) / 8)},
      pixel_{raster.format == PixelFormat::kRgb555 ? ToRgb555(color) : color} {
  // Three words hold a whole number of pixels of any size.
  const uint32_t word = pixel_size_ == 2 ? pixel_ << 16 | pixel_ : pixel_;
  std::array words{word, word, word};
  // Little-endian, 0x112233 becomes the bytes 33 22 11 four times over, in twelve bytes.
  if (pixel_size_ == 3) words = {word | word << 24, word >> 8 | word << 16, word >> 16 | word << 8};
  for (size_t at = 0; at < pattern_.size(); at += sizeof words) std::memcpy(&pattern_[at], words.data(), sizeof words);
}

void Painter::Fill(const Box& box) const {
  // Span does not clip, so this must happen first.
  const Box visible = box.Within(Bounds());
  if (visible.IsEmpty()) return;
  for (auto y = static_cast<int32_t>(visible.top); y < visible.bottom; ++y) {
    Span(y, static_cast<int32_t>(visible.left), static_cast<int32_t>(visible.right));
  }
}

void Painter::MonochromeSpan(int32_t y, int32_t left, int32_t right) const {
  uint8_t* const row = raster_.Row(y);
  for (int32_t x = left; x < right; ++x) {
    const int bit = 0x80 >> x % 8;
    row[x / 8] = static_cast<uint8_t>(pixel_ == kWhite ? row[x / 8] | bit : row[x / 8] & ~bit);
  }
}

}  // namespace pelorus::host
