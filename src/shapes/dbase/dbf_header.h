// The description of a dBase table and of its columns.
#pragma once

#include <cstdint>
#include <vector>

#include "core/string.h"
#include "core/version.h"
#include "shapes/dbase/data_field.h"

namespace pelorus {

class vxDbfColumn final : public vxObject {
 public:
  Ref<vxString> GetName() const { return name_; }
  void SetName(Ref<vxString> name);
  DbfFieldType GetType() const { return type_; }
  void SetType(DbfFieldType type) { type_ = type; }
  // The width of the field in a record, in bytes.
  int32_t GetLength() const { return length_; }
  void SetLength(int32_t length);

 private:
  Ref<vxString> name_ = MakeRef<vxString>();
  DbfFieldType type_ = DbfFieldType::kNone;
  int32_t length_ = 0;
};

// All records of a file share one header, and threads may share those, so the object lock guards its columns.
class vxDbfHeader final : public vxObject {
 public:
  void SetVersion(Ref<vxVersion> version);

  int32_t GetRecordCount() const { return record_count_; }
  void SetRecordCount(int32_t count) { record_count_ = count; }
  // The columns that the file has. Those added later do not count.
  int32_t GetFieldCount() const { return field_count_; }
  void SetFieldCount(int32_t count) { field_count_ = count; }
  // In bytes, with the deletion flag.
  int32_t GetRecordLength() const { return record_length_; }
  void SetRecordLength(int32_t length) { record_length_ = length; }
  // The bytes before the first record.
  int32_t GetHeaderLength() const { return header_length_; }
  void SetHeaderLength(int32_t length) { header_length_ = length; }

  void AddColumn(Ref<vxDbfColumn> column);
  // From 1. A header without columns gives null and no error.
  Ref<vxDbfColumn> GetColumn(int32_t index);

 private:
  Ref<vxVersion> version_;
  std::vector<Ref<vxDbfColumn>> columns_;
  int32_t record_length_ = 0;
  int32_t header_length_ = 0;
  int32_t field_count_ = 0;
  int32_t record_count_ = 0;
};

}  // namespace pelorus
