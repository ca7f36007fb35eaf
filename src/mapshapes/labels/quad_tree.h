// An index of objects by their rectangles on the screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/object.h"
#include "pelorus/host/types.h"

namespace pelorus {

// All four edges belong to the rectangles, so two that touch overlap. An object lies in the smallest quarter that holds
// all of it. Searches go in one order: a node's own objects as they were inserted, then its upper left, upper right,
// lower left and lower right quarter. For one thread at a time.
class vxQuadTree {
 public:
  // The area is quartered at most `depth` times.
  vxQuadTree(int32_t depth, const RECT& area) : depth_{depth}, root_{area} {}

  // False, and nothing is stored, unless the rectangle lies wholly inside the area.
  bool Insert(Ref<vxObject> object, const RECT& rect);
  void Clear() { root_ = Node{root_.area}; }

  // The first object that overlaps the query, or null.
  Ref<vxObject> FindOverlap(const RECT& query);
  // The same among those not yet marked; it marks the one it finds. The second form clears all marks before.
  Ref<vxObject> FindUnmarkedOverlap(const RECT& query);
  Ref<vxObject> FindFirstUnmarkedOverlap(const RECT& query);
  // What those two would give one by one, in a single walk.
  std::vector<Ref<vxObject>> FindAllOverlaps(const RECT& query);

 private:
  struct Item {
    RECT rect;
    Ref<vxObject> object;
    bool marked = false;
  };

  struct Node {
    explicit Node(const RECT& rect) : area{rect} {}

    // The first quarter that holds the rectangle, which is made if need be; null if it crosses a dividing line.
    Node* QuarterAround(const RECT& rect);
    // The first item that overlaps the query and is accepted.
    template <class Accept>
    Item* Find(const RECT& query, const Accept& accept);

    RECT area;
    std::vector<Item> items;
    std::array<std::unique_ptr<Node>, 4> quarters;
  };

  int32_t depth_;
  Node root_;
};

}  // namespace pelorus
