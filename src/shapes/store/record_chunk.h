// One link of a chunked store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/object.h"

namespace pelorus {

// An array of records of one size, with room for a fixed number of them.
class vxRecordChunk final : public vxObject {
 public:
  // The size is rounded up to a multiple of 4, and that many bytes are copied for each record.
  vxRecordChunk(int32_t record_size, int32_t capacity);

  int32_t GetCount() const { return count_; }
  void SetCount(int32_t count) { count_ = count; }
  int32_t GetCapacity() const { return capacity_; }
  int32_t GetFreeCount() const { return capacity_ - count_; }

  // The chunk must have room, and the index must lie between 0 and the count.
  void Insert(int32_t index, const void* record);
  // Returns the new count.
  int32_t Remove(int32_t index);
  void Set(int32_t index, const void* record);
  void Get(int32_t index, void* record);

  // Moves the records from `index` on into an empty chunk that has room for them.
  void MoveTail(int32_t index, vxRecordChunk& target);

  Ref<vxRecordChunk> Clone() const;

 private:
  bool CheckAccess(int32_t index, const void* record);
  std::byte* At(int32_t index) { return data_.data() + static_cast<size_t>(index) * record_size_; }

  const size_t record_size_;
  const int32_t capacity_;
  int32_t count_ = 0;
  std::vector<std::byte> data_;
};

}  // namespace pelorus
