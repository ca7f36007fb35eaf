// One row of an attribute table.
#pragma once

#include <cstdint>
#include <vector>

#include "shapes/dbase/data_field.h"
#include "shapes/dbase/dbf_header.h"

namespace pelorus {

// Fields and columns are counted from 1. A record that has none yet gives null for any of them, without an error.
class vxDataRecord final : public vxObject {
 public:
  int32_t GetCount();
  Ref<vxDataField> GetFieldByIndex(int32_t index);
  void AddField(Ref<vxDataField> field);

  Ref<vxString> GetColumnNameByIndex(int32_t index);
  // Every record that shares the header gets the column.
  void AddColumn(Ref<vxString> name);
  void SetHeader(Ref<vxDbfHeader> header);

 private:
  std::vector<Ref<vxDataField>> fields_;
  Ref<vxDbfHeader> header_;
};

}  // namespace pelorus
