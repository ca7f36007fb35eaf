/*
 * Holds a table's description; a null name or version, or a length below 1, is an error and leaves
 * the old value. AddColumn and GetColumn lock the list because it may grow while another thread
 * reads it.
 */
#include "shapes/dbase/dbf_header.h"

#include "shapes/errors.h"

namespace pelorus {
namespace {

constexpr Error kNoLength{ErrorCode::kInvalidArgument, "length must be > 0."};

}  // namespace

void vxDbfColumn::SetName(Ref<vxString> name) {
  ClearError();
  if (!name) return void(Fail(errors::kNullArgument));
  name_ = std::move(name);
}

void vxDbfColumn::SetLength(int32_t length) {
  ClearError();
  if (length < 1) return void(Fail(kNoLength));
  length_ = length;
}

void vxDbfHeader::SetVersion(Ref<vxVersion> version) {
  ClearError();
  if (!version) return void(Fail(errors::kNullArgument));
  version_ = std::move(version);
}

void vxDbfHeader::AddColumn(Ref<vxDbfColumn> column) {
  const Guard guard{ObjectLock()};
  ClearError();
  // A null column is passed over without an error.
  if (column) columns_.push_back(std::move(column));
}

Ref<vxDbfColumn> vxDbfHeader::GetColumn(int32_t index) {
  const Guard guard{ObjectLock()};
  ClearError();
  if (index <= 0) return Fail(errors::kColumnBelowOne);
  if (columns_.empty()) return nullptr;
  // With 3 columns, index 3 gives the last and 4 fails.
  if (index > std::ssize(columns_)) return Fail(errors::kIndexOutOfBounds);
  return columns_[static_cast<size_t>(index - 1)];
}

}  // namespace pelorus
