#include "core/containers/chunked_memory.h"

#include <new>

#include "core/numeric.h"

namespace pelorus {
namespace {

constexpr Error kBadSize{ErrorCode::kInvalidArgument, "Memory must be a positive value. (> 0)"};
constexpr Error kChunkFull{ErrorCode::kCapacityExhausted, "Not enough memory left in chunk."};

}  // namespace

vxMemoryChunk::vxMemoryChunk(int32_t size) {
  if (size <= 0) {
    Fail(kBadSize);
    return;
  }
  try {
    block_.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    Fail(errors::kOutOfMemory);
  }
}

uint8_t* vxMemoryChunk::Alloc(int32_t count) {
  ClearError();
  if (count < 0 || count > GetSize() - used_) return Fail(kChunkFull);
  return block_.data() + std::exchange(used_, used_ + count);
}

vxChunkedMemory::vxChunkedMemory(int32_t chunk_size) : chunk_size_{chunk_size} { AddChunk(); }

bool vxChunkedMemory::AddChunk() {
  auto chunk = MakeRef<vxMemoryChunk>(chunk_size_);
  if (m_copy_err(chunk.get())) return false;
  chunks_.push_back(std::move(chunk));
  return true;
}

uint8_t* vxChunkedMemory::Alloc(int32_t count) {
  ClearError();
  if (count < 0 || count > chunk_size_ || count > kInt32Max - used_) return nullptr;
  const bool fits = !chunks_.empty() && count <= chunk_size_ - chunks_.back()->GetUsed();
  if (!fits && !AddChunk()) return nullptr;
  used_ += count;
  return chunks_.back()->Alloc(count);
}

uint8_t* vxChunkedMemory::GetAt(int32_t offset) {
  return offset >= 0 && offset < used_ ? chunks_[offset / chunk_size_]->GetAt(offset % chunk_size_) : nullptr;
}

void vxChunkedMemory::Close() {
  used_ = 0;
  if (chunks_.empty()) return;
  chunks_.resize(1);
  chunks_.front()->Close();
}

}  // namespace pelorus
