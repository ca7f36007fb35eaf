/*
 * Holds the fields of one row and gets the column names from a header that may be shared with
 * other rows. Fields and names are kept apart, and nothing here compares their numbers.
 */
#include "shapes/dbase/data_record.h"

#include "shapes/errors.h"

namespace pelorus {
namespace {

constexpr Error kNoSuchColumn{ErrorCode::kOutOfRange, "Index out of bounds."};

}  // namespace

int32_t vxDataRecord::GetCount() {
  ClearError();
  return static_cast<int32_t>(fields_.size());
}

Ref<vxDataField> vxDataRecord::GetFieldByIndex(int32_t index) {
  ClearError();
  // Tested before the empty record, so an index below 1 is an error even there.
  if (index <= 0) return Fail(errors::kColumnBelowOne);
  if (fields_.empty()) return nullptr;
  if (index > GetCount()) return Fail(errors::kIndexOutOfBounds);
  return fields_[static_cast<size_t>(index - 1)];
}

void vxDataRecord::AddField(Ref<vxDataField> field) {
  ClearError();
  if (!field) return void(Fail(errors::kNullArgument));
  fields_.push_back(std::move(field));
}

Ref<vxString> vxDataRecord::GetColumnNameByIndex(int32_t index) {
  ClearError();
  if (index <= 0) return Fail(errors::kColumnBelowOne);
  if (!header_) return nullptr;
  const Ref<vxDbfColumn> column = header_->GetColumn(index);
  // An error of the header stays in the header, so the record sets its own for its caller.
  if (!column) return Fail(kNoSuchColumn);
  return column->GetName();
}

void vxDataRecord::AddColumn(Ref<vxString> name) {
  ClearError();
  if (!name) return void(Fail(errors::kNullArgument));
  auto column = MakeRef<vxDbfColumn>();
  column->SetName(std::move(name));
  // A record built by hand gets its own header with its first column. A later SetHeader replaces
  // it, and those columns with it.
  if (!header_) header_ = MakeRef<vxDbfHeader>();
  header_->AddColumn(std::move(column));
}

void vxDataRecord::SetHeader(Ref<vxDbfHeader> header) {
  ClearError();
  if (!header) return void(Fail(errors::kNullArgument));
  header_ = std::move(header);
}

}  // namespace pelorus
