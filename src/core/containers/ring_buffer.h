// A queue of bytes with a fixed capacity.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/object.h"
#include "core/string.h"

namespace pelorus {

// Offsets count from the oldest byte. It has no lock and sets no error: it stores or gives less.
class vxRingBuffer final : public vxObject {
 public:
  explicit vxRingBuffer(int32_t capacity) : storage_(capacity > 0 ? static_cast<size_t>(capacity) : 0) {}

  int32_t Count() const { return static_cast<int32_t>(count_); }
  int32_t Free() const { return static_cast<int32_t>(storage_.size() - count_); }
  void Close() override { front_ = count_ = 0; }

  // Each returns the number of bytes that it moved.
  int32_t Write(std::span<const uint8_t> bytes);
  int32_t Write(const vxString* text);
  int32_t Read(std::span<uint8_t> buffer);

  // The byte as a signed value; -1 beyond the last, just as for 0xFF.
  int32_t Peek(int32_t offset = 0) const;
  void Skip(int32_t count);

  // The offset of the first match, or -1.
  int32_t Find(std::span<const uint8_t> bytes) const;
  int32_t FindText(std::string_view text) const;
  int32_t FindWhitespace() const;

  // Each returns the number of bytes that it dropped; SkipPast gives -1 when the text is not there.
  int32_t SkipPast(std::string_view text);
  int32_t SkipWhitespace();

 private:
  // Where the byte at `offset`, which is at most the capacity, lies in the storage.
  size_t Place(size_t offset) const {
    return front_ + offset - (front_ + offset >= storage_.size() ? storage_.size() : 0);
  }
  char CharAt(size_t offset) const { return static_cast<char>(storage_[Place(offset)]); }

  std::vector<uint8_t> storage_;
  size_t front_ = 0;
  size_t count_ = 0;
};

}  // namespace pelorus
