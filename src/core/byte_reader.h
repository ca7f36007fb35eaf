// The one checked cursor through which bytes from outside are read.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "core/ascii.h"

namespace pelorus {

static_assert(std::endian::native == std::endian::little, "values are copied from files as they lie");

inline std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

constexpr uint32_t ReverseBytes(uint32_t value) {
  return value << 24 | (value & 0xFF00) << 8 | (value >> 8 & 0xFF00) | value >> 24;
}

// Reads packed fields in order, at any alignment. A read beyond the end gives zero or nothing and marks the reader as
// overrun, so a parser may read a whole record and ask once.
class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : rest_{bytes} {}

  size_t Remaining() const { return rest_.size(); }
  bool Overrun() const { return overrun_; }

  // Whether `count` items of `item_size` bytes are left. Ask before allocating for a count that was read.
  bool Holds(int64_t count, size_t item_size = 1) const {
    return count >= 0 && static_cast<uint64_t>(count) <= rest_.size() / item_size;
  }

  uint8_t U8() { return Take<uint8_t>(); }
  int16_t I16Le() { return Take<int16_t>(); }
  uint16_t U16Le() { return Take<uint16_t>(); }
  int32_t I32Le() { return Take<int32_t>(); }
  uint32_t U32Le() { return Take<uint32_t>(); }
  int32_t I32Be() { return static_cast<int32_t>(ReverseBytes(U32Le())); }
  float F32Le() { return Take<float>(); }
  double F64Le() { return Take<double>(); }

  std::span<const uint8_t> Bytes(size_t count) {
    if (count > rest_.size()) [[unlikely]] {
      overrun_ = true;
      rest_ = {};
      return {};
    }
    const auto bytes = rest_.first(count);
    rest_ = rest_.subspan(count);
    return bytes;
  }

  void Skip(size_t count) { Bytes(count); }

  // A text field of `width` bytes, up to its first NUL if it has one.
  std::string_view Text(size_t width) { return UpToNul(AsText(Bytes(width))); }

 private:
  template <class T>
  T Take() {
    T value{};
    if (const auto bytes = Bytes(sizeof value); !bytes.empty()) std::memcpy(&value, bytes.data(), sizeof value);
    return value;
  }

  std::span<const uint8_t> rest_;
  bool overrun_ = false;
};

}  // namespace pelorus
