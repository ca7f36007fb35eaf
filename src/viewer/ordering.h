// Positions in the drawing order of layers, and of a layer's objects. They count from 1, at the bottom.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/ref.h"

namespace pelorus {

// Null outside the list.
template <class T>
Ref<T> ItemAt(const std::vector<Ref<T>>& list, int32_t position) {
  return position >= 1 && position <= std::ssize(list) ? list[static_cast<size_t>(position - 1)] : nullptr;
}

// 0 if that very item is not there.
template <class T>
int32_t PositionOf(const std::vector<Ref<T>>& list, const T* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  return found == list.end() ? 0 : static_cast<int32_t>(found - list.begin()) + 1;
}

// 0 counts as 1. A negative position, or one beyond the end, appends.
template <class T>
void InsertAt(std::vector<Ref<T>>& list, Ref<T> item, int32_t position) {
  const bool append = position < 0 || position > std::ssize(list);
  list.insert(append ? list.end() : list.begin() + std::max(position - 1, 0), std::move(item));
}

// Null if it is not there.
template <class T>
Ref<T> TakeOut(std::vector<Ref<T>>& list, const T* item) {
  const auto found = std::find(list.begin(), list.end(), item);
  if (found == list.end()) return nullptr;
  Ref<T> taken = std::move(*found);
  list.erase(found);
  return taken;
}

}  // namespace pelorus
