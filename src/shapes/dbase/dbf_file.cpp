/*
 * Reads a dBase table: the header block and the column descriptors once, then single records, cut
 * into typed fields by the column widths. Open calls ReadHeader, which calls ReadColumns, and
 * header_ is set only when both succeed; ReadRecord takes a null header_ to mean that there is
 * nothing to read. All records pass through the one buffer fields_, so the lock must be held from
 * the seek until the last field is parsed.
 */
#include "shapes/dbase/dbf_file.h"

#include <array>

#include "core/ascii.h"
#include "core/byte_reader.h"
#include "core/numeric.h"

namespace pelorus {
namespace {

constexpr Error kWrongVersion{ErrorCode::kUnknownVersion, "Version 3 is the only supported version."};
constexpr Error kRecordBelowOne{ErrorCode::kOutOfRange, "Index cannot be < 0."};
constexpr Error kRecordBeyondEnd{ErrorCode::kOutOfRange, "Index cannot exceed the number of records in the databse."};

constexpr uint8_t kVersion = 3;
constexpr int32_t kBlockSize = 32;  // Of the table's header, and of each column's descriptor.
constexpr uint8_t kEndOfDescriptors = 0x0D;
constexpr int32_t kReadCacheSize = 8192;

DbfFieldType TypeOfLetter(char letter) {
  switch (CharToUpper(letter)) {
    case 'C': return DbfFieldType::kCharacter;
    case 'N':
    case 'F': return DbfFieldType::kNumber;
    case 'L': return DbfFieldType::kLogical;
    case 'D': return DbfFieldType::kDate;
    // A column of an unknown type keeps its width, so the fields behind it are still found; its
    // own field stays without a value.
    default: return DbfFieldType::kNone;
  }
}

DbfLogical LogicalOfLetter(char letter) {
  switch (CharToUpper(letter)) {
    case 'Y': return DbfLogical::kYes;
    case 'N': return DbfLogical::kNo;
    case 'T': return DbfLogical::kTrue;
    case 'F': return DbfLogical::kFalse;
    default: return DbfLogical::kNone;
  }
}

// The name (11 bytes), the type letter, an address (4 bytes), the length (1 byte), and 15 bytes of no interest.
Ref<vxDbfColumn> ParseDescriptor(ByteReader in) {
  auto column = MakeRef<vxDbfColumn>();
  column->SetName(vxString::FromBytes(in.Text(11)));
  column->SetType(TypeOfLetter(static_cast<char>(in.U8())));
  in.Skip(4);
  // SetLength refuses 0, and the column then keeps its initial width of 0 and takes no bytes of
  // the record.
  column->SetLength(in.U8());
  return column;
}

Ref<vxDataField> ParseField(DbfFieldType type, std::span<const uint8_t> bytes) {
  auto field = MakeRef<vxDataField>();
  const auto digits = [bytes](size_t start, size_t end) { return vxFileFormat::ParseInt(bytes, start, end); };
  switch (type) {
    case DbfFieldType::kNone: break;
    case DbfFieldType::kCharacter: field->SetStrField(vxString::FromBytes(UpToNul(AsText(bytes)))); break;
    case DbfFieldType::kNumber: field->SetNumberField(vxFileFormat::ParseDouble(bytes, 0, bytes.size())); break;
    case DbfFieldType::kDate:
      // Four characters for the year, then two for the month and two for the day.
      field->SetDateField(MakeRef<vxDateTime>(digits(0, 4), digits(4, 6), digits(6, 8), 0, 0, 0, 0));
      break;
    case DbfFieldType::kLogical:
      const DbfLogical logical = LogicalOfLetter(static_cast<char>(ByteReader{bytes}.U8()));
      // Any other letter, such as the question mark of an unset value, leaves the field's type at
      // kNone.
      if (logical != DbfLogical::kNone) field->SetLogicalField(logical);
  }
  return field;
}

}  // namespace

bool vxDbfFile::Open(Ref<vxString> name, DbfOpenMode mode) {
  const Guard guard{ObjectLock()};
  // An earlier table is closed even if this call then fails. Close takes the lock again, so the
  // lock must allow nesting within a thread.
  Close();
  if (!name || name->Length() == 0) return Fail(errors::kInvalidFileName);
  if (!CheckExtension(name, "DBF")) return Fail(errors::kFileAccess);
  if (mode < DbfOpenMode::kRead || mode > DbfOpenMode::kReadWrite) return Fail(errors::kIllegalFileOperation);

  const vxString extension{".dbf"};
  // kRead and kCreate are passed on by number, so their values must match those of FileOpenMode.
  const auto file_mode =
      mode == DbfOpenMode::kReadWrite ? FileOpenMode::kReadWriteShared : static_cast<FileOpenMode>(mode);
  // The extension is always appended here, so the name must no longer have one after
  // CheckExtension.
  auto file = MakeRef<vxFile>(vxString::Concat4(name.get(), &extension).get(), file_mode);
  if (!file->IsOpen()) return Fail(errors::kFileAccess);
  if (mode == DbfOpenMode::kRead) file->SetCacheSize(kReadCacheSize);
  file_ = std::move(file);
  // A table opened with kCreate has no header to read; header_ stays null and ReadRecord fails.
  if (mode != DbfOpenMode::kCreate && !ReadHeader()) file_ = nullptr;
  return !Failed();
}

void vxDbfFile::Close() {
  const Guard guard{ObjectLock()};
  ClearError();
  file_ = nullptr;
  header_ = nullptr;
  columns_.clear();
  fields_.clear();
}

// The version, a date (3 bytes), the number of records (u32), the lengths of header and record (u16), 20 spare bytes.
bool vxDbfFile::ReadHeader() {
  alignas(4) std::array<uint8_t, kBlockSize> block;
  const int32_t count = file_->Read(block);
  // The version is tested before the length, so a short file of another version is reported as
  // such, and an empty one as an access error. The whole byte counts: 0x83, a dBase III table with
  // a memo file, is refused.
  if (count > 0 && block[0] != kVersion) return Fail(kWrongVersion);
  if (count < kBlockSize) return Fail(errors::kFileAccess);

  ByteReader in{block};
  auto header = MakeRef<vxDbfHeader>();
  header->SetVersion(MakeRef<vxVersion>(in.U8(), 0));
  in.Skip(3);
  // A count too large for an int32_t becomes the largest one.
  header->SetRecordCount(SaturateToInt32(in.U32Le()));
  header->SetHeaderLength(in.U16Le());
  header->SetRecordLength(in.U16Le());
  if (!ReadColumns(*header)) return Fail(errors::kFileAccess);
  header_ = std::move(header);
  return true;
}

bool vxDbfFile::ReadColumns(vxDbfHeader& header) {
  alignas(4) std::array<uint8_t, kBlockSize> block;
  size_t width = 0;
  // A header of 97 bytes leaves 65, then 33, then 1: two descriptors are read, and the end mark is
  // not.
  for (int32_t left = header.GetHeaderLength() - kBlockSize; left >= kBlockSize; left -= kBlockSize) {
    if (!ReadExact(block)) return false;
    // Some writers leave room behind the last descriptor.
    if (block[0] == kEndOfDescriptors) break;
    const Ref<vxDbfColumn>& column = columns_.emplace_back(ParseDescriptor(ByteReader{block}));
    header.AddColumn(column);
    width += static_cast<size_t>(column->GetLength());
  }
  header.SetFieldCount(static_cast<int32_t>(columns_.size()));
  // ReadRecord reads exactly this many bytes. The header's record length serves only as the step
  // from one record to the next.
  fields_.resize(width);
  return true;
}

Ref<vxDataRecord> vxDbfFile::ReadRecord(int32_t number) {
  const Guard guard{ObjectLock()};
  ClearError();
  if (!header_) return Fail(errors::kFileAccess);
  if (number < 1) return Fail(kRecordBelowOne);
  if (number > header_->GetRecordCount()) return Fail(kRecordBeyondEnd);

  // A record's first byte is its deletion flag.
  const int64_t offset = header_->GetHeaderLength() + int64_t{header_->GetRecordLength()} * (number - 1) + 1;
  // With a header of 97 bytes and records of 21, the fields of record 3 start at 97 + 21 * 2 + 1 =
  // 140. The sum has 64 bits, so it can be checked before it is narrowed for Seek.
  if (offset > kInt32Max || file_->Seek(static_cast<int32_t>(offset)) < 0 || !ReadExact(fields_)) {
    return Fail(errors::kFileAccess);
  }
  auto record = MakeRef<vxDataRecord>();
  record->SetHeader(header_);
  ByteReader in{fields_};
  // Widths of 10, 8 and 1 take bytes 0 to 9, 10 to 17, and 18. The header's own list would not do,
  // as a column added to it later has no bytes in the file.
  for (const Ref<vxDbfColumn>& column : columns_) {
    record->AddField(ParseField(column->GetType(), in.Bytes(static_cast<size_t>(column->GetLength()))));
  }
  return record;
}

}  // namespace pelorus
