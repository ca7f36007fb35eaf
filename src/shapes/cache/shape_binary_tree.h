// The records of one cache block, ordered by their size.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/object.h"
#include "shapes/bounds.h"

namespace pelorus {

// What the cache knows of one record of a shapefile.
struct vxShapeCacheNode {
  ShapeRect rect;
  double squared_extent = 0;  // Of the rectangle's diagonal; the tree's key.
  uint32_t offset = 0;        // Of the record's header in the .shp, in bytes.
  int32_t sequence = -1;      // The entry's place in its block.
};

// A search tree that is never rebalanced: its shape fixes the order in which a selection delivers records, and so the
// order in which they are drawn.
class vxShapeBinaryTree final : public vxObject {
 public:
  static constexpr int32_t kNoNode = -1;

  struct Node {
    vxShapeCacheNode entry;
    int32_t left = kNoNode, right = kNoNode;  // Equal keys go right.
  };
  // In the order of insertion, so the first is the root. Room for all is taken at once: entries never move.
  using NodeMemory = std::shared_ptr<std::vector<Node>>;

  explicit vxShapeBinaryTree(int32_t capacity);

  bool Insert(const vxShapeCacheNode& entry);
  int32_t GetCount() const { return static_cast<int32_t>(nodes_->size()); }

  // A walk over the entries with a larger key than the given entry's: each node, then its right branch, then its left.
  // With an area, only those that overlap it. Null at the end.
  const vxShapeCacheNode* FindFirstLarger(const vxShapeCacheNode* search, const ShapeRect* area = nullptr);
  const vxShapeCacheNode* FindNextLarger();

  // A walk in the order of insertion. Null at the end.
  const vxShapeCacheNode* GetFirstEntry();
  const vxShapeCacheNode* GetNextEntry();

  void SetNodeMemory(NodeMemory nodes);
  // A tree that shares the nodes, and walks them on its own.
  Ref<vxShapeBinaryTree> Clone() const;
  void Close() override;

 private:
  const int32_t capacity_;
  NodeMemory nodes_ = std::make_shared<std::vector<Node>>();
  int32_t largest_ = 0;  // A node on the right edge of the tree, at or above its end.

  struct Search {
    double key;
    std::optional<ShapeRect> area;
    int32_t cursor;
  };
  std::optional<Search> search_;
  std::vector<int32_t> pending_;  // The left branches that the search has yet to visit.
  size_t next_entry_ = 0;
};

}  // namespace pelorus
