// Pushes a label off those that were placed before it.
#pragma once

#include "mapshapes/labels/label_box.h"
#include "mapshapes/labels/quad_tree.h"

namespace pelorus {

class vxLabelMover {
 public:
  // Both in pixels of the canvas.
  void SetAnchor(POINT anchor) { anchor_ = anchor; }
  void SetMaxDistance(double distance) { max_distance_ = distance; }

  // Moves a box that overlaps a placed one step by step toward the anchor. Returns whether it still overlaps.
  bool MoveAway(vxLabelBox& box, vxQuadTree& placed) const;

 private:
  POINT anchor_{0, 0};
  double max_distance_ = 0;
};

}  // namespace pelorus
