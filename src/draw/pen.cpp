/*
 * Stores a pen's width and style through its change counter, once the value is in range.
 */
#include "draw/pen.h"

#include <algorithm>
#include <cstdlib>

namespace pelorus {
namespace {

constexpr Error kInvalidStyle{ErrorCode::kInvalidArgument, "Invalid pen style is set."};

}  // namespace

void vxPen::SetWidth(int16_t width) {
  // As an int, -32768 turns into 32768, which is capped to 32767.
  changes_.Store(width_, static_cast<int16_t>(std::min<int>(std::abs(width), INT16_MAX)));
}

void vxPen::SetStyle(PenStyle style) {
  if (style != PenStyle::kSolid && style != PenStyle::kDashed) return void(Fail(kInvalidStyle));
  changes_.Store(style_, style);
}

}  // namespace pelorus
