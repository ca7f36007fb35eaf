// Owners for the host's drawing objects.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>

#include "pelorus/host/drawing.h"

namespace pelorus {

struct GdiDeleter {
  void operator()(HDC context) const { DeleteDC(context); }
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

// Owns an HDC, HBITMAP, HPEN, HBRUSH or HFONT.
template <class Handle>
using GdiPtr = std::unique_ptr<std::remove_pointer_t<Handle>, GdiDeleter>;

// Keeps an object selected in a context until the end of the scope.
class Selection {
 public:
  Selection(HDC context, HGDIOBJ object) : context_{context}, previous_{SelectObject(context, object)} {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() {
    if (previous_) SelectObject(context_, previous_);
  }

 private:
  HDC context_;
  HGDIOBJ previous_;
};

// A bitmap of the host, selected in a context for as long as it lives.
class DibSection {
 public:
  // Null when the host cannot make one; GetLastError says why.
  static std::unique_ptr<DibSection> Create(HDC context, const BITMAPINFO& info);

  DibSection(HDC context, GdiPtr<HBITMAP> bitmap, const BITMAPINFOHEADER& header, void* bits);

  bool HasShape(const BITMAPINFOHEADER& header) const;
  // Takes the rows of a bitmap of the same shape, or those from `offset` bytes on.
  void SetBits(std::span<const uint8_t> bits, size_t offset = 0);
  // The rows as the host keeps them, each padded to 4 bytes: bottom first, unless the height is negative.
  std::span<uint8_t> Bits() const;

 private:
  GdiPtr<HBITMAP> bitmap_;
  Selection selection_;
  BITMAPINFOHEADER header_;
  uint8_t* bits_;
};

}  // namespace pelorus
