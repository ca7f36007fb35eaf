// A position in pixels, as it crosses the interface.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/numeric.h"
#include "core/object.h"
#include "pelorus/host/types.h"

namespace pelorus {

class vxPoint final : public vxObject {
 public:
  vxPoint() = default;
  vxPoint(double x, double y) : x_{x}, y_{y} {}

  double GetDoubleX() const { return x_; }
  double GetDoubleY() const { return y_; }

  // Truncated toward zero, and saturated, as callers of the interface read a point.
  int32_t GetX() const { return TruncateToInt32(x_); }
  int32_t GetY() const { return TruncateToInt32(y_); }
  // The view pixel that holds the point: rounded toward minus infinity, as objects are placed, and saturated.
  POINT GetPixel() const { return {FloorToInt32(x_), FloorToInt32(y_)}; }

  void SetX(int32_t x) { x_ = x; }
  void SetY(int32_t y) { y_ = y; }

 private:
  std::atomic<double> x_{0}, y_{0};
};

}  // namespace pelorus
