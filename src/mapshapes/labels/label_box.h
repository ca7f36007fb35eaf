// The text of one label, and its place on the canvas.
#pragma once

#include <cstdint>

#include "core/numeric.h"
#include "core/string.h"
#include "pelorus/host/types.h"

namespace pelorus {

// It moves by fractions of a pixel, and its edges are rounded only when they are read: down, as every pixel is, so that
// a box moved part of a pixel past the left or top edge lies outside.
class vxLabelBox final : public vxObject {
 public:
  vxLabelBox(double left, double right, double top, double bottom, Ref<vxString> text)
      : left_{left}, right_{right}, top_{top}, bottom_{bottom}, text_{std::move(text)} {}

  int32_t GetLeft() const { return FloorToInt32(left_); }
  int32_t GetRight() const { return FloorToInt32(right_); }
  int32_t GetTop() const { return FloorToInt32(top_); }
  int32_t GetBottom() const { return FloorToInt32(bottom_); }
  RECT GetRect() const { return {GetLeft(), GetTop(), GetRight(), GetBottom()}; }
  const Ref<vxString>& GetText() const { return text_; }

  void Move(double dx, double dy) {
    left_ += dx;
    right_ += dx;
    top_ += dy;
    bottom_ += dy;
  }

 private:
  double left_, right_, top_, bottom_;
  Ref<vxString> text_;
};

}  // namespace pelorus
