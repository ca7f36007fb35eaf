// Paints a raster in one colour.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "host/drawing/raster.h"

namespace pelorus::host {

class Painter {
 public:
  // The raster must not be indexed. In a monochrome one, white is 1 and every other colour 0.
  Painter(const Raster& raster, Color color);

  Box Bounds() const { return raster_.Bounds(); }

  // Paints the columns from `left` up to `right` of a row, all of which lie inside the raster.
  void Span(int32_t y, int32_t left, int32_t right) const {
    if (pixel_size_ == 0) return MonochromeSpan(y, left, right);
    uint8_t* at = raster_.Row(y) + static_cast<size_t>(left) * pixel_size_;
    size_t size = static_cast<size_t>(right - left) * pixel_size_;
    for (; size > pattern_.size(); size -= pattern_.size(), at += pattern_.size()) {
      std::memcpy(at, pattern_.data(), pattern_.size());
    }
    std::memcpy(at, pattern_.data(), size);
  }

  // Paints what is visible of the box.
  void Fill(const Box& box) const;

  // Calls `body` with a function of (x, y) that paints one pixel inside the raster. The body is compiled for each
  // format, so that nothing is decided for each pixel.
  template <class Body>
  void WithPlotter(Body body) const {
    switch (pixel_size_) {
      case 2: return body(Plotter<2>{raster_, pixel_});
      case 3: return body(Plotter<3>{raster_, pixel_});
      case 4: return body(Plotter<4>{raster_, pixel_});
      default: return body([this](int32_t x, int32_t y) { MonochromeSpan(y, x, x + 1); });
    }
  }

 private:
  template <size_t kPixelSize>
  struct Plotter {
    void operator()(int32_t x, int32_t y) const {
      std::memcpy(raster.Row(y) + static_cast<size_t>(x) * kPixelSize, &pixel, kPixelSize);
    }

    Raster raster;
    uint32_t pixel;
  };

  void MonochromeSpan(int32_t y, int32_t left, int32_t right) const;

  Raster raster_;
  size_t pixel_size_;  // In whole bytes.
  uint32_t pixel_;
  std::array<uint8_t, 96> pattern_;  // The pixel over and over: a whole number of them in every format.
};

}  // namespace pelorus::host
