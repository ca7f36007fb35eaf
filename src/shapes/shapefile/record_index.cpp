#include "shapes/shapefile/record_index.h"

#include <algorithm>
#include <array>

#include "shapes/shapefile/shape_format.h"

namespace pelorus {

namespace {

// Entries read at a time while the .shx is walked in its own order.
constexpr size_t kEntriesPerRead = 512;

}  // namespace

RecordIndex::RecordIndex(vxFile& index, int64_t length, int64_t shp_length, const LengthAt& length_at)
    : indexed_end_{kShapeHeaderSize}, content_end_{kShapeHeaderSize} {
  const int64_t entry_bytes = length - kShapeHeaderSize;
  if (index.Size() < length || entry_bytes < 0 || entry_bytes % kIndexEntrySize != 0) return;
  if (entry_bytes == 0) {
    kind_ = Kind::kTiling;
    return;
  }
  if (index.Seek(kShapeHeaderSize) < 0) return;

  // Entries that point, in their own order, at records that follow each other from the header on are what a walk of
  // the .shp finds anyway. They are checked a piece at a time, since the entries of a large file need not be kept.
  std::array<uint8_t, kEntriesPerRead * kIndexEntrySize> piece{};
  bool tiles = true;
  for (int64_t left = entry_bytes; left > 0 && tiles;) {
    const std::span<uint8_t> wanted{piece.data(), static_cast<size_t>(std::min<int64_t>(left, std::ssize(piece)))};
    if (index.Read(wanted) != std::ssize(wanted)) return;
    left -= std::ssize(wanted);
    for (ByteReader in{wanted}; tiles && in.Holds(1, kIndexEntrySize);) {
      const int64_t start = int64_t{2} * in.I32Be();
      const int64_t content = int64_t{2} * in.I32Be();
      tiles = start == indexed_end_ && content >= 0;
      if (tiles) Count({start, start + kRecordHeaderSize + content});
    }
  }
  // Where they end before the .shp does, they may be those of another file, which only its record headers tell.
  if (tiles && indexed_end_ == shp_length) {
    kind_ = Kind::kTiling;
    return;
  }

  indexed_end_ = content_end_ = kShapeHeaderSize;
  records_with_content_ = 0;
  std::vector<uint8_t> entries(static_cast<size_t>(entry_bytes));
  if (index.Seek(kShapeHeaderSize) < 0 || index.Read(entries) != entry_bytes) return;
  for (ByteReader in{entries}; in.Holds(1, kIndexEntrySize);) {
    const int64_t start = int64_t{2} * in.I32Be();
    records_.push_back({start, start + kRecordHeaderSize + int64_t{2} * in.I32Be()});
  }
  std::ranges::sort(records_, {}, &Stretch::start);
  for (size_t i = 1; i < records_.size(); ++i) {
    const auto [start, end] = records_[i - 1];
    if (start < end && end < records_[i].start) gaps_.push_back({end, records_[i].start});
  }
  kind_ = Check(shp_length, length_at);
  if (kind_ != Kind::kUnusable) std::ranges::for_each(records_, [this](const Stretch& record) { Count(record); });
  // Only a .shx that leads past stretches of the .shp is asked where its records are.
  if (kind_ != Kind::kSkipping) records_ = {};
}

void RecordIndex::Count(const Stretch& record) {
  indexed_end_ = record.end;
  if (record.end - record.start <= kRecordHeaderSize + kNullContentSize) return;
  ++records_with_content_;
  content_end_ = record.end;
}

RecordIndex::Kind RecordIndex::Check(int64_t shp_length, const LengthAt& length_at) const {
  if (records_.empty() || records_.back().end > shp_length) return Kind::kUnusable;
  // Records that follow each other from the header to the end are what a walk finds anyway: no read is needed.
  int64_t end = kShapeHeaderSize;
  bool tiles = true;
  for (const auto& [start, record_end] : records_) {
    if (start < end || record_end < start + kRecordHeaderSize) return Kind::kUnusable;
    tiles = tiles && start == end;
    end = record_end;
  }
  if (tiles && end == shp_length) return Kind::kTiling;
  for (const auto& [start, record_end] : records_) {
    if (length_at(start) != record_end - start - kRecordHeaderSize) return Kind::kUnusable;
  }
  return tiles ? Kind::kTiling : Kind::kSkipping;
}

std::optional<int64_t> RecordIndex::NextRecordFrom(int64_t offset) const {
  const auto record = std::ranges::lower_bound(records_, offset, {}, &Stretch::start);
  return record != records_.end() ? std::optional{record->start} : std::nullopt;
}

bool RecordIndex::LeavesBehind(int64_t offset) const {
  return Skips() && offset < indexed_end_ && NextRecordFrom(offset) != offset;
}

std::optional<int64_t> RecordIndex::EndOfGapAt(int64_t offset) const {
  const auto gap = std::ranges::lower_bound(gaps_, offset, {}, &Stretch::start);
  return gap != gaps_.end() && gap->start == offset ? std::optional{gap->end} : std::nullopt;
}

}  // namespace pelorus
