// What a .shx says of the records of its .shp.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/files/file.h"

namespace pelorus {

// Editors leave records behind in the .shp that only the .shx knows to be gone. One that grows a record writes it
// anew at the end and points the .shx there, so the entries are no longer in file order and the old copy still looks
// like a record; one that shortens a record in place leaves the rest of the old one behind it.
class RecordIndex {
 public:
  // The content length, in bytes, that the record header at an offset of the .shp states; nothing when there is none.
  using LengthAt = std::function<std::optional<int64_t>(int64_t offset)>;

  // `length` is the .shx's length as its header states it; `shp_length` the .shp's.
  RecordIndex(vxFile& index, int64_t length, int64_t shp_length, const LengthAt& length_at);

  // The .shx is whole, and each entry points at a record header of the .shp that states the entry's length, in any
  // order, with no two records overlapping and the furthest ending where the .shp ends.
  bool IsConsistent() const { return kind_ != Kind::kUnusable; }
  // Consistent, and some stretch of the .shp is no record of it: walking the .shp would find what is gone.
  bool Skips() const { return kind_ == Kind::kSkipping; }

  // Where Skips: the first indexed record that starts at or after `offset`.
  std::optional<int64_t> NextRecordFrom(int64_t offset) const;
  bool Indexes(int64_t offset) const;
  // The offset of the next record, if an indexed record ends at `offset` and none begins there.
  std::optional<int64_t> EndOfGapAt(int64_t offset) const;

 private:
  enum class Kind { kUnusable, kTiling, kSkipping };
  struct Stretch {
    int64_t start, end;
  };

  Kind Check(int64_t length, int64_t shp_length, const LengthAt& length_at) const;

  std::vector<Stretch> records_;  // In file order; kept only where Skips.
  std::vector<Stretch> gaps_;     // In file order.
  int64_t entry_bytes_ = 0;       // What the .shx holds behind its header.
  Kind kind_ = Kind::kUnusable;
};

}  // namespace pelorus
