#include "core/containers/byte_buffer.h"

#include "core/byte_reader.h"
#include "core/number_text.h"

namespace pelorus {

vxByteBuffer& vxByteBuffer::AppendByte(uint8_t byte) {
  bytes_ += static_cast<char>(byte);
  return *this;
}

void vxByteBuffer::AppendBytes(std::span<const uint8_t> bytes) { bytes_ += AsText(bytes); }

void vxByteBuffer::AppendText(const char* text) {
  if (text) bytes_ += text;
}

void vxByteBuffer::AppendString(const vxString* string) {
  if (string) bytes_ += string->View();
}

int32_t vxByteBuffer::AppendStringRange(const vxString* string, int32_t start, int32_t end) {
  end = std::min(end, string ? string->Length() : 0);
  if (start < 0 || start >= end) return start;
  bytes_ += string->View().substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  return end;
}

void vxByteBuffer::AppendObject(vxObject* object) {
  if (object) AppendString(object->ToString().get());
}

void vxByteBuffer::AppendDouble(double value, int decimals) { bytes_ += FormatFixed(value, decimals); }

void vxByteBuffer::AppendInteger(int32_t value, int base, int width) { bytes_ += FormatInteger(value, width, base); }

int32_t vxByteBuffer::Reserve(int32_t capacity) {
  if (capacity > 0) bytes_.reserve(static_cast<size_t>(capacity));
  return capacity;
}

void vxByteBuffer::Close() {
  bytes_.clear();
  ResetRead();
}

int32_t vxByteBuffer::Read(std::span<uint8_t> buffer) {
  const size_t count = std::min(buffer.size(), bytes_.size() - read_position_);
  std::ranges::copy(AsBytes(bytes_).subspan(read_position_, count), buffer.begin());
  read_position_ += count;
  return static_cast<int32_t>(count);
}

Ref<vxString> vxByteBuffer::FormatError(const vxError* object) {
  if (!object || !object->Failed()) return nullptr;
  return vxString::FromBytes('[' + FormatInteger(object->ErrNum()) + "] " + object->ErrDesc());
}

}  // namespace pelorus
