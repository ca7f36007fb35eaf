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
// like a record; one that shortens a record in place leaves the rest of the old one behind it. A writer that stopped
// between its two files leaves records behind the last that the .shx knows of, which only a walk of the .shp finds.
class RecordIndex {
 public:
  // The content length, in bytes, that the record header at an offset of the .shp states; nothing when there is none.
  using LengthAt = std::function<std::optional<int64_t>(int64_t offset)>;

  // `length` is the .shx's length as its header stated it when the .shp's was `shp_length`. Entries behind it, which
  // another program added since, are not looked at.
  RecordIndex(vxFile& index, int64_t length, int64_t shp_length, const LengthAt& length_at);

  // The .shx is whole, and each entry points at a record header of the .shp that states the entry's length, in any
  // order, with no two records overlapping and none ending past the .shp's end.
  bool IsConsistent() const { return kind_ != Kind::kUnusable; }
  // Consistent, and some stretch of the .shp before the end of the furthest indexed record is no record of it: walking
  // the .shp would find what is gone.
  bool Skips() const { return kind_ == Kind::kSkipping; }
  // Where consistent: the end of the furthest indexed record. What the .shp holds behind it, the .shx does not know.
  int64_t IndexedEnd() const { return indexed_end_; }
  // Where consistent: the number of entries of records that hold more than a null record, and the end of the furthest
  // of them.
  int64_t RecordsWithContent() const { return records_with_content_; }
  int64_t ContentEnd() const { return content_end_; }

  // Where Skips: the first indexed record that starts at or after `offset`.
  std::optional<int64_t> NextRecordFrom(int64_t offset) const;
  // Whether the .shx says that a record at `offset` is gone: where Skips, it lies before the indexed end and no entry
  // points at it.
  bool LeavesBehind(int64_t offset) const;
  // The offset of the next record, if an indexed record ends at `offset` and none begins there.
  std::optional<int64_t> EndOfGapAt(int64_t offset) const;

 private:
  enum class Kind { kUnusable, kTiling, kSkipping };
  struct Stretch {
    int64_t start, end;
  };

  Kind Check(int64_t shp_length, const LengthAt& length_at) const;
  void Count(const Stretch& record);

  std::vector<Stretch> records_;  // In file order; kept only where Skips.
  std::vector<Stretch> gaps_;     // In file order.
  Kind kind_ = Kind::kUnusable;
  int64_t indexed_end_ = 0;
  int64_t records_with_content_ = 0;
  int64_t content_end_ = 0;
};

}  // namespace pelorus
