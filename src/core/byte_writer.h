// The counterpart of ByteReader: packs fields into a record.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/byte_reader.h"

namespace pelorus {

class ByteWriter {
 public:
  void Reserve(size_t size) { bytes_.reserve(size); }

  void I32Le(int32_t value) { Put(value); }
  void I32Be(int32_t value) { Put(ReverseBytes(static_cast<uint32_t>(value))); }
  void F64Le(double value) { Put(value); }
  void Zeros(size_t count) { bytes_.resize(bytes_.size() + count); }

  std::span<const uint8_t> Bytes() const { return bytes_; }

 private:
  template <class T>
  void Put(T value) {
    Zeros(sizeof value);
    std::memcpy(&bytes_[bytes_.size() - sizeof value], &value, sizeof value);
  }

  std::vector<uint8_t> bytes_;
};

}  // namespace pelorus
