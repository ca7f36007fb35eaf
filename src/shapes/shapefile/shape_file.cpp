// vxShapeFile: opening and closing, and reading in file order.
#include "shapes/shapefile/shape_file.h"

#include <array>

#include "geo/prj/prj_file.h"
#include "pelorus/host/errors.h"
#include "shapes/errors.h"

namespace pelorus {
namespace {

constexpr Error kNoShapefile{ErrorCode::kInvalidArgument, "Unknown shapefile type."};
constexpr Error kIndexOfOtherType{ErrorCode::kInvalidArgument, "Shape type missmatched."};
constexpr Error kNullTemplate{ErrorCode::kWrongState, "DatumGridTemplate was invalid."};
constexpr Error kTemplateFixed{ErrorCode::kWrongState, "DatumGridTemplate can't be changed after the first Read()."};

// The .shx is checked in file order, so that most record headers are in the window already.
constexpr size_t kIndexCheckReadAhead = 4096;

}  // namespace

void vxShapeFile::Open(Ref<vxString> name, ShapeFileMode mode) {
  Close();
  if (!name || name->Length() == 0) return void(Fail(errors::kInvalidFileName));
  name_ = std::move(name);
  if (!CheckExtension(name_, "SHP")) return;
  if (mode < ShapeFileMode::kRead || mode > ShapeFileMode::kAppend) return void(Fail(errors::kIllegalFileOperation));

  // Records written beside an index that stays as it was would be lost to every other reader, or read through the
  // old entries, so a writer that may not change an existing index leaves both files alone.
  if (mode != ShapeFileMode::kRead && !MayWriteIndex()) return void(Fail(errors::kFileAccess));
  const auto file_mode =
      mode == ShapeFileMode::kAppend ? FileOpenMode::kReadWriteShared : static_cast<FileOpenMode>(mode);
  auto file = MakeRef<vxFile>(NameWith(".shp").get(), file_mode);
  if (m_copy_err(file.get())) return;
  file_ = std::move(file);
  reader_.emplace(*file_, *this);
  mode_ = mode;
  // The rectangle of a selection outlasts its file, but not the resolution or an Abort.
  query_.key = ShapeQuery::kNoReduction;
  stop_.store(false, std::memory_order_relaxed);
  read_offset_ = header_.length = index_length_ = kShapeHeaderSize;

  const bool is_new = mode != ShapeFileMode::kRead && reader_->FileSize() == 0;
  if (!is_new && !ReadShpHeader()) {
    reader_.reset();
    file_ = nullptr;
    return;
  }
  mode == ShapeFileMode::kRead ? OpenCompanions() : DeleteCacheFile();
  index_ = MakeRef<vxFile>(NameWith(".shx").get(), file_mode);
  // A missing index is no error, but one that does not fit is still reported. The first Write indexes the records
  // anew, so only a reader drops it.
  const bool index_fits = is_new || !index_->IsOpen() || ReadShxHeader();
  if (!index_->IsOpen() || (!index_fits && mode == ShapeFileMode::kRead)) {
    index_ = nullptr;
  } else if (!is_new && (!index_fits || index_->Size() != index_length_)) {
    // Its entries are then nobody's. Those that another program adds later are left out by the length.
    index_length_ = -1;
  }
}

bool vxShapeFile::MayWriteIndex() const {
  const Ref<vxString> name = NameWith(".shx");
  // Also one that may not be read is there, but none is in a folder that is not, where the .shp fails to open.
  const auto exists = [&] {
    const vxFile index{name.get()};
    return index.IsOpen() || (index.ErrNum() != ERROR_FILE_NOT_FOUND && index.ErrNum() != ERROR_PATH_NOT_FOUND);
  };
  return !exists() || vxFile{name.get(), FileOpenMode::kReadWriteShared}.IsOpen();
}

Ref<vxString> vxShapeFile::NameWith(const char* extension) const {
  const vxString ending{extension};
  return vxString::Concat4(name_.get(), &ending);
}

void vxShapeFile::OpenCompanions() {
  table_ = MakeRef<vxDbfFile>();
  if (!table_->Open(NameWith(".dbf"), DbfOpenMode::kRead)) table_ = nullptr;

  const auto projection = MakeRef<vxPrjFile>();
  projection->Open(NameWith(".prj"), PrjOpenMode::kRead);
  if (projection->Failed()) return;
  projection->Read();
  if (Ref<vxPosition> position = projection->GetPosition()) template_ = std::move(position);
}

bool vxShapeFile::ReadShpHeader() {
  const std::span<const uint8_t> bytes = reader_->GetRecordData(0, kShapeHeaderSize);
  if (m_copy_err(file_.get())) return false;
  const ShapeHeader header = ShapeHeader::Parse(bytes);
  if (bytes.size() < kShapeHeaderSize || !header.recognised) return Fail(kNoShapefile);
  header_ = header;
  stored_type_ = header.type;
  return true;
}

bool vxShapeFile::ReadShxHeader() {
  std::array<uint8_t, kShapeHeaderSize> bytes{};
  const int32_t count = index_->Read(bytes);
  if (m_copy_err(index_.get())) return false;
  if (count == 0) return true;
  const ShapeHeader header = ShapeHeader::Parse(bytes);
  if (header.type != header_.type) return Fail(kIndexOfOtherType);
  if (!header.recognised) return Fail(errors::kUnknownShapeType);
  index_length_ = header.length;
  return true;
}

void vxShapeFile::Close() {
  ClearError();
  if (table_) table_->Close();
  table_ = nullptr;
  reader_.reset();
  record_index_.reset();
  file_ = index_ = nullptr;
  name_ = nullptr;
  cache_ = nullptr;
  header_.length = index_length_ = 0;
  header_.box = {};
  read_done_ = ready_to_append_ = cache_file_written_ = false;
  unindexed_.clear();
}

Ref<vxShapeFile> vxShapeFile::Copy() {
  ClearError();
  if (!IsOpen()) return Fail(errors::kNoShapeFile);
  auto copy = MakeRef<vxShapeFile>();
  copy->template_ = template_;
  copy->Open(NameWith(".shp"), ShapeFileMode::kRead);
  if (!copy->IsOpen()) {
    m_copy_err(copy.get());
    return nullptr;
  }
  if (IsCacheInitialized()) {
    copy->cache_ = cache_->Clone();
    copy->cache_state_ = cache_state_;
  }
  return copy;
}

Ref<vxString> vxShapeFile::GetFileName() {
  ClearError();
  if (name_ && name_->Length() > 0) return name_;
  Fail(errors::kNoShapeFile);
  return MakeRef<vxString>();
}

ShapeBox vxShapeFile::GetBoundingBox() {
  ClearError();
  return BoundingBox();
}

ShapeType vxShapeFile::GetShapeFileType() {
  ClearError();
  return ShapeFileType();
}

void vxShapeFile::SetShapeFileType(ShapeType type) {
  ClearError();
  header_.type = type;
}

bool vxShapeFile::GetReadOnly() {
  ClearError();
  return read_only_;
}

void vxShapeFile::SetReadOnly(bool read_only) {
  ClearError();
  read_only_ = read_only;
}

Ref<vxPosition> vxShapeFile::GetDatumGridTemplate() {
  ClearError();
  return DatumGridTemplate();
}

void vxShapeFile::SetDatumGridTemplate(Ref<vxPosition> datum_grid_template) {
  ClearError();
  if (!datum_grid_template) return void(Fail(kNullTemplate));
  if (read_done_) return void(Fail(kTemplateFixed));
  template_ = std::move(datum_grid_template);
}

Ref<vxShape> vxShapeFile::Read() {
  ClearError();
  if (!IsOpen()) return Fail(errors::kNoShapeFile);
  read_done_ = true;
  if (selection_ == Selection::kAll) return ReadNext();
  if (!cache_) InitCache();
  if (Failed()) return nullptr;
  return selection_ == Selection::kArea ? ReadSelected() : ReadInside();
}

Ref<vxShape> vxShapeFile::ReadNext() {
  ClearError();
  if (!IsOpen()) return Fail(errors::kFileAccess);
  if (read_offset_ >= header_.length) return nullptr;
  if (GroupOf(header_.type) == ShapeGroup::kUnknown) return Fail(errors::kUnknownShapeType);
  const std::optional<ShapeRecord> record = RecordFrom(read_offset_, RecordReader::Purpose::kInOrder);
  Ref<vxShape> shape = record ? Decode(*record, {header_}, read_only_) : nullptr;
  if (shape) read_offset_ = record->End();
  return shape;
}

const RecordIndex* vxShapeFile::Index() {
  if (!index_) return nullptr;
  if (!record_index_) {
    record_index_.emplace(*index_, index_length_, header_.length, [this](int64_t offset) -> std::optional<int64_t> {
      ByteReader in{reader_->GetRecordData(offset, kRecordHeaderSize, kIndexCheckReadAhead)};
      in.Skip(sizeof(int32_t));
      const int64_t length = int64_t{2} * in.I32Be();
      return in.Overrun() ? std::nullopt : std::optional{length};
    });
  }
  return &*record_index_;
}

std::optional<ShapeRecord> vxShapeFile::RecordFrom(int64_t offset, RecordReader::Purpose purpose) {
  const RecordIndex* index = Index();
  // A consistent .shx says which records are still there: one that it does not point at is left behind by an edit.
  // Behind the furthest of them, the .shp is walked.
  if (index && index->Skips() && offset < index->IndexedEnd()) {
    const std::optional<int64_t> next = index->NextRecordFrom(offset);
    if (next) return reader_->ReadRecord(*next, purpose);
    offset = index->IndexedEnd();
    if (offset >= header_.length) return std::nullopt;
  }
  const std::optional<ShapeRecord> record = reader_->ReadRecord(offset, purpose);
  // What looks like a record is taken for one, so a damaged .shx cannot hide any.
  const bool plausible = record && (record->Type() == ShapeType::kNull ? record->length == kNullContentSize
                                                                       : record->Type() == header_.type);
  if (plausible || !index) return record;

  const std::optional<int64_t> next = index->EndOfGapAt(offset);
  if (!next) return record;
  ClearError();
  return reader_->ReadRecord(*next, purpose);
}

Ref<vxShape> vxShapeFile::Decode(const ShapeRecord& record, const RecordDecoder::Request& request, bool fixed_size) {
  try {
    std::optional<ShapeContent> content = decoder_.Decode(record, request);
    if (!content) return nullptr;
    Ref<vxPosition> system = content->is_null ? nullptr : template_;
    return MakeRef<vxShape>(std::move(*content), fixed_size, std::move(system), table_);
  } catch (const std::bad_alloc&) {
    return Fail(errors::kAllocationFailed);
  }
}

void vxShapeFile::Seek(int32_t record_number) {
  ClearError();
  if (!IsOpen()) return void(Fail(errors::kFileAccess));
  if (mode_ != ShapeFileMode::kRead) return;
  const std::optional<int64_t> offset = ScanForRecord(record_number);
  if (!offset) return void(Fail(errors::kIndexOutOfBounds));
  read_offset_ = *offset;
}

std::optional<int64_t> vxShapeFile::ScanForRecord(int32_t record_number) {
  std::optional<int64_t> offset;
  SurveyRecords([&](const ShapeRecord& record) {
    if (record.number == record_number) offset = record.offset;
    return !offset;
  });
  return offset;
}

Ref<vxDataRecord> vxShapeFile::GetAttributeByID(int32_t id) {
  ClearError();
  return table_ ? table_->ReadRecord(id) : nullptr;
}

}  // namespace pelorus
