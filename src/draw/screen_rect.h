// A rectangle of pixels, or of tiles.
#pragma once

#include <cstdint>

#include "core/numeric.h"

namespace pelorus {

// A plain value, since it never crosses the interface. Where there may be none, use std::optional.
class vxScreenRect {
 public:
  constexpr vxScreenRect() = default;
  constexpr vxScreenRect(int32_t left, int32_t top, int32_t width, int32_t height)
      : left_{left}, top_{top}, width_{width}, height_{height} {}

  int32_t GetLeft() const { return left_; }
  int32_t GetTop() const { return top_; }
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  void SetLeft(int32_t left) { left_ = left; }
  void SetTop(int32_t top) { top_ = top; }
  void SetWidth(int32_t width) { width_ = width; }
  void SetHeight(int32_t height) { height_ = height; }

  // The last column and row inside the rectangle, saturated.
  int32_t GetRight() const { return SaturateToInt32(int64_t{left_} + width_ - 1); }
  int32_t GetBottom() const { return SaturateToInt32(int64_t{top_} + height_ - 1); }
  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

  bool operator==(const vxScreenRect&) const = default;
  bool Equals(const vxScreenRect* other) const { return other && *this == *other; }

  // Sharing one column or row is enough.
  bool Intersects(const vxScreenRect& other) const;
  // Keeps what lies inside the other. If nothing does, the width or the height ends as 0 or less.
  void ClipTo(const vxScreenRect& other);

 private:
  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace pelorus
