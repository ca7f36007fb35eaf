/*
 * Keeps a value of each type side by side with a type tag; a getter returns its own value whatever
 * the tag says. Every call clears the last error first, so read an error before calling again.
 */
#include "shapes/dbase/data_field.h"

namespace pelorus {

DbfFieldType vxDataField::GetFieldType() {
  ClearError();
  return type_;
}

Ref<vxString> vxDataField::GetStrField() {
  ClearError();
  // The empty string is new at each call and is not stored, so changing it does not change the
  // field.
  return text_ ? text_ : MakeRef<vxString>();
}

void vxDataField::SetStrField(Ref<vxString> text) {
  ClearError();
  type_ = DbfFieldType::kCharacter;
  if (!text) return void(Fail(errors::kNullArgument));
  text_ = std::move(text);
}

double vxDataField::GetNumberField() {
  ClearError();
  return number_;
}

void vxDataField::SetNumberField(double number) {
  ClearError();
  type_ = DbfFieldType::kNumber;
  number_ = number;
}

DbfLogical vxDataField::GetLogicalField() {
  ClearError();
  return logical_;
}

void vxDataField::SetLogicalField(DbfLogical logical) {
  ClearError();
  type_ = DbfFieldType::kLogical;
  logical_ = logical;
}

Ref<vxDateTime> vxDataField::GetDateField() {
  ClearError();
  return date_ ? date_ : MakeRef<vxDateTime>();
}

void vxDataField::SetDateField(Ref<vxDateTime> date) {
  ClearError();
  // A null date leaves both the type and the old date in place.
  if (!date) return void(Fail(errors::kNullArgument));
  type_ = DbfFieldType::kDate;
  date_ = std::move(date);
}

}  // namespace pelorus
