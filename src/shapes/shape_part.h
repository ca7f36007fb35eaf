// The nodes of one part of a shape.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/ref.h"
#include "shapes/bounds.h"
#include "shapes/store/chunked_store.h"

namespace pelorus {

// A part has two forms. It is flat, an array of points, for reading, drawing and measuring. Inserting or deleting
// anywhere but at the end moves the nodes into a chunked store, where further edits are cheap, and they stay there
// until somebody wants to walk them all. Indices are not checked.
class ShapePart {
 public:
  struct ZM {
    double z = 0, m = 0;
  };

  ShapePart() = default;
  // The nodes are numbered from `first_id`. `zm` may be empty.
  ShapePart(std::vector<ShapePoint> points, std::vector<ZM> zm, uint32_t first_id)
      : points_{std::move(points)}, zm_{std::move(zm)}, first_id_{first_id} {}
  ShapePart(ShapePart&&) = default;
  ShapePart& operator=(ShapePart&&) = default;

  ShapePart Clone() const;

  int32_t Count() const { return store_ ? store_->GetCount() : static_cast<int32_t>(points_.size()); }

  // The room for appending that the part has in a fixed-size shape.
  void Reserve(int32_t count);
  bool IsFull() const { return Count() >= reserved_; }

  ShapeNode Get(int32_t index) const {
    if (store_) return GetStored(index);
    const auto at = static_cast<size_t>(index);
    const ZM zm = at < zm_.size() ? zm_[at] : ZM{};
    return {IdAt(at), points_[at].x, points_[at].y, zm.z, zm.m};
  }
  void Set(int32_t index, const ShapeNode& node);
  void Insert(int32_t index, const ShapeNode& node);
  void Delete(int32_t index);
  void Reverse();

  // X and Y of all nodes, valid until the part is changed.
  std::span<const ShapePoint> Points() {
    if (store_) Flatten();
    return points_;
  }

  // The part must have nodes.
  ShapeBox Box();

 private:
  uint32_t IdAt(size_t at) const { return at < ids_.size() ? ids_[at] : first_id_ + static_cast<uint32_t>(at); }
  ShapeNode GetStored(int32_t index) const;
  void SetIdAndZM(size_t at, const ShapeNode& node);
  void ListIds(size_t count);
  void Flatten();
  void MoveToStore();

  // The flat form. Most parts need only the first array: beyond the ends of the others, Z and M are 0 and the NodeIDs
  // count up from the first.
  std::vector<ShapePoint> points_;
  std::vector<ZM> zm_;
  std::vector<uint32_t> ids_;
  uint32_t first_id_ = 0;
  int32_t reserved_ = 0;

  Ref<vxChunkedStore> store_;  // Null while the part is flat.
};

}  // namespace pelorus
