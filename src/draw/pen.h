// The colour, width and style of lines.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/object.h"
#include "draw/change_counter.h"
#include "pelorus/host/drawing.h"

namespace pelorus {

enum class PenStyle : int32_t { kSolid = 0, kDashed = 1 };

// A new pen is black, solid and one pixel wide. One thread may change it while another draws with it.
class vxPen final : public vxObject {
 public:
  int16_t GetRed() const { return red_; }
  int16_t GetGreen() const { return green_; }
  int16_t GetBlue() const { return blue_; }
  void SetRed(int16_t red) { changes_.Store(red_, red); }
  void SetGreen(int16_t green) { changes_.Store(green_, green); }
  void SetBlue(int16_t blue) { changes_.Store(blue_, blue); }
  // What is drawn: the low byte of each component.
  COLORREF GetColorRef() const { return RGB(GetRed(), GetGreen(), GetBlue()); }

  // In pixels; the sign is dropped.
  int16_t GetWidth() const { return width_; }
  void SetWidth(int16_t width);

  PenStyle GetStyle() const { return style_; }
  void SetStyle(PenStyle style);

  uint32_t GetChangeCount() const { return changes_.Count(); }

 private:
  std::atomic<int16_t> red_{0}, green_{0}, blue_{0};
  std::atomic<int16_t> width_{1};
  std::atomic<PenStyle> style_{PenStyle::kSolid};
  ChangeCounter changes_;
};

}  // namespace pelorus
