#include "core/containers/array.h"

#include <algorithm>
#include <exception>

namespace pelorus {
namespace {

constexpr Error kBadIndex{ErrorCode::kInvalidArgument, "Index out of bounds"};
constexpr Error kNullElement{ErrorCode::kInvalidArgument, "Valid reference expected"};
constexpr Error kNullSought{ErrorCode::kInvalidArgument, "Expected valid reference; got null"};

}  // namespace

bool vxArray::CheckIndex(int32_t index) {
  ClearError();
  if (index < 0 || index >= std::ssize(slots_)) return Fail(kBadIndex);
  return true;
}

void vxArray::Add(Ref<vxObject> object) {
  ClearError();
  const Guard guard{lock_};
  if (object || allow_null_) {
    slots_.push_back(std::move(object));
  } else {
    Fail(kNullElement);
  }
}

void vxArray::Insert(Ref<vxObject> object, int32_t index) {
  const Guard guard{lock_};
  if (index == std::ssize(slots_)) {
    Add(std::move(object));
  } else if (CheckIndex(index) && (object || allow_null_)) {
    slots_.insert(slots_.begin() + index, std::move(object));
  }
}

Ref<vxObject> vxArray::Get(int32_t index) {
  const Guard guard{lock_};
  return CheckIndex(index) ? slots_[index] : nullptr;
}

void vxArray::Set(Ref<vxObject> object, int32_t index) {
  const Guard guard{lock_};
  if (CheckIndex(index)) std::swap(slots_[index], object);
}

int32_t vxArray::GetCount() {
  const Guard guard{lock_};
  ClearError();
  return static_cast<int32_t>(slots_.size());
}

int32_t vxArray::IndexOf(const vxObject* object) {
  ClearError();
  if (!object) {
    Fail(kNullSought);
    return -1;
  }
  const Guard guard{lock_};
  const auto found = std::ranges::find(slots_, object, &Ref<vxObject>::get);
  return found == slots_.end() ? -1 : static_cast<int32_t>(found - slots_.begin());
}

void vxArray::RemoveAt(int32_t index) {
  Ref<vxObject> removed;  // Its Close must find the array in order.
  const Guard guard{lock_};
  if (!CheckIndex(index)) return;
  removed = std::move(slots_[index]);
  slots_.erase(slots_.begin() + index);
}

void vxArray::Remove(const vxObject* object) {
  const Guard guard{lock_};
  if (const int32_t index = IndexOf(object); index >= 0) RemoveAt(index);
}

void vxArray::RemoveAll() {
  ClearError();
  std::vector<Ref<vxObject>> removed;
  const Guard guard{lock_};
  removed.swap(slots_);
}

void vxArray::CloseAll() {
  ClearError();
  const Guard guard{lock_};
  // Over a copy, because an element's Close may take it out of the array.
  for (const Ref<vxObject>& object : std::vector{slots_}) {
    if (object) object->Close();
  }
}

void vxArray::Reserve(int32_t capacity) {
  ClearError();
  const Guard guard{lock_};
  try {
    slots_.reserve(static_cast<size_t>(std::max(capacity, 0)));
  } catch (const std::exception&) {
    Fail(errors::kOutOfMemory);
  }
}

}  // namespace pelorus
