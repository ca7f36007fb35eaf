#include "shapes/shapefile/record_index.h"

#include <algorithm>
#include <array>

#include "shapes/shapefile/shape_format.h"

namespace pelorus {

namespace {

// Entries read at a time while the .shx is walked in its own order.
constexpr size_t kEntriesPerRead = 512;

// Whether the entries, in their own order, point at records that follow each other from the header to `shp_length`:
// what a walk of the .shp finds anyway. Checked a piece at a time, since the entries of a large file need not be kept.
bool TilesInOrder(vxFile& index, int64_t entry_bytes, int64_t shp_length) {
  if (entry_bytes == 0 || entry_bytes % kIndexEntrySize != 0) return false;
  std::array<uint8_t, kEntriesPerRead * kIndexEntrySize> piece{};
  int64_t end = kShapeHeaderSize;
  for (int64_t left = entry_bytes; left > 0;) {
    const std::span<uint8_t> wanted{piece.data(), static_cast<size_t>(std::min<int64_t>(left, std::ssize(piece)))};
    if (index.Read(wanted) != std::ssize(wanted)) return false;
    left -= std::ssize(wanted);
    for (ByteReader in{wanted}; in.Holds(1, kIndexEntrySize);) {
      const int64_t start = int64_t{2} * in.I32Be();
      const int64_t content = int64_t{2} * in.I32Be();
      if (start != end || content < 0) return false;
      end = start + kRecordHeaderSize + content;
    }
  }
  return end == shp_length;
}

}  // namespace

RecordIndex::RecordIndex(vxFile& index, int64_t length, int64_t shp_length, const LengthAt& length_at) {
  const int32_t size = index.Size();
  if (size <= kShapeHeaderSize || index.Seek(kShapeHeaderSize) < 0) {
    kind_ = size == length && length == kShapeHeaderSize && shp_length == kShapeHeaderSize ? Kind::kTiling
                                                                                           : Kind::kUnusable;
    return;
  }
  if (size == length && TilesInOrder(index, size - kShapeHeaderSize, shp_length)) {
    kind_ = Kind::kTiling;
    return;
  }
  if (index.Seek(kShapeHeaderSize) < 0) return;
  std::vector<uint8_t> entries(static_cast<size_t>(size - kShapeHeaderSize));
  entries.resize(static_cast<size_t>(index.Read(entries)));
  entry_bytes_ = size == length ? std::ssize(entries) : -1;

  for (ByteReader in{entries}; in.Holds(1, kIndexEntrySize);) {
    const int64_t start = int64_t{2} * in.I32Be();
    records_.push_back({start, start + kRecordHeaderSize + int64_t{2} * in.I32Be()});
  }
  std::ranges::sort(records_, {}, &Stretch::start);
  for (size_t i = 1; i < records_.size(); ++i) {
    const auto [start, end] = records_[i - 1];
    if (start < end && end < records_[i].start) gaps_.push_back({end, records_[i].start});
  }
  kind_ = Check(length, shp_length, length_at);
  // Only a .shx that leads past stretches of the .shp is asked where its records are.
  if (kind_ != Kind::kSkipping) records_ = {};
}

RecordIndex::Kind RecordIndex::Check(int64_t length, int64_t shp_length, const LengthAt& length_at) const {
  if (entry_bytes_ != length - kShapeHeaderSize || entry_bytes_ % kIndexEntrySize != 0) return Kind::kUnusable;
  if (records_.empty() || records_.back().end != shp_length) return Kind::kUnusable;
  // Records that follow each other from the header to the end are what a walk finds anyway: no read is needed.
  int64_t end = kShapeHeaderSize;
  bool tiles = true;
  for (const auto& [start, record_end] : records_) {
    if (start < end || record_end < start + kRecordHeaderSize) return Kind::kUnusable;
    tiles = tiles && start == end;
    end = record_end;
  }
  if (tiles) return Kind::kTiling;
  for (const auto& [start, record_end] : records_) {
    if (length_at(start) != record_end - start - kRecordHeaderSize) return Kind::kUnusable;
  }
  return Kind::kSkipping;
}

std::optional<int64_t> RecordIndex::NextRecordFrom(int64_t offset) const {
  const auto record = std::ranges::lower_bound(records_, offset, {}, &Stretch::start);
  return record != records_.end() ? std::optional{record->start} : std::nullopt;
}

bool RecordIndex::Indexes(int64_t offset) const { return NextRecordFrom(offset) == offset; }

std::optional<int64_t> RecordIndex::EndOfGapAt(int64_t offset) const {
  const auto gap = std::ranges::lower_bound(gaps_, offset, {}, &Stretch::start);
  return gap != gaps_.end() && gap->start == offset ? std::optional{gap->end} : std::nullopt;
}

}  // namespace pelorus
