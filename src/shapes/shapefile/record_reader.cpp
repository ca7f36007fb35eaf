/*
 * Reads a record in two steps, header first and then content. Both go through GetRecordData, which
 * refills its window only when the wanted bytes are not in it. The stated length is checked
 * against the file's size before it decides how much to read, so a damaged length cannot make the
 * window outgrow the file.
 */
#include "shapes/shapefile/record_reader.h"

#include <algorithm>

#include "shapes/errors.h"

namespace pelorus {
namespace {

constexpr Error kNoRecordHeader{ErrorCode::kFileAccess, "Error reading shape header."};

constexpr int64_t kTypeAndBoxSize = 36;
constexpr size_t kLongReadAhead = 32000;
constexpr size_t kShortReadAhead = 8192;

}  // namespace

std::optional<ShapeRecord> RecordReader::ReadRecord(int64_t offset, Purpose purpose) {
  const size_t read_ahead = purpose == Purpose::kPicked ? kShortReadAhead : kLongReadAhead;
  ByteReader header{GetRecordData(offset, kRecordHeaderSize, read_ahead)};
  // Braces evaluate left to right, which is what reads the number before the length.
  ShapeRecord record{offset, header.I32Be(), int64_t{2} * header.I32Be(), {}};
  if (header.Overrun()) {
    report_.Fail(kNoRecordHeader);
    return std::nullopt;
  }
  if (record.length >= kNullContentSize && record.End() <= file_size_) {
    const int64_t wanted = purpose == Purpose::kSurvey ? std::min(record.length, kTypeAndBoxSize) : record.length;
    record.content = GetRecordData(offset + kRecordHeaderSize, static_cast<size_t>(wanted), read_ahead);
    if (std::ssize(record.content) == wanted) return record;
  }
  report_.Fail(errors::kBadShapeRecord);
  return std::nullopt;
}

std::span<const uint8_t> RecordReader::GetRecordData(int64_t offset, size_t count, size_t read_ahead) {
  if (offset >= file_size_) return {};
  if (offset < window_start_ || offset + static_cast<int64_t>(count) > window_end_) {
    const size_t size = std::min(std::max(count, read_ahead), static_cast<size_t>(file_size_ - offset));
    // Emptying the window first means that a failed seek yields no bytes, rather than old ones
    // under a new offset.
    window_start_ = window_end_ = offset;
    if (size > window_.size()) window_ = std::vector<uint8_t>(size);
    if (file_.Seek(static_cast<int32_t>(offset)) >= 0) window_end_ += file_.Read(std::span{window_}.first(size));
  }
  const auto start = static_cast<size_t>(offset - window_start_);
  return std::span{window_}.subspan(start, std::min(count, static_cast<size_t>(window_end_ - offset)));
}

void RecordReader::NoteFileChanged() {
  file_size_ = file_.Size();
  // An empty window makes the next call read from the file again.
  window_start_ = window_end_ = 0;
}

}  // namespace pelorus
