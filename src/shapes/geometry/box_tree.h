// Finds the items of a sequence that lie near a rectangle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "shapes/bounds.h"

namespace pelorus {

// Boxes around groups of consecutive items, around groups of those, and so on. Nothing is sorted, so it is built in
// linear time, and suits items that lie near their neighbours in the sequence, as the edges of an outline do.
class BoxTree {
 public:
  BoxTree() = default;

  // `rect_of(index)` is the box of an item.
  template <class RectOf>
  BoxTree(size_t count, const RectOf& rect_of) : count_{count} {
    if (count == 0) return;
    levels_.push_back(Group(count, rect_of));
    while (levels_.back().size() > 1) {
      const std::vector<ShapeRect>& below = levels_.back();
      levels_.push_back(Group(below.size(), [&below](size_t index) { return below[index]; }));
    }
  }

  // The box around all items.
  ShapeRect Rect() const { return levels_.empty() ? ShapeRect{} : levels_.back().front(); }

  // Whether `test(index)` holds for an item. It is asked of all that overlap the area, and of some of their neighbours.
  template <class Test>
  bool AnyNear(const ShapeRect& area, const Test& test) const {
    return !levels_.empty() && AnyInGroup(levels_.size() - 1, 0, area, test);
  }

 private:
  static constexpr size_t kGroupSize = 8;

  template <class RectOf>
  static std::vector<ShapeRect> Group(size_t count, const RectOf& rect_of) {
    std::vector<ShapeRect> groups;
    groups.reserve((count + kGroupSize - 1) / kGroupSize);
    for (size_t index = 0; index < count; ++index) {
      const ShapeRect rect = rect_of(index);
      if (index % kGroupSize == 0) groups.push_back(rect);
      groups.back().Include(rect);
    }
    return groups;
  }

  template <class Test>
  bool AnyInGroup(size_t level, size_t group, const ShapeRect& area, const Test& test) const {
    if (!levels_[level][group].Overlaps(area)) return false;
    const size_t end = std::min((group + 1) * kGroupSize, level == 0 ? count_ : levels_[level - 1].size());
    for (size_t member = group * kGroupSize; member < end; ++member) {
      if (level == 0 ? test(member) : AnyInGroup(level - 1, member, area, test)) return true;
    }
    return false;
  }

  size_t count_ = 0;
  std::vector<std::vector<ShapeRect>> levels_;  // From the smallest groups up to the one of all.
};

}  // namespace pelorus
