// vxShapeFile: appending records, and writing the projection file.
#include <array>

#include "core/numeric.h"
#include "geo/prj/prj_file.h"
#include "shapes/errors.h"
#include "shapes/shapefile/record_encoder.h"
#include "shapes/shapefile/shape_file.h"

namespace pelorus {
namespace {

constexpr Error kNullShape{ErrorCode::kInvalidArgument, "Invalid shape value."};
constexpr Error kNoTemplate{ErrorCode::kWrongState, "The DatumGridTemplate is not set."};

bool WriteAt(vxFile& file, int64_t offset, std::span<const uint8_t> bytes) {
  if (offset > kInt32Max || file.Seek(static_cast<int32_t>(offset)) < 0) return false;
  if (!bytes.empty()) file.WriteRaw(bytes);
  return !file.Failed();
}

void WriteIndexEntry(ByteWriter& out, int64_t offset, int64_t content_length) {
  WriteWordCount(out, offset);
  WriteWordCount(out, content_length);
}

}  // namespace

void vxShapeFile::Write(vxShape* shape) {
  ClearError();
  if (!IsOpen()) return void(Fail(errors::kFileAccess));
  if (!shape) return void(Fail(kNullShape));
  if (mode_ == ShapeFileMode::kRead) return void(Fail(errors::kFileAccess));
  const std::optional<EncodedRecord> record = EncodeRecord(*shape, header_.type, *this);
  if (!record) return;
  if (header_.length > kShapeHeaderSize && header_.type != stored_type_) return void(Fail(errors::kMixedShapeTypes));
  if (!ready_to_append_ && !PrepareToAppend()) return;

  cache_ = nullptr;
  if (cache_file_written_) DeleteCacheFile();
  ShapeHeader after = header_;
  after.length += std::ssize(record->bytes.Bytes());
  if (record->box && !has_box_) after.box = *record->box;
  if (record->box) after.box.Include(*record->box);

  if (Append(record->bytes.Bytes(), after)) {
    header_ = after;
    stored_type_ = after.type;
    index_length_ += std::ssize(unindexed_) + kIndexEntrySize;
    unindexed_.clear();
    has_box_ = has_box_ || record->box;
  } else {
    UndoAppend();
    Fail(errors::kFileAccess);
  }
  reader_->NoteFileChanged();
  record_index_.reset();
}

// The headers come last, so that they never promise what is not there.
bool vxShapeFile::Append(std::span<const uint8_t> record, const ShapeHeader& after) {
  ByteWriter entry;
  WriteIndexEntry(entry, header_.length, std::ssize(record) - kRecordHeaderSize);
  std::vector<uint8_t> entries = unindexed_;
  entries.insert(entries.end(), entry.Bytes().begin(), entry.Bytes().end());
  return WriteAt(*file_, header_.length, record) && (!index_ || WriteAt(*index_, index_length_, entries)) &&
         WriteHeaders(after, index_length_ + std::ssize(entries));
}

bool vxShapeFile::WriteHeaders(const ShapeHeader& header, int64_t index_length) {
  ShapeHeader of_index = header;
  of_index.length = index_length;
  return WriteAt(*file_, 0, header.Pack().Bytes()) && (!index_ || WriteAt(*index_, 0, of_index.Pack().Bytes()));
}

void vxShapeFile::UndoAppend() {
  const bool was_empty = reader_->FileSize() == 0;
  file_->SetEndOfFile(was_empty ? 0 : static_cast<int32_t>(header_.length));
  if (index_) index_->SetEndOfFile(was_empty ? 0 : static_cast<int32_t>(index_length_));
  if (!was_empty) WriteHeaders({true, header_.length, stored_type_, header_.box}, index_length_);
}

// Learns whether the records in the file have given it a box, and indexes them where the .shx does not: a .shx that
// is consistent keeps its entries as they stand, and those of the records behind them go in before the next one.
bool vxShapeFile::PrepareToAppend() {
  if (header_.length < kShapeHeaderSize) return Fail(errors::kBadShapeRecord);
  const RecordIndex* index = Index();
  const bool indexed = index && index->IsConsistent() && header_.length <= reader_->FileSize();
  const int64_t indexed_end = indexed ? index->IndexedEnd() : kShapeHeaderSize;
  has_box_ = indexed && header_.box != ShapeBox{};
  if (!has_box_ || indexed_end < header_.length) {
    ByteWriter entries;
    int64_t end = kShapeHeaderSize;
    const bool whole = SurveyRecords(
        [&](const ShapeRecord& record) {
          if (record.offset >= indexed_end) WriteIndexEntry(entries, record.offset, record.length);
          has_box_ = has_box_ || record.Type() != ShapeType::kNull;
          end = record.End();
          return true;
        },
        has_box_ ? indexed_end : kShapeHeaderSize);
    if (!whole) return false;
    header_.length = std::max(end, indexed_end);
    if (index_ && !indexed && !ReplaceIndex(entries.Bytes())) return Fail(errors::kFileAccess);
    if (indexed) unindexed_.assign(entries.Bytes().begin(), entries.Bytes().end());
    record_index_.reset();
  }
  return ready_to_append_ = true;
}

bool vxShapeFile::ReplaceIndex(std::span<const uint8_t> entries) {
  // Should the disk be full, the index is left empty, which readers accept and the next writer mends.
  index_->SetEndOfFile(0);
  index_length_ = kShapeHeaderSize + std::ssize(entries);
  if (entries.empty()) return true;
  if (WriteAt(*index_, kShapeHeaderSize, entries) && WriteHeaders(header_, index_length_)) return true;
  index_->SetEndOfFile(0);
  return false;
}

void vxShapeFile::WriteProjection() {
  ClearError();
  if (!name_ || name_->Length() == 0) return void(Fail(errors::kNoShapeFile));
  if (!template_) return void(Fail(kNoTemplate));
  // The text comes first, so that a system which cannot be described does not cost the old file.
  const auto projection = MakeRef<vxPrjFile>();
  projection->SetPosition(template_.get());
  if (!projection->Failed()) projection->Open(NameWith(".prj"), PrjOpenMode::kCreate);
  if (!projection->Failed()) projection->Write();
  m_copy_err(projection.get());
}

}  // namespace pelorus
