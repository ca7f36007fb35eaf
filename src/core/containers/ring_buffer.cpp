#include "core/containers/ring_buffer.h"

#include <algorithm>

#include "core/ascii.h"
#include "core/byte_reader.h"

namespace pelorus {

int32_t vxRingBuffer::Write(std::span<const uint8_t> bytes) {
  bytes = bytes.first(std::min(bytes.size(), storage_.size() - count_));
  const size_t back = Place(count_);
  const size_t before_wrap = std::min(bytes.size(), storage_.size() - back);
  std::ranges::copy(bytes.first(before_wrap), storage_.data() + back);
  std::ranges::copy(bytes.subspan(before_wrap), storage_.data());
  count_ += bytes.size();
  return static_cast<int32_t>(bytes.size());
}

int32_t vxRingBuffer::Write(const vxString* text) { return text ? Write(AsBytes(text->View())) : 0; }

int32_t vxRingBuffer::Read(std::span<uint8_t> buffer) {
  const size_t count = std::min(buffer.size(), count_);
  const size_t before_wrap = std::min(count, storage_.size() - front_);
  std::copy_n(storage_.data() + front_, before_wrap, buffer.data());
  std::copy_n(storage_.data(), count - before_wrap, buffer.data() + before_wrap);
  Skip(static_cast<int32_t>(count));
  return static_cast<int32_t>(count);
}

int32_t vxRingBuffer::Peek(int32_t offset) const {
  return offset >= 0 && offset < Count() ? static_cast<int8_t>(CharAt(static_cast<size_t>(offset))) : -1;
}

void vxRingBuffer::Skip(int32_t count) {
  const auto skipped = static_cast<size_t>(std::clamp(count, 0, Count()));
  front_ = Place(skipped);
  count_ -= skipped;
}

int32_t vxRingBuffer::Find(std::span<const uint8_t> bytes) const { return FindText(AsText(bytes)); }

int32_t vxRingBuffer::FindText(std::string_view text) const {
  for (size_t start = 0; !text.empty() && start + text.size() <= count_; ++start) {
    size_t matched = 0;
    while (matched < text.size() && CharAt(start + matched) == text[matched]) ++matched;
    if (matched == text.size()) return static_cast<int32_t>(start);
  }
  return -1;
}

int32_t vxRingBuffer::FindWhitespace() const {
  for (size_t offset = 0; offset < count_; ++offset) {
    if (CharIsSpace(CharAt(offset))) return static_cast<int32_t>(offset);
  }
  return -1;
}

int32_t vxRingBuffer::SkipPast(std::string_view text) {
  const int32_t start = FindText(text);
  if (start < 0) return -1;
  const int32_t end = start + static_cast<int32_t>(text.size());
  Skip(end);
  return end;
}

int32_t vxRingBuffer::SkipWhitespace() {
  const int32_t before = Count();
  while (count_ > 0 && CharIsSpace(CharAt(0))) Skip(1);
  return before - Count();
}

}  // namespace pelorus
