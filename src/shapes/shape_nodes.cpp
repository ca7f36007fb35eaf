// vxShape: the cursor, and what is done to the node under it.
#include <array>

#include "geo/errors.h"
#include "shapes/coordinate_system.h"
#include "shapes/errors.h"
#include "shapes/shape.h"

namespace pelorus {
namespace {

constexpr Error kNoActivePart{ErrorCode::kWrongState, "No part was activated"};
constexpr Error kNoNode{ErrorCode::kInvalidArgument,
                        "No memory has been reserved to store node. (Probably bad shape header)"};

// Ties a coordinate of a node to its range in the box and its bit in copied_, so that SetNode can
// treat all four in one loop.
struct Axis {
  double ShapeNode::*value;
  ShapeRange ShapeBox::*range;
  uint8_t bit;
};

constexpr std::array<Axis, 4> kAxes{{
    {&ShapeNode::x, &ShapeBox::x, 1},
    {&ShapeNode::y, &ShapeBox::y, 2},
    {&ShapeNode::z, &ShapeBox::z, 4},
    {&ShapeNode::m, &ShapeBox::m, 8},
}};
// The four bits above together: 1 + 2 + 4 + 8.
constexpr uint8_t kAllAxes = 15;

// Whether a value that moves may have been the only one to hold up an end of its range.
bool LeavesAnEnd(const ShapeRange& range, double from, double to) {
  // In a range of 0 to 10, moving 10 to 7 may shrink it, while 10 to 12 only widens it, which
  // Include handles. The comparisons are negated so that a NaN start also counts as leaving an
  // end.
  return !(from > range.min || to < from) || !(from < range.max || to > from);
}

}  // namespace

int32_t vxShape::GetNodeCount() {
  const Guard guard = Enter();
  EnsureDynamic();
  return CurrentCount();
}

int32_t vxShape::GetTotalNodeCount() {
  const Guard guard = Enter();
  return total_nodes_;
}

int32_t vxShape::GetNodeIndex() {
  const Guard guard = Enter();
  return node_index_;
}

void vxShape::SetNodeIndex(int32_t index) {
  const Guard guard = Enter();
  EnsureDynamic();
  if (!part_active_) return void(Fail(kNoActivePart));
  const int32_t count = CurrentCount();
  // With no nodes there is nothing to select, so any index is accepted without an error.
  if (count == 0) return;
  if (index < -1 || index >= count) return void(Fail(errors::kIndexOutOfBounds));
  LoadNode(index == -1 ? count - 1 : index);
}

// The cursor is a copy of the node, so code that changes or moves nodes has to load it again or
// update both. The index must exist in the current part.
void vxShape::LoadNode(int32_t index) {
  node_index_ = index;
  cursor_ = CurrentPart().Get(index);
  copied_ = 0;
}

bool vxShape::NewNode(int32_t index) {
  const Guard guard = Enter();
  // A fixed-size part only takes nodes at its end, requested as -1, and only while it has room
  // left.
  if (fixed_size_ && (!part_active_ || index != -1 || CurrentPart().IsFull())) return Fail(kNoActivePart);
  if (index < -1 || index > CurrentCount()) return Fail(errors::kIndexOutOfBounds);
  EnsureDynamic();
  const bool copies_a_node = CurrentCount() > 0;
  InsertNode(index == -1 ? CurrentCount() : index, cursor_);
  // Set after InsertNode, whose LoadNode clears the bits. While a bit is set, moving that
  // coordinate cannot shrink the box, because the original node still holds the old value. In an
  // empty part the cursor is no real node, so the bits stay clear.
  if (copies_a_node) copied_ = kAllAxes;
  return true;
}

void vxShape::AppendNode(double x, double y, double z, double m) {
  const Guard guard = Enter();
  EnsureDynamic();
  if (fixed_size_ && (!part_active_ || CurrentPart().IsFull())) return void(Fail(kNoNode));
  InsertNode(CurrentCount(), {0, x, y, z, m});
}

void vxShape::InsertNode(int32_t index, ShapeNode node) {
  node.id = next_node_id_;
  CurrentPart().Insert(index, node);
  // Counted up only once the node is in, so an insertion that throws uses up no number.
  ++next_node_id_;
  // The first node of a shape starts the box afresh; otherwise the zeros or the extent of earlier
  // nodes would stay in it.
  if (++total_nodes_ == 1) box_ = ShapeBox::At(node);
  box_.Include(ShapeBox::At(node));
  LoadNode(index);
  CountChanges();
}

void vxShape::DeleteNode() {
  const Guard guard = Enter();
  if (!BeginEdit() || CurrentCount() == 0) return;
  // The only node of a part is handled apart, so below this line at least one node remains for the
  // cursor.
  if (CurrentCount() == 1) return EmptyCurrentPart();
  CurrentPart().Delete(node_index_);
  NoteLoss(ShapeBox::At(cursor_));
  --total_nodes_;
  // The cursor moves to the node that followed, or to the new last one: deleting index 4 of 5
  // nodes gives min(4, 3) = 3. Until here it still holds the deleted node, which NoteLoss needs.
  LoadNode(std::min(node_index_, CurrentCount() - 1));
  CountChanges();
}

ShapeNode vxShape::GetNode() {
  const Guard guard = Enter();
  return cursor_;
}

void vxShape::SetCoordinate(double ShapeNode::*coordinate, double value) {
  const Guard guard = Enter();
  ShapeNode node = cursor_;
  node.*coordinate = value;
  SetNode(node.x, node.y, node.z, node.m);
}

void vxShape::SetNode(double x, double y, double z, double m) {
  const Guard guard = Enter();
  if (CurrentCount() == 0) return void(Fail(kNoNode));
  // Setting equal values is no change, so the modified count stays as it is.
  if (x == cursor_.x && y == cursor_.y && z == cursor_.z && m == cursor_.m) return;
  const ShapeNode node{cursor_.id, x, y, z, m};
  CurrentPart().Set(node_index_, node);
  for (const Axis& axis : kAxes) {
    const double from = cursor_.*axis.value;
    const double to = node.*axis.value;
    if (from == to) continue;
    // Must be judged before the range takes in the new value. Take a copy at the maximum 10:
    // moving it to 15 widens the range and clears its bit, and moving it on to 12 then marks the
    // box stale, as 15 was held by this node alone.
    if (!(copied_ & axis.bit) && LeavesAnEnd(box_.*axis.range, from, to)) box_stale_ = true;
    copied_ &= static_cast<uint8_t>(~axis.bit);
    (box_.*axis.range).Include(to);
  }
  cursor_ = node;
  CountChanges();
}

Ref<vxPosition> vxShape::GetPosition() {
  const Guard guard = Enter();
  if (!template_) return Fail(errors::kNoShapeTemplate);
  // The reused object is replaced once the template has come to be in another system.
  if (!position_ || !IsSameSystem(*template_, *position_)) position_ = template_->Copy();
  if (!MoveToShapePoint(*position_, cursor_.Point())) m_copy_err(position_.get());
  return position_;
}

void vxShape::SetPosition(vxPosition* position) {
  const Guard guard = Enter();
  if (!position) return void(Fail(errors::kNullPosition));
  // A copy, so that later changes to the caller's position do not alter the template.
  if (!template_) SetDatumGridTemplate(position->Copy());
  if (const auto point = ConvertPosition(position)) SetNode(point->x, point->y, 0, 0);
}

std::optional<ShapePoint> vxShape::ConvertPosition(vxPosition* position) {
  if (template_ && position) return ShapePointIn(*template_, *position, *this);
  Fail(template_ ? errors::kNullPosition : errors::kNoShapeTemplate);
  return std::nullopt;
}

void vxShape::ConvertDatumGrid(vxPosition* position) {
  const Guard guard = Enter();
  EnsureDynamic();
  if (!template_) return void(Fail(errors::kNoShapeTemplate));
  if (!position) return void(Fail(errors::kNullPosition));
  if (IsSameSystem(*template_, *position)) return;

  Ref<vxPosition> target = position->Copy();
  vxPosition scratch;
  // All nodes are converted in clones, so each early return below leaves the parts and the
  // template as they were.
  std::vector<ShapePart> converted;
  uint32_t changes = 1;
  for (const ShapePart& original : parts_) {
    ShapePart& part = converted.emplace_back(original.Clone());
    for (int32_t index = 0; index < part.Count(); ++index) {
      const ShapeNode node = part.Get(index);
      scratch.Assign(*template_);
      if (!MoveToShapePoint(scratch, node.Point())) return void(m_copy_err(&scratch));
      const auto point = ConvertToShapePoint(*target, scratch, *this);
      if (!point) return;
      part.Set(index, {node.id, point->x, point->y, node.z, node.m});
      // One for the conversion and one for each X or Y that differs: two nodes that move in both
      // count 5.
      changes += (point->x != node.x) + (point->y != node.y);
    }
  }
  parts_ = std::move(converted);
  template_ = std::move(target);
  box_stale_ = true;
  // The cursor still holds the old coordinates, so the same node is loaded again.
  if (CurrentCount() > 0) LoadNode(node_index_);
  CountChanges(changes);
}

}  // namespace pelorus
