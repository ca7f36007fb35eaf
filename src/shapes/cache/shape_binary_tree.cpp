/*
 * Holds cached shape entries in a binary search tree ordered by squared_extent, to find those
 * larger than a given one and, if asked, overlapping an area. Nodes sit in one vector in order of
 * insertion and link to each other by index. FindFirstLarger sets up a search that FindNextLarger
 * continues through search_ and pending_, so a tree runs one search at a time.
 */
#include "shapes/cache/shape_binary_tree.h"

namespace pelorus {
namespace {

constexpr Error kTreeFull{ErrorCode::kCapacityExhausted,
                          "vxShapeBinaryTree cannot hold more nodes than specified capacity."};
constexpr Error kNullSearch{ErrorCode::kInvalidArgument, "Null is not a valid vxShapeCacheNode*."};
constexpr Error kNoSearch{ErrorCode::kInvalidArgument,
                          "FindNextLarger can not be called if FindFirstLarger has not first been called."};

}  // namespace

vxShapeBinaryTree::vxShapeBinaryTree(int32_t capacity) : capacity_{capacity} {}

bool vxShapeBinaryTree::Insert(const vxShapeCacheNode& entry) {
  ClearError();
  const int32_t added = GetCount();
  if (added >= capacity_) return Fail(kTreeFull);
  std::vector<Node>& nodes = *nodes_;
  // Room for the full capacity is taken at once, so later pushes do not move entries that the
  // finders have returned pointers to.
  nodes.reserve(static_cast<size_t>(capacity_));
  nodes.push_back({entry});
  if (added == 0) return true;

  // Points all have the same key, and make the tree a list: the short cut saves walking it for each.
  const auto goes_right_of = [&](int32_t node) { return entry.squared_extent >= nodes[node].entry.squared_extent; };
  int32_t parent = goes_right_of(largest_) ? largest_ : 0;
  for (;;) {
    int32_t& child = goes_right_of(parent) ? nodes[parent].right : nodes[parent].left;
    if (child == kNoNode) {
      child = added;
      break;
    }
    parent = child;
  }
  // largest_ need only lie on the chain of right children from the root. After SetNodeMemory it is
  // the root itself, where the walk starts anyway.
  if (nodes[largest_].right == added) largest_ = added;
  return true;
}

const vxShapeCacheNode* vxShapeBinaryTree::FindFirstLarger(const vxShapeCacheNode* search, const ShapeRect* area) {
  ClearError();
  if (!search) return Fail(kNullSearch);
  search_ = Search{search->squared_extent, area ? std::optional{*area} : std::nullopt, nodes_->empty() ? kNoNode : 0};
  pending_.clear();
  return FindNextLarger();
}

// With keys 10, 4 and 20 inserted and a search for 8, 10 is found and 4 set aside, then 20 is
// found; 4 is popped last and skipped. Null without an error ends the search.
const vxShapeCacheNode* vxShapeBinaryTree::FindNextLarger() {
  ClearError();
  if (!search_) return Fail(kNoSearch);
  auto [key, area, cursor] = *search_;
  const Node* const nodes = nodes_->data();
  const vxShapeCacheNode* found = nullptr;
  while (!found && (cursor != kNoNode || !pending_.empty())) {
    if (cursor == kNoNode) {
      cursor = pending_.back();
      pending_.pop_back();
    }
    const Node& node = nodes[cursor];
    cursor = node.right;
    // Asked this way round, a damaged record whose key is not a number does not hide the branch below it.
    if (node.entry.squared_extent <= key) continue;
    if (node.left != kNoNode) pending_.push_back(node.left);
    if (key < node.entry.squared_extent && (!area || area->Overlaps(node.entry.rect))) found = &node.entry;
  }
  search_->cursor = cursor;
  return found;
}

const vxShapeCacheNode* vxShapeBinaryTree::GetFirstEntry() {
  next_entry_ = 0;
  return GetNextEntry();
}

const vxShapeCacheNode* vxShapeBinaryTree::GetNextEntry() {
  return next_entry_ < nodes_->size() ? &(*nodes_)[next_entry_++].entry : nullptr;
}

void vxShapeBinaryTree::SetNodeMemory(NodeMemory nodes) {
  nodes_ = std::move(nodes);
  largest_ = 0;
  search_.reset();
}

Ref<vxShapeBinaryTree> vxShapeBinaryTree::Clone() const {
  auto clone = MakeRef<vxShapeBinaryTree>(capacity_);
  // The clone shares the vector, so an Insert into either shows in both.
  clone->SetNodeMemory(nodes_);
  return clone;
}

// A new vector, rather than a cleared one, leaves clones their nodes.
void vxShapeBinaryTree::Close() { SetNodeMemory(std::make_shared<std::vector<Node>>()); }

}  // namespace pelorus
