/*
 * Tests two rectangles for overlap and cuts one down to another, one axis at a time.
 */
#include "draw/screen_rect.h"

#include <algorithm>

namespace pelorus {
namespace {

// Along one axis.
void Clip(int32_t& start, int32_t& length, int32_t other_start, int32_t other_length) {
  // These ends are exclusive: start 5 and length 10, clipped to start 0 and length 8, end at 8 and
  // keep length 3.
  const int64_t end = std::min(int64_t{start} + length, int64_t{other_start} + other_length);
  start = std::max(start, other_start);
  length = SaturateToInt32(end - start);
}

}  // namespace

bool vxScreenRect::Intersects(const vxScreenRect& other) const {
  return left_ <= other.GetRight() && other.left_ <= GetRight() && top_ <= other.GetBottom() &&
         other.top_ <= GetBottom();
}

void vxScreenRect::ClipTo(const vxScreenRect& other) {
  Clip(left_, width_, other.left_, other.width_);
  Clip(top_, height_, other.top_, other.height_);
}

}  // namespace pelorus
