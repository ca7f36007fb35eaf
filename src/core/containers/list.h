// The general list of objects, counted from 1, and its relatives.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <optional>

#include "core/object.h"

namespace pelorus {

// An order among objects, for vxList::Sort and vxList::Find.
class vxComparer {
 public:
  // Negative, 0 or positive as `a` comes before, with or after `b`.
  virtual int Compare(vxObject& a, vxObject& b) = 0;

 protected:
  ~vxComparer() = default;
};

struct vxListNode {
  Ref<vxObject> object;
  int32_t key = 0;  // Set by sorted insertion.
};

class vxListIterator;

// A list of object references with one cursor, which all its users share, and a lock that is used once it has been
// asked for. Elements are recognised by their ID. No method sets an error: what is not there is null, 0 or false.
class vxList : public vxObject {
 public:
  using Nodes = std::list<vxListNode>;
  // A node, or none.
  using Cursor = std::optional<Nodes::iterator>;

  void SetThreadSafe(bool thread_safe) { thread_safe_ = thread_safe; }
  // Make several calls one step. Lock also makes the list thread-safe.
  void Lock();
  void Unlock() { lock_.Leave(); }

  // The cursor moves to the new element; a null one is ignored. A sorted element goes behind those whose key is not
  // greater. Any other goes before the one at `position`: 0 is like 1, and a position outside the list appends.
  void Insert(Ref<vxObject> object, int32_t position_or_key, bool sorted = false);
  void Add(Ref<vxObject> object) { Insert(std::move(object), -1); }

  // After a removal the cursor is on the first element; after a miss it is on none.
  bool RemoveById(int32_t id);
  bool Remove(const vxObject* object) { return object && RemoveById(object->GetID()); }
  Ref<vxObject> RemoveFirst();
  Ref<vxObject> RemoveLast();
  void RemoveAll();
  void Close() override { RemoveAll(); }
  // Closes every element, and keeps it.
  void CloseAll();

  int32_t Count() const;
  // These move the cursor to what they find.
  Ref<vxObject> GetAt(int32_t position);
  Ref<vxObject> GetById(int32_t id);
  bool Contains(const vxObject* object) { return object && ContainsId(object->GetID()); }
  bool ContainsId(int32_t id) { return GetById(id) != nullptr; }
  // The first element that compares equal to `argument`.
  Ref<vxObject> Find(vxComparer* comparer, vxObject* argument);
  bool Exists(vxComparer* comparer, vxObject* argument) { return Find(comparer, argument) != nullptr; }
  // These leave it alone, and give 0 for none.
  int32_t IdAt(int32_t position);
  int32_t IndexOfId(int32_t id) const;

  Ref<vxObject> First() { return GetAt(1); }
  Ref<vxObject> Last();
  Ref<vxObject> Next();
  Ref<vxObject> Prev();
  Ref<vxObject> Current() const;
  Ref<vxObject> CurrentThenNext();
  void ResetCursor() { First(); }
  void SaveCursor();
  void RestoreCursor();
  Cursor GetCursor() const;
  void SetCursor(Cursor cursor);

  // Stable. The elements move; keys and cursors keep their places.
  void Sort(vxComparer* comparer, bool descending = false);

  Ref<vxListIterator> NewIterator(bool from_tail = false);

 private:
  friend class vxListIterator;

  Guard Hold() const { return thread_safe_ ? Guard{lock_} : Guard{}; }
  Cursor NodeAt(int32_t position);
  Cursor After(Cursor node);
  Cursor Before(Cursor node);
  template <class Predicate>
  Cursor FirstWhere(Predicate predicate);
  Ref<vxObject> MoveTo(Cursor node);
  Ref<vxObject> Unlink(Cursor node);

  mutable vxCriticalSection lock_;
  std::atomic<bool> thread_safe_{false};
  Nodes nodes_;
  Cursor cursor_;
  Cursor saved_cursor_;
  // Where NodeAt last was, so that a loop over positions is linear. Position 0 means nowhere.
  Nodes::iterator visited_;
  int32_t visited_position_ = 0;
};

// The same list, counted from 0.
class vxIndexedList : public vxList {
 public:
  // An index outside the list appends.
  void InsertAt(Ref<vxObject> object, int32_t index) { Insert(std::move(object), PositionOf(index)); }
  void InsertSorted(Ref<vxObject> object, int32_t key, bool sorted = true) { Insert(std::move(object), key, sorted); }
  Ref<vxObject> GetAt(int32_t index) { return vxList::GetAt(PositionOf(index)); }
  int32_t IdAt(int32_t index) { return vxList::IdAt(PositionOf(index)); }
  // -1 for none.
  int32_t IndexOfId(int32_t id) const { return vxList::IndexOfId(id) - 1; }

 private:
  static int32_t PositionOf(int32_t index) { return index < 0 || index == INT32_MAX ? -1 : index + 1; }
};

// Walks a list without moving its cursor, until a move fails. It takes no lock and holds no reference: it is valid
// while the list lives and the element it stands on stays there.
class vxListIterator final : public vxObject {
 public:
  vxListIterator(vxList& list, vxList::Cursor start) : list_{list}, node_{start} {}

  Ref<vxObject> Current();
  void MoveNext() { MoveTo(list_.After(node_)); }
  void MovePrevious() { MoveTo(list_.Before(node_)); }

 private:
  void MoveTo(vxList::Cursor node);

  vxList& list_;
  vxList::Cursor node_;
};

}  // namespace pelorus
