/*
 * Joins a tree of entries to the slots of their loaded shapes by each entry's sequence number.
 * AddEntry takes that number from the count before the insertion, so it is both the place in the
 * block and the slot. The tree does the searching, and the block remembers the last hit.
 */
#include "shapes/cache/shape_cache_block.h"

namespace pelorus {

bool vxShapeCacheBlock::AddEntry(const ShapeRect& rect, double squared_extent, uint32_t offset) {
  const int32_t sequence = GetEntryCount();
  // A full tree refuses the entry, and the box then stays as it was.
  if (!tree_->Insert({rect, squared_extent, offset, sequence})) return false;
  const ShapeRect ordered = ShapeRect::Between({rect.x.min, rect.y.min}, {rect.x.max, rect.y.max});
  // A box that is not a number overlaps nothing, not even itself, and would hide the whole block.
  if (sequence == 0 || !box_.Overlaps(box_)) box_ = ordered;
  box_.Include(ordered);
  return true;
}

const vxShapeCacheNode* vxShapeCacheBlock::FindFirst(double key, const ShapeRect* area) {
  const vxShapeCacheNode search{{}, key};
  return last_found_ = tree_->FindFirstLarger(&search, area);
}

Ref<vxShape> vxShapeCacheBlock::GetLoadedShape(const vxShapeCacheNode* entry) const {
  return entry && entry->sequence < GetEntryCount() ? shapes_.GetSlot(entry->sequence) : nullptr;
}

void vxShapeCacheBlock::SetLoadedShape(Ref<vxShape> shape, const vxShapeCacheNode* entry) {
  if (entry) shapes_.SetSlot(std::move(shape), entry->sequence);
}

void vxShapeCacheBlock::SetTree(Ref<vxShapeBinaryTree> tree) {
  tree_ = std::move(tree);
  // The pointer leads into the nodes of the old tree, which may be gone by now.
  last_found_ = nullptr;
}

Ref<vxShapeCacheBlock> vxShapeCacheBlock::Clone() const {
  auto clone = MakeRef<vxShapeCacheBlock>(capacity_);
  clone->SetBoundingBox(box_);
  clone->SetTree(tree_->Clone());
  return clone;
}

}  // namespace pelorus
