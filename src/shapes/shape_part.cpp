/*
 * Edits, copies and reorders the nodes of a part in whichever form holds them. Insert and Delete
 * switch to the store before they touch a flat part away from its end, and reading the points
 * switches back, which is why Reverse and Box do that before they use the arrays. Both switches
 * build a second part through Insert and move it over this one. In the flat form SetIdAndZM stores
 * numbers, Z and M only where they differ from what a missing entry stands for.
 */
#include "shapes/shape_part.h"

#include <algorithm>
#include <bit>

namespace pelorus {
namespace {

// In nodes. Most parts are small, so the first chunks are.
constexpr int32_t kFirstChunk = 20;
constexpr int32_t kSecondChunk = 50;
constexpr int32_t kLaterChunks = 100;

// Compares bits, so that -0.0 does not pass for zero and keeps its sign by being stored.
bool IsPlainZero(double value) { return std::bit_cast<uint64_t>(value) == 0; }

}  // namespace

ShapePart ShapePart::Clone() const {
  ShapePart clone{points_, zm_, first_id_};
  clone.ids_ = ids_;
  clone.reserved_ = reserved_;
  if (store_) clone.store_ = store_->Clone();
  return clone;
}

void ShapePart::Reserve(int32_t count) {
  points_.reserve(static_cast<size_t>(count));
  reserved_ = count;
}

ShapeNode ShapePart::GetStored(int32_t index) const {
  ShapeNode node;
  store_->GetRecord(index, &node);
  return node;
}

void ShapePart::Set(int32_t index, const ShapeNode& node) {
  if (store_) return store_->SetRecord(index, &node);
  SetIdAndZM(static_cast<size_t>(index), node);
  points_[static_cast<size_t>(index)] = node.Point();
}

void ShapePart::Insert(int32_t index, const ShapeNode& node) {
  if (!store_ && index < Count()) MoveToStore();
  if (store_) return store_->Insert(index, &node);
  if (points_.empty()) first_id_ = node.id;
  SetIdAndZM(points_.size(), node);
  points_.push_back(node.Point());
}

void ShapePart::Delete(int32_t index) {
  if (!store_ && index < Count() - 1) MoveToStore();
  if (store_) return store_->Delete(index);
  points_.pop_back();
  // Box walks all of zm_, so an entry left over from a deleted node would widen its ranges.
  if (zm_.size() > points_.size()) zm_.resize(points_.size());
  if (ids_.size() > points_.size()) ids_.resize(points_.size());
}

void ShapePart::Reverse() {
  const size_t count = Points().size();
  // The side arrays must reach full length first, or their values would land on the wrong nodes.
  // Implied numbers 7, 8, 9 are written out and become 9, 8, 7.
  ListIds(count);
  if (!zm_.empty()) zm_.resize(count);
  std::ranges::reverse(points_);
  std::ranges::reverse(zm_);
  std::ranges::reverse(ids_);
}

ShapeBox ShapePart::Box() {
  ShapeBox box = ShapeBox::At(Get(0));
  for (const ShapePoint& point : Points()) {
    box.x.Include(point.x);
    box.y.Include(point.y);
  }
  const auto include = [&box](const ZM& zm) {
    box.z.Include(zm.z);
    box.m.Include(zm.m);
  };
  std::ranges::for_each(zm_, include);
  // Nodes beyond the end of zm_ have Z and M of 0, which one zero entry accounts for.
  if (zm_.size() < points_.size()) include({});
  return box;
}

void ShapePart::SetIdAndZM(size_t at, const ShapeNode& node) {
  // With a first number of 5, index 2 implies 7. If the node has 9 instead, 5, 6 and 7 are listed
  // and the last is overwritten.
  if (node.id != IdAt(at)) {
    ListIds(at + 1);
    ids_[at] = node.id;
  }
  if (at >= zm_.size()) {
    if (IsPlainZero(node.z) && IsPlainZero(node.m)) return;
    zm_.resize(at + 1);
  }
  zm_[at] = {node.z, node.m};
}

void ShapePart::ListIds(size_t count) {
  while (ids_.size() < count) ids_.push_back(IdAt(ids_.size()));
}

void ShapePart::Flatten() {
  ShapePart flat;
  flat.Reserve(Count());
  for (int32_t index = 0; index < Count(); ++index) flat.Insert(index, GetStored(index));
  *this = std::move(flat);
}

void ShapePart::MoveToStore() {
  ShapePart stored;
  stored.store_ = MakeRef<vxChunkedStore>(int32_t{sizeof(ShapeNode)}, kFirstChunk, kSecondChunk, kLaterChunks);
  for (int32_t index = 0; index < Count(); ++index) stored.Insert(index, Get(index));
  *this = std::move(stored);
}

}  // namespace pelorus
