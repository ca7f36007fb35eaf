// One value of an attribute record.
#pragma once

#include <cstdint>

#include "core/string.h"
#include "core/time/date_time.h"

namespace pelorus {

enum class DbfFieldType : int32_t { kNone = 0, kCharacter = 1, kNumber = 2, kLogical = 3, kDate = 4 };

// The letter that a logical field held.
enum class DbfLogical : int32_t { kNone = 0, kYes = 1, kNo = 2, kTrue = 3, kFalse = 4 };

// It has a value of each type. A setter replaces its own and names the field's type, and leaves the others.
class vxDataField final : public vxObject {
 public:
  DbfFieldType GetFieldType();

  Ref<vxString> GetStrField();
  void SetStrField(Ref<vxString> text);
  double GetNumberField();
  void SetNumberField(double number);
  // The code is not checked.
  DbfLogical GetLogicalField();
  void SetLogicalField(DbfLogical logical);
  Ref<vxDateTime> GetDateField();
  void SetDateField(Ref<vxDateTime> date);

 private:
  DbfFieldType type_ = DbfFieldType::kNone;
  DbfLogical logical_ = DbfLogical::kNone;
  double number_ = 0;
  Ref<vxString> text_;  // This and the date are null until they are set.
  Ref<vxDateTime> date_;
};

}  // namespace pelorus
