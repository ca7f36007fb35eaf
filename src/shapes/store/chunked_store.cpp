/*
 * Keeps records in a list of fixed-capacity chunks, so an insertion or deletion shifts bytes in
 * one chunk, or at most splits a full one. Access by index goes through Seek, which moves current_
 * and current_start_ as a pair, and then uses index - current_start_; reading therefore changes
 * state too. Rewind must follow when the list gets its first chunk or is emptied, since current_
 * does not point at the first chunk by itself.
 */
#include "shapes/store/chunked_store.h"

#include <algorithm>
#include <cstdlib>

namespace pelorus {

void vxChunkedStore::Insert(int32_t index, const void* record) {
  if (index == -1) index = count_;
  if (!CheckAccess(index, record, count_ + 1)) return;

  // Seeking the record before the place lets an insertion at a chunk boundary fill the earlier
  // chunk, and keeps an append within Seek's range, which ends at count_ - 1.
  if (chunks_.empty()) {
    chunks_.push_back(MakeRef<vxRecordChunk>(record_size_, first_capacity_));
    Rewind();
  } else if (Seek(std::max(index - 1, 0)).GetFreeCount() == 0) {
    Split(index);
  }
  (*current_)->Insert(index - current_start_, record);
  ++count_;
}

void vxChunkedStore::Split(int32_t index) {
  vxRecordChunk& full = **current_;
  const int32_t place = index - current_start_;
  // A store that grows at a chunk's end leaves full chunks behind it, not half-empty ones.
  const bool at_end = place == full.GetCount();
  // With 8 records and place 8, all 8 stay and the new chunk starts empty; with place 3 or 5, 4
  // stay, 4 move, and the new chunk has room for at least 5.
  const int32_t kept = at_end ? place : full.GetCount() / 2;
  const int32_t usual_capacity = chunks_.size() == 1 ? second_capacity_ : later_capacity_;
  const int32_t capacity = std::max(usual_capacity, full.GetCount() - kept + 1);

  const auto added = chunks_.insert(std::next(current_), MakeRef<vxRecordChunk>(record_size_, capacity));
  full.MoveTail(kept, **added);
  if (at_end || place > kept) {
    current_ = added;
    current_start_ += kept;
  }
}

void vxChunkedStore::Delete(int32_t index) {
  ClearError();
  if (index < 0 || index >= count_) return void(Fail(errors::kIndexOutOfBounds));
  vxRecordChunk& chunk = Seek(index);
  // The erased chunk held no more records, so current_start_ is also right for the chunk after it,
  // or for the end.
  if (chunk.Remove(index - current_start_) == 0) current_ = chunks_.erase(current_);
  --count_;
}

void vxChunkedStore::SetRecord(int32_t index, const void* record) {
  if (!CheckAccess(index, record, count_)) return;
  vxRecordChunk& chunk = Seek(index);
  chunk.Set(index - current_start_, record);
}

void vxChunkedStore::GetRecord(int32_t index, void* record) {
  if (!CheckAccess(index, record, count_)) return;
  vxRecordChunk& chunk = Seek(index);
  chunk.Get(index - current_start_, record);
}

Ref<vxChunkedStore> vxChunkedStore::Clone() const {
  auto clone = MakeRef<vxChunkedStore>(record_size_, first_capacity_, second_capacity_, later_capacity_);
  for (const Ref<vxRecordChunk>& chunk : chunks_) clone->chunks_.push_back(chunk->Clone());
  clone->count_ = count_;
  clone->Rewind();
  return clone;
}

void vxChunkedStore::Clear() {
  ClearError();
  chunks_.clear();
  count_ = 0;
  Rewind();
}

bool vxChunkedStore::CheckAccess(int32_t index, const void* record, int32_t end) {
  ClearError();
  if (!record) return Fail(errors::kInvalidParameter);
  if (index < 0 || index >= end) return Fail(errors::kIndexOutOfBounds);
  return true;
}

// Needs 0 <= index < count_. It starts from the nearest of the current chunk, the front and the
// end: with 100 records, current_start_ 10 and index 95, the distances are 85, 95 and 5, so it
// walks back from the end. The backward loop must come first, as it steps off the end before the
// forward loop dereferences current_.
vxRecordChunk& vxChunkedStore::Seek(int32_t index) {
  const int32_t distance = std::abs(index - current_start_);
  if (index < distance) {
    Rewind();
  } else if (count_ - index < distance) {
    current_ = chunks_.end();
    current_start_ = count_;
  }
  while (index < current_start_) current_start_ -= (*--current_)->GetCount();
  while (index >= current_start_ + (*current_)->GetCount()) current_start_ += (*current_++)->GetCount();
  return **current_;
}

void vxChunkedStore::Rewind() {
  current_ = chunks_.begin();
  current_start_ = 0;
}

}  // namespace pelorus
