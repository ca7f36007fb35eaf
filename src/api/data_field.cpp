/*
 * Gives C callers typed access to one vxDataField as text, number, logical or date. Most exports
 * forward to a single method, but the date ones use lambdas, because C passes three integers where
 * the class uses one vxDateTime.
 */
#include "shapes/dbase/data_field.h"

#include "api/call.h"
#include "pelorus/shapes.h"

using namespace pelorus;

PelorusDataField* DataField_New() { return New<vxDataField>(); }
void DataField_Delete(PelorusDataField* handle) { Delete(handle); }
PelorusObject* DataField_GetErrHandle(PelorusDataField* handle) { return handle; }

int32_t DataField_GetFieldType(PelorusDataField* handle) { return Call(handle, &vxDataField::GetFieldType); }

// The caller receives a new BSTR and must free it; whatever the variable held before is
// overwritten, not freed.
void DataField_GetStrField(PelorusDataField* handle, BSTR* text) { *text = Call(handle, &vxDataField::GetStrField); }
void DataField_SetStrField(PelorusDataField* handle, const char16_t* text) {
  Call(handle, &vxDataField::SetStrField, text);
}

void DataField_GetNumberField(PelorusDataField* handle, double* number) {
  *number = Call(handle, &vxDataField::GetNumberField);
}
// This double comes by value, not by pointer as in the datum and grid setters.
void DataField_SetNumberField(PelorusDataField* handle, double number) {
  Call(handle, &vxDataField::SetNumberField, number);
}

int32_t DataField_GetLogicalField(PelorusDataField* handle) { return Call(handle, &vxDataField::GetLogicalField); }
void DataField_SetLogicalField(PelorusDataField* handle, int32_t logical) {
  Call(handle, &vxDataField::SetLogicalField, logical);
}

void DataField_GetDateField(PelorusDataField* handle, int32_t* year, int32_t* month, int32_t* day) {
  *year = *month = *day = 0;
  // The lambda returns nothing, so Call has no neutral result to hand back; the zeros written
  // beforehand are what the caller sees if GetDateField throws.
  Call(handle, [=](vxDataField& field) {
    const Ref<vxDateTime> date = field.GetDateField();
    *year = date->GetYear();
    *month = date->GetMonth();
    *day = date->GetDay();
  });
}
void DataField_SetDateField(PelorusDataField* handle, int32_t year, int32_t month, int32_t day) {
  // The date object is made inside the body so that a failed allocation becomes the field's error.
  Call(handle, [=](vxDataField& field) { field.SetDateField(MakeRef<vxDateTime>(year, month, day, 0, 0, 0, 0)); });
}
