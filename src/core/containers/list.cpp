#include "core/containers/list.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace pelorus {
namespace {

constexpr Error kIteratorOutside{ErrorCode::kOutOfRange, "Iterator is out of bounds"};
constexpr Error kIteratorMovedOutside{ErrorCode::kOutOfRange, "Iterator moved out of bounds"};

auto HasId(int32_t id) {
  return [id](const vxListNode& node) { return node.object->GetID() == id; };
}

}  // namespace

template <class Predicate>
vxList::Cursor vxList::FirstWhere(Predicate predicate) {
  const auto found = std::ranges::find_if(nodes_, predicate);
  return found == nodes_.end() ? Cursor{} : found;
}

vxList::Cursor vxList::NodeAt(int32_t position) {
  const auto count = static_cast<int32_t>(nodes_.size());
  if (position < 1 || position > count) return {};
  const int32_t nearer_end = position - 1 < count - position ? 1 : count;
  if (visited_position_ == 0 || std::abs(position - nearer_end) < std::abs(position - visited_position_)) {
    visited_ = nearer_end == 1 ? nodes_.begin() : std::prev(nodes_.end());
    visited_position_ = nearer_end;
  }
  std::advance(visited_, position - std::exchange(visited_position_, position));
  return visited_;
}

vxList::Cursor vxList::After(Cursor node) {
  return node && std::next(*node) != nodes_.end() ? std::next(*node) : Cursor{};
}

vxList::Cursor vxList::Before(Cursor node) { return node && *node != nodes_.begin() ? std::prev(*node) : Cursor{}; }

Ref<vxObject> vxList::MoveTo(Cursor node) {
  cursor_ = node;
  return node ? (*node)->object : nullptr;
}

// Callers drop the result after leaving the lock, since an element's Close may take locks of its own.
Ref<vxObject> vxList::Unlink(Cursor node) {
  cursor_.reset();
  if (!node) return nullptr;
  Ref<vxObject> object = std::move((*node)->object);
  if (saved_cursor_ == node) saved_cursor_.reset();
  nodes_.erase(*node);
  visited_position_ = 0;
  cursor_ = NodeAt(1);
  return object;
}

void vxList::Lock() {
  SetThreadSafe(true);
  lock_.Enter();
}

void vxList::Insert(Ref<vxObject> object, int32_t position_or_key, bool sorted) {
  if (!object) return;
  const Guard guard = Hold();
  const int32_t key = sorted ? position_or_key : 0;
  const Cursor successor = sorted ? FirstWhere([key](const vxListNode& node) { return node.key > key; })
                                  : NodeAt(position_or_key == 0 ? 1 : position_or_key);
  cursor_ = nodes_.insert(successor.value_or(nodes_.end()), {std::move(object), key});
  if (successor) visited_position_ = 0;
}

bool vxList::RemoveById(int32_t id) {
  Ref<vxObject> removed;
  const Guard guard = Hold();
  removed = Unlink(FirstWhere(HasId(id)));
  return removed != nullptr;
}

Ref<vxObject> vxList::RemoveFirst() {
  const Guard guard = Hold();
  return Unlink(NodeAt(1));
}

Ref<vxObject> vxList::RemoveLast() {
  const Guard guard = Hold();
  return Unlink(NodeAt(Count()));
}

void vxList::RemoveAll() {
  Nodes removed;
  const Guard guard = Hold();
  removed.swap(nodes_);
  cursor_ = saved_cursor_ = {};
  visited_position_ = 0;
}

void vxList::CloseAll() {
  const Guard guard = Hold();
  // Over a copy, because an element's Close may take it out of the list.
  for (const vxListNode& node : Nodes{nodes_}) node.object->Close();
}

int32_t vxList::Count() const {
  const Guard guard = Hold();
  return static_cast<int32_t>(nodes_.size());
}

Ref<vxObject> vxList::GetAt(int32_t position) {
  const Guard guard = Hold();
  return MoveTo(NodeAt(position));
}

Ref<vxObject> vxList::GetById(int32_t id) {
  const Guard guard = Hold();
  return MoveTo(FirstWhere(HasId(id)));
}

Ref<vxObject> vxList::Find(vxComparer* comparer, vxObject* argument) {
  if (!comparer || !argument) return nullptr;
  const Guard guard = Hold();
  return MoveTo(FirstWhere([&](const vxListNode& node) { return comparer->Compare(*node.object, *argument) == 0; }));
}

int32_t vxList::IdAt(int32_t position) {
  const Guard guard = Hold();
  const Cursor node = NodeAt(position);
  return node ? (*node)->object->GetID() : 0;
}

int32_t vxList::IndexOfId(int32_t id) const {
  const Guard guard = Hold();
  const auto found = std::ranges::find_if(nodes_, HasId(id));
  return found == nodes_.end() ? 0 : static_cast<int32_t>(std::distance(nodes_.begin(), found)) + 1;
}

Ref<vxObject> vxList::Last() {
  const Guard guard = Hold();
  return GetAt(Count());
}

Ref<vxObject> vxList::Next() {
  const Guard guard = Hold();
  return MoveTo(After(cursor_));
}

Ref<vxObject> vxList::Prev() {
  const Guard guard = Hold();
  return MoveTo(Before(cursor_));
}

Ref<vxObject> vxList::Current() const {
  const Guard guard = Hold();
  return cursor_ ? (*cursor_)->object : nullptr;
}

Ref<vxObject> vxList::CurrentThenNext() {
  const Guard guard = Hold();
  Ref<vxObject> current = Current();
  cursor_ = After(cursor_);
  return current;
}

void vxList::SaveCursor() {
  const Guard guard = Hold();
  saved_cursor_ = cursor_;
}

void vxList::RestoreCursor() {
  const Guard guard = Hold();
  cursor_ = saved_cursor_;
}

vxList::Cursor vxList::GetCursor() const {
  const Guard guard = Hold();
  return cursor_;
}

void vxList::SetCursor(Cursor cursor) {
  const Guard guard = Hold();
  cursor_ = cursor;
}

void vxList::Sort(vxComparer* comparer, bool descending) {
  if (!comparer) return;
  const Guard guard = Hold();
  std::vector<Ref<vxObject>> objects;
  objects.reserve(nodes_.size());
  for (const vxListNode& node : nodes_) objects.push_back(node.object);
  std::ranges::stable_sort(objects, [&](const Ref<vxObject>& later, const Ref<vxObject>& earlier) {
    const int order = comparer->Compare(*earlier, *later);
    return descending ? order < 0 : order > 0;
  });
  auto next = objects.begin();
  for (vxListNode& node : nodes_) node.object = std::move(*next++);
}

Ref<vxListIterator> vxList::NewIterator(bool from_tail) {
  const Guard guard = Hold();
  return MakeRef<vxListIterator>(*this, NodeAt(from_tail ? Count() : 1));
}

Ref<vxObject> vxListIterator::Current() {
  ClearError();
  if (!node_) return Fail(kIteratorOutside);
  return (*node_)->object;
}

void vxListIterator::MoveTo(vxList::Cursor node) {
  ClearError();
  node_ = node;
  if (!node_) Fail(kIteratorMovedOutside);
}

}  // namespace pelorus
