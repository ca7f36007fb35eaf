// Globally unique identifiers.
#pragma once

#include <array>
#include <cstdint>

#include "core/object.h"
#include "core/string.h"

namespace pelorus {

// Its text has 35 characters: 12345678-9abc-1def-0011223344556677.
class vxGuid final : public vxObject {
 public:
  // Data1 (32 bits), Data2 and Data3 (16 bits each), all little-endian, and the eight bytes of Data4.
  using Bytes = std::array<uint8_t, 16>;

  vxGuid() = default;
  vxGuid(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3) { Set(word0, word1, word2, word3); }
  explicit vxGuid(Ref<vxString> text) { Parse(std::move(text)); }

  // A new value from the clock.
  void Generate();
  // From the sixteen bytes as four little-endian words.
  void Set(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3);
  // A text of another length changes nothing. A character that is no hexadecimal digit counts as 0.
  void Parse(Ref<vxString> text);

  const Bytes& GetBytes() const { return bytes_; }
  // Null before there is a value, and after Close.
  Ref<vxString> GetText() const { return text_; }
  Ref<vxString> ToString() override { return text_; }
  void Close() override { text_ = nullptr; }

 private:
  Bytes bytes_{};
  Ref<vxString> text_;
};

}  // namespace pelorus
