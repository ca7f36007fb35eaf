// A run of consecutive records in the shape cache.
#pragma once

#include <cstdint>

#include "shapes/cache/shape_binary_tree.h"
#include "shapes/cache/shape_slot_array.h"

namespace pelorus {

// Up to `capacity` entries, the box around them, and the shapes that have been read for them.
class vxShapeCacheBlock final : public vxObject {
 public:
  explicit vxShapeCacheBlock(int32_t capacity)
      : capacity_{capacity}, tree_{MakeRef<vxShapeBinaryTree>(capacity)}, shapes_{capacity} {}

  // False when the block is full.
  bool AddEntry(const ShapeRect& rect, double squared_extent, uint32_t offset);
  int32_t GetEntryCount() const { return tree_->GetCount(); }

  const ShapeRect& GetBoundingBox() const { return box_; }
  void SetBoundingBox(const ShapeRect& box) { box_ = box; }

  // The entries whose squared extent is larger than the key, and that overlap the area if there is one.
  const vxShapeCacheNode* FindFirst(double key, const ShapeRect* area = nullptr);
  const vxShapeCacheNode* FindNext() { return last_found_ = tree_->FindNextLarger(); }
  const vxShapeCacheNode* GetLastFound() const { return last_found_; }

  // All entries, in the order in which they were added.
  const vxShapeCacheNode* GetFirstEntry() { return tree_->GetFirstEntry(); }
  const vxShapeCacheNode* GetNextEntry() { return tree_->GetNextEntry(); }

  Ref<vxShape> GetLoadedShape(const vxShapeCacheNode* entry) const;
  void SetLoadedShape(Ref<vxShape> shape, const vxShapeCacheNode* entry);
  void EvictShapes(bool all, const ShapeRect& area) { shapes_.EvictOutside(all, area); }

  void SetTree(Ref<vxShapeBinaryTree> tree);
  // A block that shares the entries, and has no shapes yet.
  Ref<vxShapeCacheBlock> Clone() const;

 private:
  const int32_t capacity_;
  ShapeRect box_;
  Ref<vxShapeBinaryTree> tree_;
  vxShapeSlotArray shapes_;
  const vxShapeCacheNode* last_found_ = nullptr;
};

}  // namespace pelorus
