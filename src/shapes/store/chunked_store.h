// A sequence of records in which inserting and deleting move only a few of them.
#pragma once

#include <cstdint>
#include <list>

#include "core/object.h"
#include "shapes/store/record_chunk.h"

namespace pelorus {

// Records of one size, counted from 0, in a list of chunks of which none is empty. The store remembers the chunk that
// it used last, so work near that place, or near either end, takes constant time. It has no lock.
class vxChunkedStore final : public vxObject {
 public:
  // The capacities are those of the first chunk, of the second, and of all later ones.
  vxChunkedStore(int32_t record_size, int32_t first_capacity, int32_t second_capacity, int32_t later_capacity)
      : record_size_{record_size},
        first_capacity_{first_capacity},
        second_capacity_{second_capacity},
        later_capacity_{later_capacity} {}

  int32_t GetCount() const { return count_; }

  // A record's buffer has the record size, rounded up to a multiple of 4. Index -1 appends.
  void Insert(int32_t index, const void* record);
  void Delete(int32_t index);
  void SetRecord(int32_t index, const void* record);
  void GetRecord(int32_t index, void* record);

  Ref<vxChunkedStore> Clone() const;
  void Clear();
  void Close() override { Clear(); }

 private:
  using Chunks = std::list<Ref<vxRecordChunk>>;

  bool CheckAccess(int32_t index, const void* record, int32_t end);
  // Makes the chunk that holds the record the current one.
  vxRecordChunk& Seek(int32_t index);
  void Rewind();
  // Splits the current chunk, which is full, and moves to the half that is to take a new record at `index`.
  void Split(int32_t index);

  const int32_t record_size_;
  const int32_t first_capacity_, second_capacity_, later_capacity_;
  int32_t count_ = 0;
  Chunks chunks_;
  Chunks::iterator current_ = chunks_.begin();  // May be the end.
  int32_t current_start_ = 0;                   // The number of records before the current chunk.
};

}  // namespace pelorus
