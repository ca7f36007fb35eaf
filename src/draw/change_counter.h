// How pens and brushes let their holders know that they have changed.
#pragma once

#include <atomic>
#include <cstdint>

namespace pelorus {

class ChangeCounter {
 public:
  uint32_t Count() const { return count_; }

  // The value comes first, so that whoever has seen the new count also draws with the new value.
  template <class T>
  void Store(std::atomic<T>& field, T value) {
    field = value;
    ++count_;
  }

 private:
  std::atomic<uint32_t> count_{0};
};

}  // namespace pelorus
