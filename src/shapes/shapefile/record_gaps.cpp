/*
 * Reads the .shx entries once, in the constructor, sorts them by offset and keeps the holes
 * between neighbours, in ascending order, for the binary search in EndOfGapAt.
 */
#include "shapes/shapefile/record_gaps.h"

#include <algorithm>

#include "shapes/shapefile/shape_format.h"

namespace pelorus {

RecordGaps::RecordGaps(vxFile& index) {
  const int32_t size = index.Size();
  if (size <= kShapeHeaderSize || index.Seek(kShapeHeaderSize) < 0) return;
  std::vector<uint8_t> entries(static_cast<size_t>(size - kShapeHeaderSize));
  entries.resize(static_cast<size_t>(index.Read(entries)));

  std::vector<Stretch> records;
  for (ByteReader in{entries}; in.Holds(1, kIndexEntrySize);) {
    const int64_t start = int64_t{2} * in.I32Be();
    records.push_back({start, start + kRecordHeaderSize + int64_t{2} * in.I32Be()});
  }
  std::ranges::sort(records, {}, &Stretch::start);
  // Records from 100 to 236 and from 300 on leave the gap {236, 300}; records that touch or
  // overlap leave none, and nothing is noted behind the last.
  for (size_t i = 1; i < records.size(); ++i) {
    const auto [start, end] = records[i - 1];
    if (start < end && end < records[i].start) gaps_.push_back({end, records[i].start});
  }
}

std::optional<int64_t> RecordGaps::EndOfGapAt(int64_t offset) const {
  const auto gap = std::ranges::lower_bound(gaps_, offset, {}, &Stretch::start);
  return gap != gaps_.end() && gap->start == offset ? std::optional{gap->end} : std::nullopt;
}

}  // namespace pelorus
