/*
 * Makes a bitmap whose rows can be written directly in memory, and keeps it selected in its
 * context while it lives. The header given at creation decides its shape and row length.
 */
#include "draw/gdi.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pelorus {

std::unique_ptr<DibSection> DibSection::Create(HDC context, const BITMAPINFO& info) {
  void* bits = nullptr;
  GdiPtr<HBITMAP> bitmap{CreateDIBSection(context, &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
  return bitmap ? std::make_unique<DibSection>(context, std::move(bitmap), info.bmiHeader, bits) : nullptr;
}

// Members are destroyed in reverse order, so the bitmap is deselected before it is deleted.
DibSection::DibSection(HDC context, GdiPtr<HBITMAP> bitmap, const BITMAPINFOHEADER& header, void* bits)
    : bitmap_{std::move(bitmap)},
      selection_{context, bitmap_.get()},
      header_{header},
      bits_{static_cast<uint8_t*>(bits)} {}

bool DibSection::HasShape(const BITMAPINFOHEADER& header) const {
  return header_.biWidth == header.biWidth && header_.biHeight == header.biHeight &&
         header_.biBitCount == header.biBitCount;
}

std::span<uint8_t> DibSection::Bits() const {
  // Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, so 16 bytes.
  const size_t stride = (size_t{header_.biBitCount} * static_cast<size_t>(header_.biWidth) + 31) / 32 * 4;
  return {bits_, stride * static_cast<size_t>(std::abs(header_.biHeight))};
}

void DibSection::SetBits(std::span<const uint8_t> bits, size_t offset) {
  std::copy(bits.begin(), bits.end(), bits_ + offset);
}

}  // namespace pelorus
