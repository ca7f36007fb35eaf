// The colour with which figures are filled.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/object.h"
#include "draw/change_counter.h"
#include "pelorus/host/drawing.h"

namespace pelorus {

enum class BrushStyle : int32_t { kSolid = 0 };

// A new brush is transparent, and fills nothing. One thread may change it while another draws with it.
class vxBrush final : public vxObject {
 public:
  vxBrush() = default;
  vxBrush(int32_t red, int32_t green, int32_t blue) : red_{red}, green_{green}, blue_{blue} {}

  int32_t GetRed() const { return red_; }
  int32_t GetGreen() const { return green_; }
  int32_t GetBlue() const { return blue_; }
  void SetRed(int32_t red) { changes_.Store(red_, red); }
  void SetGreen(int32_t green) { changes_.Store(green_, green); }
  void SetBlue(int32_t blue) { changes_.Store(blue_, blue); }
  // What is drawn: the low byte of each component.
  COLORREF GetColorRef() const { return RGB(GetRed(), GetGreen(), GetBlue()); }

  // Any byte but 0 means transparent, and is kept as it was set.
  uint8_t GetTransparent() const { return transparent_; }
  void SetTransparent(uint8_t transparent) { changes_.Store(transparent_, transparent); }

  BrushStyle GetStyle() const { return BrushStyle::kSolid; }
  void SetStyle(BrushStyle style);

  uint32_t GetChangeCount() const { return changes_.Count(); }

 private:
  std::atomic<int32_t> red_{0}, green_{0}, blue_{0};
  std::atomic<uint8_t> transparent_{1};
  ChangeCounter changes_;
};

}  // namespace pelorus
