/*
 * Sorts rectangles into nested quarters, so that a search can pass over the parts of the screen
 * that its query does not touch. Insert walks down from the root through QuarterAround. The
 * searches share one walk, Find, and differ in the accept function they hand it, which may act on
 * an item and still refuse it to keep the walk going.
 */
#include "mapshapes/labels/quad_tree.h"

namespace pelorus {
namespace {

bool RectsOverlap(const RECT& a, const RECT& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool RectContains(const RECT& outer, const RECT& inner) {
  const auto holds = [&](int32_t x, int32_t y) { return RectsOverlap(outer, {x, y, x, y}); };
  return holds(inner.left, inner.top) && holds(inner.right, inner.bottom);
}

}  // namespace

vxQuadTree::Node* vxQuadTree::Node::QuarterAround(const RECT& rect) {
  // The differences are taken in 64 bits, which hold them for any two edges. For an area from 0 to
  // 5 both ways, x is 2 and y is 3. One from 0 to 1 both ways is its own upper right quarter, so
  // it takes the depth to end the descent.
  const auto x = static_cast<int32_t>(area.left + (int64_t{area.right} - area.left) / 2);
  const auto y = static_cast<int32_t>(area.bottom - (int64_t{area.bottom} - area.top) / 2);
  const RECT areas[] = {{area.left, area.top, x, y},
                        {x, area.top, area.right, y},
                        {area.left, y, x, area.bottom},
                        {x, y, area.right, area.bottom}};
  for (size_t i = 0; i < quarters.size(); ++i) {
    if (!RectContains(areas[i], rect)) continue;
    if (!quarters[i]) quarters[i] = std::make_unique<Node>(areas[i]);
    return quarters[i].get();
  }
  return nullptr;
}

template <class Accept>
vxQuadTree::Item* vxQuadTree::Node::Find(const RECT& query, const Accept& accept) {
  // An item lies within its node's area, so a miss here rules out the whole branch.
  if (!RectsOverlap(query, area)) return nullptr;
  for (Item& item : items) {
    if (RectsOverlap(query, item.rect) && accept(item)) return &item;
  }
  for (const auto& quarter : quarters) {
    if (Item* found = quarter ? quarter->Find(query, accept) : nullptr) return found;
  }
  return nullptr;
}

bool vxQuadTree::Insert(Ref<vxObject> object, const RECT& rect) {
  if (!RectContains(root_.area, rect)) return false;
  Node* node = &root_;
  for (int32_t level = 0; level < depth_; ++level) {
    Node* quarter = node->QuarterAround(rect);
    if (!quarter) break;
    node = quarter;
  }
  node->items.push_back({rect, std::move(object)});
  return true;
}

Ref<vxObject> vxQuadTree::FindOverlap(const RECT& query) {
  const Item* found = root_.Find(query, [](Item&) { return true; });
  return found ? found->object : nullptr;
}

Ref<vxObject> vxQuadTree::FindUnmarkedOverlap(const RECT& query) {
  const Item* found = root_.Find(query, [](Item& item) { return !std::exchange(item.marked, true); });
  return found ? found->object : nullptr;
}

Ref<vxObject> vxQuadTree::FindFirstUnmarkedOverlap(const RECT& query) {
  // Stored rectangles lie inside the root's area, so this query reaches every item, and refusing
  // each one keeps the walk from stopping early.
  root_.Find(root_.area, [](Item& item) {
    item.marked = false;
    return false;
  });
  return FindUnmarkedOverlap(query);
}

std::vector<Ref<vxObject>> vxQuadTree::FindAllOverlaps(const RECT& query) {
  std::vector<Ref<vxObject>> found;
  root_.Find(query, [&](Item& item) {
    found.push_back(item.object);
    return false;
  });
  return found;
}

}  // namespace pelorus
