/*
 * Lets C callers build and read a vxDataRecord, its fields and its column names, by forwarding to
 * the class; indexes are passed on unchecked.
 */
#include "shapes/dbase/data_record.h"

#include "api/call.h"
#include "pelorus/shapes.h"

using namespace pelorus;

PelorusDataRecord* DataRecord_New() { return New<vxDataRecord>(); }
void DataRecord_Delete(PelorusDataRecord* handle) { Delete(handle); }
PelorusObject* DataRecord_GetErrHandle(PelorusDataRecord* handle) { return handle; }

int32_t DataRecord_GetCount(PelorusDataRecord* handle) { return Call(handle, &vxDataRecord::GetCount); }

PelorusDataField* DataRecord_GetFieldByIndex(PelorusDataRecord* handle, int32_t index) {
  return Call(handle, &vxDataRecord::GetFieldByIndex, index);
}

void DataRecord_AddField(PelorusDataRecord* handle, PelorusDataField* field) {
  Call(handle, &vxDataRecord::AddField, field);
}

// Returns a new BSTR for the caller to free, an empty one if the method gives a null string or
// throws.
void DataRecord_GetColumnNameByIndex(PelorusDataRecord* handle, int32_t index, BSTR* name) {
  *name = Call(handle, &vxDataRecord::GetColumnNameByIndex, index);
}

void DataRecord_AddColumn(PelorusDataRecord* handle, const char16_t* name) {
  Call(handle, &vxDataRecord::AddColumn, name);
}

void DataRecord_SetHeader(PelorusDataRecord* handle, PelorusObject* header) {
  // The header has no handle family of its own, so it comes as a PelorusObject and is identified
  // at run time. A null handle or an object of another class reaches SetHeader as a null Ref.
  Call(handle, [=](vxDataRecord& record) { record.SetHeader(Ref{dynamic_cast<vxDbfHeader*>(FromHandle(header))}); });
}
