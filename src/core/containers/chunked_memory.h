// Memory that is handed out front to back and given back all at once. Addresses stay valid until Close.
#pragma once

#include <cstdint>
#include <vector>

#include "core/object.h"

namespace pelorus {

// One block.
class vxMemoryChunk final : public vxObject {
 public:
  explicit vxMemoryChunk(int32_t size);

  // The next `count` bytes; null, with an error, when they do not fit.
  uint8_t* Alloc(int32_t count);
  // Null unless the byte has been handed out.
  uint8_t* GetAt(int32_t offset) { return offset >= 0 && offset < used_ ? &block_[offset] : nullptr; }
  int32_t GetUsed() const { return used_; }
  int32_t GetSize() const { return static_cast<int32_t>(block_.size()); }
  void Close() override { used_ = 0; }

 private:
  std::vector<uint8_t> block_;
  int32_t used_ = 0;
};

// As many equal blocks as are needed.
class vxChunkedMemory final : public vxObject {
 public:
  explicit vxChunkedMemory(int32_t chunk_size);

  // The next `count` bytes, from a new chunk if the last has no room for them; null when no chunk could hold them.
  uint8_t* Alloc(int32_t count);
  // Offsets run through whole chunks: record i lies at i times its size only if that size divides the chunk's.
  uint8_t* GetAt(int32_t offset);
  int32_t GetUsed() const { return used_; }
  // Keeps one chunk for the next use.
  void Close() override;

 private:
  bool AddChunk();

  const int32_t chunk_size_;
  int32_t used_ = 0;
  std::vector<Ref<vxMemoryChunk>> chunks_;
};

}  // namespace pelorus
