#include "chunks/inflate_stream.h"

#include <algorithm>
#include <new>

#include "chunks/chunk.h"

namespace pelorus {

bool vxInflateStream::Init(int32_t size, Checksum checksum) {
  result_ = Z_STREAM_END;
  if (size < 0) return Fail(errors::kUnknownFormat);
  const auto length = static_cast<size_t>(size);
  try {
    input_.resize(std::max(input_.size(), length));
  } catch (const std::bad_alloc&) {
    return Fail(errors::kOutOfMemory);
  }
  vxChunk chunk;
  chunk.ReadExact(file_, std::span{input_}.first(length));
  if (m_copy_err(&chunk)) return false;

  stream_.next_in = input_.data();
  stream_.avail_in = static_cast<uInt>(length);
  if ((stream_.state ? inflateReset(&stream_) : inflateInit(&stream_)) != Z_OK) return Fail(errors::kOutOfMemory);
  // A reset keeps the choice of the stream before, so each stream makes its own.
  inflateValidate(&stream_, checksum == Checksum::kVerify ? 1 : 0);
  result_ = Z_OK;
  return true;
}

size_t vxInflateStream::Inflate(std::span<uint8_t> output) {
  if (result_ != Z_OK || output.empty()) return 0;
  stream_.next_out = output.data();
  stream_.avail_out = static_cast<uInt>(output.size());
  result_ = inflate(&stream_, Z_SYNC_FLUSH);
  return output.size() - stream_.avail_out;
}

void vxInflateStream::End() {
  if (stream_.state) inflateEnd(&stream_);
  stream_ = {};
  result_ = Z_STREAM_END;
  input_ = std::vector<uint8_t>{};
}

}  // namespace pelorus
