/*
 * Stores records side by side in one zero-filled byte array whose size is fixed at construction;
 * At turns an index into an address, and count_ says how many slots are in use. Insert and
 * MoveTail leave room and range to the caller, whereas Remove, Set and Get check the index and
 * fail without changing a record.
 */
#include "shapes/store/record_chunk.h"

#include <algorithm>
#include <cstring>

namespace pelorus {

vxRecordChunk::vxRecordChunk(int32_t record_size, int32_t capacity)
    : record_size_{(static_cast<size_t>(record_size) + 3) / 4 * 4},
      capacity_{capacity},
      data_(record_size_ * static_cast<size_t>(capacity)) {}

void vxRecordChunk::Insert(int32_t index, const void* record) {
  ClearError();
  if (!record) return void(Fail(errors::kInvalidParameter));
  // The ranges overlap, so the copy runs from the last byte down; a forward copy would overwrite
  // records before they had moved.
  std::copy_backward(At(index), At(count_), At(count_ + 1));
  std::memcpy(At(index), record, record_size_);
  ++count_;
}

int32_t vxRecordChunk::Remove(int32_t index) {
  ClearError();
  if (index < 0 || index >= count_) {
    Fail(errors::kIndexOutOfBounds);
    // The unchanged count is at least 1 if the chunk holds records, so a bad index does not look
    // like an emptied chunk.
    return count_;
  }
  if (index == count_ - 1) std::memset(At(index), 0, record_size_);
  std::copy(At(index + 1), At(count_), At(index));
  return --count_;
}

void vxRecordChunk::Set(int32_t index, const void* record) {
  if (CheckAccess(index, record)) std::memcpy(At(index), record, record_size_);
}

void vxRecordChunk::Get(int32_t index, void* record) {
  if (CheckAccess(index, record)) std::memcpy(record, At(index), record_size_);
}

void vxRecordChunk::MoveTail(int32_t index, vxRecordChunk& target) {
  std::copy(At(index), At(count_), target.At(0));
  // Both counts come from the old count_, so this chunk's own count is cut last.
  target.SetCount(count_ - index);
  SetCount(index);
}

Ref<vxRecordChunk> vxRecordChunk::Clone() const {
  auto clone = MakeRef<vxRecordChunk>(static_cast<int32_t>(record_size_), capacity_);
  clone->data_ = data_;
  clone->count_ = count_;
  return clone;
}

bool vxRecordChunk::CheckAccess(int32_t index, const void* record) {
  ClearError();
  if (!record) return Fail(errors::kInvalidParameter);
  if (index < 0 || index >= count_) return Fail(errors::kIndexOutOfBounds);
  return true;
}

}  // namespace pelorus
