// The nodes of a record, as they lie in the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "shapes/shape_part.h"

namespace pelorus {

// An array of values at any alignment, in bytes that have been checked to hold it.
template <class Value>
class PackedArray {
 public:
  PackedArray() = default;
  explicit PackedArray(std::span<const uint8_t> bytes) : bytes_{bytes} {}

  size_t size() const { return bytes_.size() / sizeof(Value); }
  bool empty() const { return bytes_.empty(); }

  Value operator[](size_t index) const {
    Value value;
    std::memcpy(&value, &bytes_[index * sizeof(Value)], sizeof(Value));
    return value;
  }

  // Of an empty array, an empty one.
  PackedArray Slice(size_t first, size_t count) const {
    return empty() ? *this : PackedArray{bytes_.subspan(first * sizeof(Value), count * sizeof(Value))};
  }

  std::vector<Value> ToVector() const {
    std::vector<Value> values(size());
    if (!empty()) std::memcpy(values.data(), bytes_.data(), bytes_.size());
    return values;
  }

 private:
  std::span<const uint8_t> bytes_;
};

struct PackedNodes {
  PackedNodes Slice(size_t first, size_t count) const {
    return {points.Slice(first, count), z.Slice(first, count), m.Slice(first, count)};
  }

  // A part of all the nodes, or of those with the given indices.
  ShapePart ToPart(uint32_t first_id) const;
  ShapePart ToPart(uint32_t first_id, std::span<const uint32_t> chosen) const;

  PackedArray<ShapePoint> points;
  PackedArray<double> z, m;  // Empty where the record has none.
};

}  // namespace pelorus
