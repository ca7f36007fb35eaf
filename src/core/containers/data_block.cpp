#include "core/containers/data_block.h"

#include "core/byte_reader.h"

namespace pelorus {

std::span<const uint8_t> vxDataBlock::Bytes() const { return source_ ? AsBytes(source_->View()) : std::span{own_}; }

void vxDataBlock::SetByteAt(int32_t index, uint8_t value) {
  if (Has(index)) GetData()[index] = value;
}

Ref<vxString> vxDataBlock::ToString() {
  if (source_) return source_;
  if (!text_) text_ = vxString::FromBytes(AsText(own_));
  return text_;
}

}  // namespace pelorus
