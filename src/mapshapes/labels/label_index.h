// The labels that have found a place in one drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "core/containers/hash_table.h"
#include "mapshapes/labels/label_box.h"
#include "mapshapes/labels/label_mover.h"
#include "mapshapes/labels/quad_tree.h"

namespace pelorus {

// All places are pixels of the canvas. For one thread at a time.
class vxLabelIndex {
 public:
  void SetDuplicates(bool allowed) { duplicates_allowed_ = allowed; }
  void SetOverlapping(bool allowed) { overlapping_allowed_ = allowed; }
  void SetAnchor(POINT anchor) { mover_.SetAnchor(anchor); }
  void SetMaxMoveDistance(double distance) { mover_.SetMaxDistance(distance); }
  // Also clears the index.
  void SetArea(int32_t width, int32_t height);
  void Clear();

  // Keeps the box, moved aside if need be. It is dropped if its text is there already (in any case of letters), if it
  // finds no free place, or if it does not end wholly inside the area.
  void Add(const Ref<vxLabelBox>& box);
  bool Overlaps(const vxLabelBox& box) { return tree_.FindOverlap(box.GetRect()) != nullptr; }

  // Each box once, in the tree's order, and then null.
  Ref<vxLabelBox> FirstBox();
  Ref<vxLabelBox> NextBox();

 private:
  static constexpr int32_t kTreeDepth = 5;
  static constexpr int32_t kFirstBucketCount = 100;

  RECT area_{0, 0, 0, 0};
  vxQuadTree tree_{kTreeDepth, area_};
  vxHashTable texts_{kFirstBucketCount};
  vxLabelMover mover_;
  bool duplicates_allowed_ = false, overlapping_allowed_ = false;

  std::vector<Ref<vxObject>> walk_;
  size_t walked_ = 0;
};

}  // namespace pelorus
