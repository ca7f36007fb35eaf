/*
 * Gives the fixed-format readers and writers their name check, whole-buffer reads, and conversion
 * of binary and text fields. The two file operations work on file_, which the derived class must
 * have set, and copy its error into this object. The binary helpers take an address and a separate
 * running position, which they advance but do not use to find the field.
 */
#include "core/files/file_format.h"

#include <cstring>

#include "core/ascii.h"
#include "core/byte_reader.h"
#include "core/number_text.h"

namespace pelorus {
namespace {

constexpr Error kWrongExtension{ErrorCode::kInvalidArgument, "Shapefile must have extension .shp"};

std::string_view Field(std::span<const uint8_t> bytes, size_t start, size_t end) {
  // Cuts at `end` first, then tests `start`, since substr throws for a start beyond the text. Of
  // 10 bytes, 8 to 20 gives the last two and 12 to 20 gives none.
  const std::string_view before_end = AsText(bytes).substr(0, end);
  return start < before_end.size() ? before_end.substr(start) : std::string_view{};
}

}  // namespace

bool vxFileFormat::CheckExtension(Ref<vxString>& name, std::string_view extension) {
  ClearError();
  if (!name) return Fail(errors::kInvalidFileName);
  // The units are examined, because the low byte of a letter such as U+012E is a dot.
  const std::u16string_view path = name->WideView();
  const std::u16string_view file_name = path.substr(FileNameStart(*name));
  if (file_name.find(u'.') == std::u16string_view::npos) return true;
  // The dot must be fourth from the end: "roads.shp" passes, "roads.v2" does not. The length test
  // comes first, so the index cannot wrap below 0.
  if (file_name.size() < 4 || path[path.size() - 4] != u'.') return Fail(errors::kInvalidFileName);
  if (!EqualsIgnoringCase(name->View().substr(path.size() - 3), extension)) return Fail(kWrongExtension);
  name = vxString::FromWideN(path.substr(0, path.size() - 4));
  return true;
}

bool vxFileFormat::ReadExact(std::span<uint8_t> buffer) {
  ClearError();
  if (!file_) return Fail(errors::kFileAccess);
  // Qualified because this member hides the free function of the same name.
  return pelorus::ReadExact(*file_, buffer, *this);
}

bool vxFileFormat::WriteString(const vxString* text) {
  ClearError();
  if (!text) return Fail(errors::kNullArgument);
  if (!file_) return Fail(errors::kFileAccess);
  file_->WriteString(text);
  return m_copy_err(file_.get()) == 0;
}

int32_t vxFileFormat::PutInt32(int32_t value, uint8_t* address, ByteOrder order, int32_t& position) {
  const uint32_t reversed = ReverseBytes(static_cast<uint32_t>(value));
  if (order == ByteOrder::kLittleEndian) std::memcpy(address, &value, sizeof value);
  if (order == ByteOrder::kBigEndian) std::memcpy(address, &reversed, sizeof reversed);
  // Advances even for an order that is neither value, when nothing is written.
  return position += 4;
}

int32_t vxFileFormat::GetInt32(const uint8_t* address, ByteOrder order, int32_t& position) {
  // Null yields 0 and leaves `position` where it was.
  if (!address) return 0;
  position += 4;
  ByteReader in{{address, sizeof(int32_t)}};
  if (order == ByteOrder::kLittleEndian) return in.I32Le();
  return order == ByteOrder::kBigEndian ? in.I32Be() : 0;
}

void vxFileFormat::PutDouble(double value, uint8_t* address, ByteOrder /*order*/, int32_t& position) {
  std::memcpy(address, &value, sizeof value);
  position += 8;
}

double vxFileFormat::GetDouble(const uint8_t* address, ByteOrder /*order*/, int32_t& position) {
  position += 8;
  return ByteReader{{address, sizeof(double)}}.F64Le();
}

int32_t vxFileFormat::ParseInt(std::span<const uint8_t> bytes, size_t start, size_t end) {
  return ParseDecimal(Field(bytes, start, end));
}

double vxFileFormat::ParseDouble(std::span<const uint8_t> bytes, size_t start, size_t end) {
  return ParseAnyReal(Field(bytes, start, end));
}

}  // namespace pelorus
