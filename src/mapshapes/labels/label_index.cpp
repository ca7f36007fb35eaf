/*
 * Admits a label by its text first, then by finding it a free place, and last by whether the tree
 * takes it. Tree, texts and walk are cleared together.
 */
#include "mapshapes/labels/label_index.h"

namespace pelorus {

void vxLabelIndex::SetArea(int32_t width, int32_t height) {
  area_ = {0, 0, width, height};
  Clear();
}

void vxLabelIndex::Clear() {
  tree_ = vxQuadTree{kTreeDepth, area_};
  texts_.Clear();
  walk_.clear();
}

void vxLabelIndex::Add(const Ref<vxLabelBox>& box) {
  const Ref<vxString>& text = box->GetText();
  if (!duplicates_allowed_ && texts_.Get(text.get())) return;
  if (!overlapping_allowed_ && Overlaps(*box) && mover_.MoveAway(*box, tree_)) return;
  // The text is noted only once its box is in, so that a label without a place does not keep out a
  // later one with the same text.
  if (tree_.Insert(box, box->GetRect()) && !duplicates_allowed_) texts_.Set(text, text);
}

Ref<vxLabelBox> vxLabelIndex::FirstBox() {
  walk_ = tree_.FindAllOverlaps(area_);
  walked_ = 0;
  return NextBox();
}

Ref<vxLabelBox> vxLabelIndex::NextBox() {
  return walked_ < walk_.size() ? RefCast<vxLabelBox>(std::move(walk_[walked_++])) : nullptr;
}

}  // namespace pelorus
