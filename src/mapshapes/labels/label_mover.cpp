/*
 * Shifts a label in fixed steps along the line from its bottom right corner to the anchor, until
 * it is free or the distance is used up.
 */
#include "mapshapes/labels/label_mover.h"

#include <cmath>

namespace pelorus {
namespace {

constexpr int32_t kStep = 5;  // Pixels.

}  // namespace

bool vxLabelMover::MoveAway(vxLabelBox& box, vxQuadTree& placed) const {
  const double dx = 1.0 * anchor_.x - box.GetRight(), dy = 1.0 * anchor_.y - box.GetBottom();
  const double length = std::sqrt(dx * dx + dy * dy);
  if (length == 0) return true;  // There is no direction to go in.

  for (int64_t moved = 0; moved < TruncateToInt32(max_distance_); moved += kStep) {
    // With the anchor 30 pixels to the left and 40 below, each step moves the box by -3 and 4.
    box.Move(kStep * dx / length, kStep * dy / length);
    if (!placed.FindOverlap(box.GetRect())) return false;
  }
  return true;
}

}  // namespace pelorus
