// A builder of texts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "core/object.h"
#include "core/string.h"

namespace pelorus {

// Growing bytes with a read position. A null argument appends nothing. It has no lock, and sets no error.
class vxByteBuffer final : public vxObject {
 public:
  explicit vxByteBuffer(int32_t capacity = 16) { Reserve(capacity); }

  vxByteBuffer& AppendByte(uint8_t byte);
  void AppendBytes(std::span<const uint8_t> bytes);
  void AppendText(const char* text);
  void AppendString(const vxString* string);
  void AppendStringPrefix(const vxString* string, int32_t count) { AppendStringRange(string, 0, count); }
  // The characters from `start` up to `end`, as far as the string goes. Returns the index behind the last one taken.
  int32_t AppendStringRange(const vxString* string, int32_t start, int32_t end);
  void AppendObject(vxObject* object);
  void AppendDouble(double value, int decimals);
  // Base 2 to 36, with zeros before the digits up to `width`.
  void AppendInteger(int32_t value, int base, int width);
  void AppendIntegerBase(int32_t value, int base) { AppendInteger(value, base, -1); }
  void AppendDecimal(int32_t value) { AppendIntegerBase(value, 10); }

  // Makes room for `capacity` bytes in all, and returns that number.
  int32_t Reserve(int32_t capacity);
  void Reverse() { std::ranges::reverse(bytes_); }
  void Clear() { Close(); }
  void Close() override;

  int32_t GetLength() const { return static_cast<int32_t>(bytes_.size()); }
  Ref<vxString> ToString() override { return vxString::FromBytes(bytes_); }
  Ref<vxString> GetString() { return ToString(); }

  // Copies from the read position on, and returns the number of bytes.
  int32_t Read(std::span<uint8_t> buffer);
  void ResetRead() { read_position_ = 0; }

  // An object's error as "[10003] Invalid parameter!"; null when it has none.
  static Ref<vxString> FormatError(const vxError* object);

 private:
  std::string bytes_;
  size_t read_position_ = 0;
};

}  // namespace pelorus
