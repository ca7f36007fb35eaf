// The payload of every transfer of bytes.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/object.h"
#include "core/string.h"

namespace pelorus {

// A block of bytes whose size is fixed: its own, or the text of a string. It has no lock, and sets no error.
class vxDataBlock final : public vxObject {
 public:
  // Copies the bytes.
  explicit vxDataBlock(std::span<const uint8_t> bytes) : own_(bytes.begin(), bytes.end()) {}
  // Takes them over without a copy.
  explicit vxDataBlock(std::vector<uint8_t>&& bytes) : own_{std::move(bytes)} {}
  // Zeros, to be filled through GetData.
  explicit vxDataBlock(int32_t size) : own_(size > 0 ? static_cast<size_t>(size) : 0) {}
  // Views the string's text, which is not to be changed through the block.
  explicit vxDataBlock(Ref<vxString> source) : source_{std::move(source)} {}

  std::span<const uint8_t> Bytes() const;
  // Null for an empty block.
  uint8_t* GetData() { return GetSize() == 0 ? nullptr : const_cast<uint8_t*>(Bytes().data()); }
  int32_t GetSize() const { return static_cast<int32_t>(Bytes().size()); }

  // Outside the block, the first gives 0 and the second does nothing.
  uint8_t ByteAt(int32_t index) const { return Has(index) ? Bytes()[index] : 0; }
  void SetByteAt(int32_t index, uint8_t value);

  // The bytes as they stood at the first call.
  Ref<vxString> ToString() override;

 private:
  bool Has(int32_t index) const { return index >= 0 && index < GetSize(); }

  std::vector<uint8_t> own_;
  Ref<vxString> source_;
  Ref<vxString> text_;
};

}  // namespace pelorus
