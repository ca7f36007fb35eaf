/*
 * Moves rows of pixels between the storage formats and plain 0x00RRGGBB colours. ReadRow and
 * WriteRow find the row, pick the loop for the raster's format and hand it the first pixel's
 * address, or the column where pixels may share a byte. ExpandIndexed8 skips the colours in
 * between and writes 24-bit pixels straight from a palette. None of them clips.
 */
#include "host/drawing/rows.h"

#include <cstring>

namespace pelorus::host {
namespace {

constexpr Palette kBlackAndWhite{kBlack, kWhite};

// Copying the bytes allows any address, such as that of a 24-bit pixel at an odd offset.
template <class Value>
Value Load(const uint8_t* at) {
  Value value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <unsigned kBits>
void ReadIndexed(const uint8_t* row, size_t x, const Palette& palette, std::span<Color> colors) {
  constexpr unsigned kPerByte = 8 / kBits;
  for (Color& color : colors) {
    // The leftmost pixel is in the top bits: with 4 bits, pixel 4 is byte 2 shifted by 4, and
    // pixel 5 the same byte shifted by 0.
    color = palette[row[x / kPerByte] >> (8 - kBits - x % kPerByte * kBits) & ((1u << kBits) - 1)];
    ++x;
  }
}

void ReadRgb555(const uint8_t* at, std::span<Color> colors) {
  for (Color& color : colors) {
    color = FromRgb555(Load<uint16_t>(at));
    at += 2;
  }
}

// Two pixels at a time from one load of eight bytes, as long as those lie within the row.
void ReadBgr24(const uint8_t* at, std::span<Color> colors) {
  size_t i = 0;
  // Three pixels left mean nine bytes, enough for the load of eight; two would be only six. The
  // last one or two are left to the loop below.
  for (; i + 3 <= colors.size(); i += 2, at += 6) {
    const auto bytes = Load<uint64_t>(at);
    // The second pixel starts at bit 24 and moves up to bit 32: the bytes 33 22 11 66 55 44 become
    // 0x112233 and 0x445566.
    const uint64_t pair = (bytes & kWhite) | (bytes << 8 & uint64_t{kWhite} << 32);
    std::memcpy(&colors[i], &pair, sizeof pair);
  }
  for (; i < colors.size(); ++i, at += 3) colors[i] = Load<uint16_t>(at) | Color{at[2]} << 16;
}

void ReadBgrx32(const uint8_t* at, std::span<Color> colors) {
  for (Color& color : colors) {
    // The fourth byte may hold anything, and would spoil comparisons with kWhite.
    color = Load<Color>(at) & kWhite;
    at += sizeof(Color);
  }
}

void WriteMonochrome(uint8_t* row, size_t x, std::span<const Color> colors) {
  for (const Color color : colors) {
    const int bit = 0x80 >> x % 8;
    // Only the one bit changes, so pixels beside the span that share its byte are kept.
    row[x / 8] = static_cast<uint8_t>(color == kWhite ? row[x / 8] | bit : row[x / 8] & ~bit);
    ++x;
  }
}

void WriteRgb555(uint8_t* at, std::span<const Color> colors) {
  for (const Color color : colors) {
    const uint16_t pixel = ToRgb555(color);
    std::memcpy(at, &pixel, sizeof pixel);
    at += sizeof pixel;
  }
}

// Each pixel but the last is stored as a word, whose spare byte the next one overwrites.
void WriteBgr24(uint8_t* at, std::span<const Color> colors) {
  for (const Color color : colors.first(colors.size() - 1)) {
    std::memcpy(at, &color, sizeof color);
    at += 3;
  }
  // Just three bytes, since a whole word would reach into the pixel after the span or past the
  // row.
  std::memcpy(at, &colors.back(), 3);
}

}  // namespace

void ReadRow(const Raster& raster, int32_t x, int32_t y, std::span<Color> colors) {
  const uint8_t* const row = raster.Row(y);
  const auto column = static_cast<size_t>(x);
  switch (raster.format) {
    case PixelFormat::kMonochrome: return ReadIndexed<1>(row, column, kBlackAndWhite, colors);
    case PixelFormat::kIndexed1: return ReadIndexed<1>(row, column, *raster.palette, colors);
    case PixelFormat::kIndexed4: return ReadIndexed<4>(row, column, *raster.palette, colors);
    case PixelFormat::kIndexed8: return ReadIndexed<8>(row, column, *raster.palette, colors);
    case PixelFormat::kRgb555: return ReadRgb555(row + column * 2, colors);
    case PixelFormat::kBgr24: return ReadBgr24(row + column * 3, colors);
    case PixelFormat::kBgrx32:
    case PixelFormat::kColor: return ReadBgrx32(row + column * 4, colors);
  }
}

// Stores overlapping words as WriteBgr24 does, and likewise ends with three bytes, so nothing
// after the last pixel is touched.
void ExpandIndexed8(std::span<const uint8_t> indices, const Palette& palette, uint8_t* pixels) {
#pragma GCC unroll 8
  for (const uint8_t index : indices.first(indices.size() - 1)) {
    std::memcpy(pixels, &palette[index], sizeof(Color));
    pixels += 3;
  }
  std::memcpy(pixels, &palette[indices.back()], 3);
}

void WriteRow(const Raster& raster, int32_t x, int32_t y, std::span<const Color> colors) {
  // WriteBgr24 needs at least one colour, as it takes the last one separately.
  if (colors.empty()) return;
  uint8_t* const row = raster.Row(y);
  const auto column = static_cast<size_t>(x);
  switch (raster.format) {
    case PixelFormat::kMonochrome: return WriteMonochrome(row, column, colors);
    case PixelFormat::kRgb555: return WriteRgb555(row + column * 2, colors);
    case PixelFormat::kBgr24: return WriteBgr24(row + column * 3, colors);
    case PixelFormat::kBgrx32:
    // Colours are already in this layout, and their zero top byte is what kColor requires.
    case PixelFormat::kColor: std::memcpy(row + column * 4, colors.data(), colors.size_bytes()); return;
    // An indexed raster is left as it was.
    default: return;
  }
}

}  // namespace pelorus::host
