// vxShape: storage, parts, and what belongs to the whole shape.
#include "shapes/shape.h"

namespace pelorus {
namespace {

constexpr Error kAlreadyDynamic{ErrorCode::kWrongState, "Dynamic shape cannot be converted to a fixed shape."};
constexpr Error kAlreadyFixed{ErrorCode::kWrongState, "Fixed shape cannot be converted to a dynamic shape."};
constexpr Error kTooFewParts{ErrorCode::kWrongState, "Part count shold be bigger than zero"};
constexpr Error kNotFixed{ErrorCode::kWrongState, "Shape.FixedSize must be set to true"};
constexpr Error kBadReservation{ErrorCode::kWrongState, "Invalid part/node index."};
constexpr Error kNoFixedParts{ErrorCode::kInvalidArgument, "Memory is not allocated correctly."};
constexpr Error kBadFixedPart{ErrorCode::kInvalidArgument, "invalid part index"};
constexpr Error kNoNewFixedPart{ErrorCode::kNotSupported, "This feature is not supported for fixed size shape."};
constexpr Error kNotEditable{ErrorCode::kNotSupported, "This feature is not supported for fixedsize shape."};
constexpr Error kEmptyShape{ErrorCode::kWrongState, "The shape is empty."};
constexpr Error kNothingToCopy{ErrorCode::kWrongState, "No memory was allocated for this node."};
constexpr Error kBadNodeRun{ErrorCode::kInvalidArgument, "Index values are invalid"};

}  // namespace

vxShape::vxShape(ShapeContent content, bool fixed_size, Ref<vxPosition> datum_grid_template, Ref<vxDbfFile> table)
    : parts_{std::move(content.parts)},
      fixed_size_{fixed_size},
      shape_id_{content.shape_id},
      reduced_{content.reduced},
      template_{std::move(datum_grid_template)},
      table_{std::move(table)} {
  // A dynamic shape has a part to add nodes to from the start; a fixed-size one waits for
  // FixedPartCount.
  if (!fixed_size_ && parts_.empty()) parts_.emplace_back();
  for (const ShapePart& part : parts_) total_nodes_ += part.Count();
  next_node_id_ += static_cast<uint32_t>(total_nodes_);
  // Everything the shape starts with counts as a change: a dynamic shape with 5 nodes, a nonzero
  // ID and a template adds 5 + 1 + 1 + 1 = 8.
  CountChanges(static_cast<uint32_t>(total_nodes_) + !fixed_size_ + (shape_id_ != 0) + (template_ != nullptr));

  part_active_ = !fixed_size_ || total_nodes_ > 0;
  // The last part and its last node become current. Without parts the index is 0, not -1.
  part_index_ = std::max(PartTotal() - 1, 0);
  if (CurrentCount() > 0) LoadNode(CurrentCount() - 1);

  box_ = content.box.value_or(ShapeBox{});
  // Without a given box, the first call of Box() works it out from the nodes.
  box_stale_ = !content.box;
  if (content.box && total_nodes_ == 0) Fail(kEmptyShape);
}

void vxShape::EnsureDynamic() {
  // The first part is made as late as possible, because SetFixedSize can switch the mode only
  // while there are no parts. Even GetPartCount makes one, and so settles the mode as dynamic.
  if (fixed_size_ || !parts_.empty()) return;
  parts_.emplace_back();
  part_active_ = true;
  CountChanges();
}

// After true there is at least one part, so the caller may use CurrentPart(). Fixed-size shapes
// are refused before anything changes.
bool vxShape::BeginEdit() {
  if (fixed_size_) return Fail(kNotEditable);
  EnsureDynamic();
  return true;
}

void vxShape::CountChanges(uint32_t count) {
  modified_count_ += count;
  // Cleared even for a count of 0, which FixedPartCount passes when it drops parts without nodes.
  measures_ = {};
}

bool vxShape::GetFixedSize() {
  const Guard guard = Enter();
  return fixed_size_;
}

void vxShape::SetFixedSize(bool fixed_size) {
  const Guard guard = Enter();
  if (fixed_size != fixed_size_ && !parts_.empty()) return void(Fail(fixed_size ? kAlreadyDynamic : kAlreadyFixed));
  fixed_size_ = fixed_size;
}

void vxShape::FixedPartCount(int32_t count) {
  const Guard guard = Enter();
  if (count < 1) return void(Fail(kTooFewParts));
  if (!fixed_size_) return void(Fail(kNotFixed));
  parts_ = std::vector<ShapePart>(static_cast<size_t>(count));
  // Must read total_nodes_ before the next line sets it to 0. Dropping nodes counts as one change,
  // however many there were.
  CountChanges(total_nodes_ > 0 ? 1 : 0);
  total_nodes_ = part_index_ = node_index_ = 0;
  part_active_ = false;
  cursor_ = {};
  box_stale_ = true;
}

void vxShape::FixedNodeCount(int32_t part, int32_t count) {
  const Guard guard = Enter();
  if (!fixed_size_) return;
  if (part < 0 || part >= PartTotal() || count <= 0) return void(Fail(kBadReservation));
  ShapePart room;
  // Reserved before the shape is touched, so that the old part is still whole if the memory cannot
  // be had.
  room.Reserve(count);
  part_active_ = true;
  part_index_ = part;
  // Works on the current part, so part_index_ must be set first. It takes the old nodes out of
  // total_nodes_ and the box, which the plain assignment below would not do.
  EmptyCurrentPart();
  CurrentPart() = std::move(room);
}

int32_t vxShape::GetPartCount() {
  const Guard guard = Enter();
  EnsureDynamic();
  return PartTotal();
}

int32_t vxShape::GetPartIndex() {
  const Guard guard = Enter();
  return part_index_;
}

void vxShape::SetPartIndex(int32_t index) {
  const Guard guard = Enter();
  EnsureDynamic();
  // EnsureDynamic has given a dynamic shape its part, so only a fixed-size one can get here with
  // none.
  if (parts_.empty()) return void(Fail(kNoFixedParts));
  if (index == -1) index = PartTotal() - 1;
  if (index < 0 || index >= PartTotal()) return void(Fail(fixed_size_ ? kBadFixedPart : errors::kIndexOutOfBounds));
  // In a dynamic shape, selecting the current part again keeps the current node; a fixed-size one
  // goes back to node 0.
  if (fixed_size_ || index != part_index_) SelectPart(index);
}

void vxShape::SelectPart(int32_t index) {
  part_index_ = index;
  if (CurrentCount() > 0) LoadNode(0);
}

void vxShape::NewPart(int32_t index) {
  const Guard guard = Enter();
  if (fixed_size_) return void(Fail(kNoNewFixedPart));
  EnsureDynamic();
  // While there are no nodes at all, the existing empty part serves as the new one.
  if (total_nodes_ == 0) return;
  if (index == -1) index = PartTotal();
  if (index < 0 || index > PartTotal()) return void(Fail(errors::kIndexOutOfBounds));
  // An index equal to the part count appends. With 3 parts, -1 becomes 3, while 1 moves the old
  // parts 1 and 2 up to 2 and 3.
  parts_.emplace(parts_.begin() + index);
  part_index_ = index;
  measures_ = {};
}

void vxShape::DeletePart() {
  const Guard guard = Enter();
  if (!BeginEdit()) return;
  // The only part is never removed. Reset empties it and also drops the shape ID, the template and
  // the attributes.
  if (PartTotal() == 1) return Reset();
  // EmptyCurrentPart counts a change only if there were nodes, so the removal of an empty part is
  // counted here.
  if (CurrentCount() == 0) CountChanges();
  EmptyCurrentPart();
  parts_.erase(parts_.begin() + part_index_);
  // The following part has moved into this index. After the last of 3 parts goes, min(2, 1)
  // selects part 1.
  SelectPart(std::min(part_index_, PartTotal() - 1));
}

void vxShape::ClearPart() {
  const Guard guard = Enter();
  if (!BeginEdit()) return;
  if (PartTotal() == 1 && CurrentCount() > 0) return Reset();
  EmptyCurrentPart();
}

void vxShape::EmptyCurrentPart() {
  node_index_ = 0;
  if (CurrentCount() == 0) return;
  // Must come before the nodes go, since NoteLoss compares total_nodes_ with the count of the
  // current part.
  NoteLoss(CurrentPart().Box());
  total_nodes_ -= CurrentCount();
  CurrentPart() = {};
  cursor_ = {};
  CountChanges();
}

void vxShape::InvertPart() {
  const Guard guard = Enter();
  if (!BeginEdit() || CurrentCount() < 2) return;
  CurrentPart().Reverse();
  // The same index now holds another node, so it is loaded again. The box stays valid, as no point
  // has changed.
  LoadNode(node_index_);
  CountChanges();
}

void vxShape::ClearShape() {
  const Guard guard = Enter();
  // Read before BeginEdit, which may add a part. A shape that had none gets one, but keeps its ID
  // and template.
  const bool had_storage = !parts_.empty();
  if (BeginEdit() && had_storage) Reset();
}

void vxShape::Reset() {
  parts_.resize(1);
  parts_.front() = {};
  total_nodes_ = part_index_ = node_index_ = shape_id_ = 0;
  // Copy takes the value 1 to mean that the shape never had a node.
  next_node_id_ = 1;
  cursor_ = {};
  box_stale_ = true;
  template_ = position_ = nullptr;
  attributes_ = nullptr;
  CountChanges();
}

const ShapeBox& vxShape::Box() {
  if (!box_stale_) return box_;
  std::optional<ShapeBox> box;
  for (ShapePart& part : parts_) {
    // The box of an empty part would otherwise stretch the result to a place without nodes.
    if (part.Count() == 0) continue;
    const ShapeBox of_part = part.Box();
    if (!box) box = of_part;
    box->Include(of_part);
  }
  box_stale_ = false;
  return box_ = box.value_or(ShapeBox{});
}

void vxShape::NoteLoss(const ShapeBox& lost) {
  // A range of one value, as Z and M mostly are, stays as it is for as long as any node is left.
  const auto may_shrink = [](const ShapeRange& range, const ShapeRange& gone) {
    // Losing 2 to 5 from a range of 0 to 10 moves neither end, so no new pass over the nodes is
    // needed.
    return range.min != range.max && !(range.Surrounds(gone.min) && range.Surrounds(gone.max));
  };
  // A stale box stays stale here. The last test is true when the current part holds all the nodes:
  // emptying it leaves none, which a range of one value would not reveal.
  box_stale_ = box_stale_ || may_shrink(box_.x, lost.x) || may_shrink(box_.y, lost.y) || may_shrink(box_.z, lost.z) ||
               may_shrink(box_.m, lost.m) || total_nodes_ == CurrentCount();
}

ShapeBox vxShape::GetBoundingBox() {
  const Guard guard = Enter();
  if (total_nodes_ == 0) Fail(kEmptyShape);
  return Box();
}

void vxShape::SetBoundingBox(const ShapeBox& box) {
  const Guard guard = Enter();
  box_ = box;
  // The given box stands, whether or not it fits the nodes, until something marks it stale.
  box_stale_ = false;
  if (total_nodes_ == 0) Fail(kEmptyShape);
}

void vxShape::RecalcBoundingBox() {
  const Guard guard = Enter();
  // Only marks the box; the work is done when Box() is next called.
  box_stale_ = true;
}

int32_t vxShape::GetShapeID() {
  const Guard guard = Enter();
  return shape_id_;
}

void vxShape::SetShapeID(int32_t id) {
  const Guard guard = Enter();
  if (std::exchange(shape_id_, id) != id) CountChanges();
}

Ref<vxPosition> vxShape::GetDatumGridTemplate() {
  const Guard guard = Enter();
  return template_;
}

void vxShape::SetDatumGridTemplate(Ref<vxPosition> datum_grid_template) {
  const Guard guard = Enter();
  template_ = std::move(datum_grid_template);
  // Counted even if the same template is set again, unlike the ID and the pixel flag.
  CountChanges();
}

bool vxShape::GetPixelShape() {
  const Guard guard = Enter();
  return pixel_shape_;
}

void vxShape::SetPixelShape(bool pixel_shape) {
  const Guard guard = Enter();
  if (std::exchange(pixel_shape_, pixel_shape) != pixel_shape) CountChanges();
}

int32_t vxShape::GetModifiedCount() {
  const Guard guard = Enter();
  return static_cast<int32_t>(modified_count_);
}

Ref<vxDataRecord> vxShape::GetAttributes() {
  const Guard guard = Enter();
  // Read on first request and then kept. A null result is not remembered, so the next call tries
  // again.
  if (!attributes_ && table_) attributes_ = table_->ReadRecord(shape_id_);
  return attributes_;
}

Ref<vxShape> vxShape::Copy() {
  const Guard guard = Enter();
  if (fixed_size_) return Fail(kNotEditable);
  auto copy = MakeRef<vxShape>();
  const bool never_had_a_node = next_node_id_ == 1;
  if (never_had_a_node) return copy;

  // Box() brings a stale box up to date before it is copied. The ID, table and attributes are not
  // handed on, so the copy is not tied to a record.
  copy->box_ = Box();
  copy->parts_.reserve(parts_.size());
  for (const ShapePart& part : parts_) copy->parts_.push_back(part.Clone());
  copy->total_nodes_ = total_nodes_;
  copy->next_node_id_ = next_node_id_;
  copy->part_active_ = true;
  copy->part_index_ = part_index_;
  copy->node_index_ = node_index_;
  copy->cursor_ = cursor_;
  copy->pixel_shape_ = pixel_shape_;
  copy->template_ = template_;
  return copy;
}

Ref<vxShape> vxShape::Copy2(int32_t first, int32_t last) {
  const Guard guard = Enter();
  if (fixed_size_) return Fail(kNotEditable);
  if (parts_.empty()) return nullptr;
  if (CurrentCount() == 0) return Fail(kNothingToCopy);
  // Only the current part is copied. With 6 nodes, 2 and -1 mean nodes 2 to 5, which become 0 to 3
  // of the copy.
  if (last == -1) last = CurrentCount() - 1;
  if (first < 0 || first > last || last >= CurrentCount()) return Fail(kBadNodeRun);

  auto copy = MakeRef<vxShape>();
  copy->EnsureDynamic();
  for (int32_t index = first; index <= last; ++index) copy->InsertNode(index - first, CurrentPart().Get(index));
  copy->LoadNode(0);
  copy->template_ = template_;
  return copy;
}

}  // namespace pelorus
