/*
 * Exposes vxShapeFile as flat functions on a PelorusShapeFile handle, covering opening, reading,
 * selecting, the cache and writing. Most functions forward one method through Call; opening needs
 * a conversion of its arguments first, and the bounding box is spread over eight outputs by
 * StoreBox. Records travel as PelorusShape handles, the same type that the Shape functions take,
 * so a shape that was read can be examined with those.
 */
#include "shapes/shapefile/shape_file.h"

#include "api/call.h"
#include "api/shape_box.h"
#include "pelorus/shapes.h"

using namespace pelorus;

PelorusShapeFile* ShapeFile_New() { return New<vxShapeFile>(); }
void ShapeFile_Delete(PelorusShapeFile* handle) { Delete(handle); }
PelorusObject* ShapeFile_GetErrHandle(PelorusShapeFile* handle) { return handle; }

// The mode is cast to ShapeFileMode without a range check, so a number that names no mode still
// reaches vxShapeFile::Open.
void ShapeFile_Open(PelorusShapeFile* handle, const char16_t* name, int32_t mode) {
  // A lambda is used because both arguments need converting. It captures the name by value, but
  // that copies the pointer only, so the caller's text must stay valid until this call returns.
  Call(handle, [=](vxShapeFile& file) { file.Open(vxString::FromWide(name), static_cast<ShapeFileMode>(mode)); });
}

void ShapeFile_Close(PelorusShapeFile* handle) { Call(handle, &vxShapeFile::Close); }

PelorusShapeFile* ShapeFile_Copy(PelorusShapeFile* handle) { return Call(handle, &vxShapeFile::Copy); }

// The old value of *name is overwritten and not released, so a caller should not pass a variable
// that still owns a string. The pointer itself must not be null.
void ShapeFile_GetFileName(PelorusShapeFile* handle, BSTR* name) { *name = Call(handle, &vxShapeFile::GetFileName); }

// As in Shape_GetBoundingBox, all eight outputs are written, so each needs a valid pointer.
void ShapeFile_GetBoundingBox(PelorusShapeFile* handle, double* x_min, double* x_max, double* y_min, double* y_max,
                              double* z_min, double* z_max, double* m_min, double* m_max) {
  StoreBox(Call(handle, &vxShapeFile::GetBoundingBox), x_min, x_max, y_min, y_max, z_min, z_max, m_min, m_max);
}

int32_t ShapeFile_GetShapeFileType(PelorusShapeFile* handle) { return Call(handle, &vxShapeFile::GetShapeFileType); }
void ShapeFile_SetShapeFileType(PelorusShapeFile* handle, int32_t type) {
  Call(handle, &vxShapeFile::SetShapeFileType, type);
}

PelorusBool ShapeFile_GetReadOnly(PelorusShapeFile* handle) { return Call(handle, &vxShapeFile::GetReadOnly); }
void ShapeFile_SetReadOnly(PelorusShapeFile* handle, PelorusBool read_only) {
  Call(handle, &vxShapeFile::SetReadOnly, read_only);
}

PelorusPosition* ShapeFile_GetDatumGridTemplate(PelorusShapeFile* handle) {
  return Call(handle, &vxShapeFile::GetDatumGridTemplate);
}
void ShapeFile_SetDatumGridTemplate(PelorusShapeFile* handle, PelorusPosition* position) {
  Call(handle, &vxShapeFile::SetDatumGridTemplate, position);
}

PelorusShape* ShapeFile_Read(PelorusShapeFile* handle) { return Call(handle, &vxShapeFile::Read); }

void ShapeFile_Seek(PelorusShapeFile* handle, int32_t record_number) {
  Call(handle, &vxShapeFile::Seek, record_number);
}

PelorusDataRecord* ShapeFile_GetAttributeByID(PelorusShapeFile* handle, int32_t id) {
  return Call(handle, &vxShapeFile::GetAttributeByID, id);
}

void ShapeFile_SelectAll(PelorusShapeFile* handle) { Call(handle, &vxShapeFile::SelectAll); }

// The limits are ordered by axis, both x values before both y values, which matches the order of
// ShapeFile_GetBoundingBox.
void ShapeFile_SelectByBoundingBoxAndResolution(PelorusShapeFile* handle, const double* x_min, const double* x_max,
                                                const double* y_min, const double* y_max, const double* resolution) {
  Call(handle, &vxShapeFile::SelectByBoundingBoxAndResolution, x_min, x_max, y_min, y_max, resolution);
}

void ShapeFile_SelectByIsInside(PelorusShapeFile* handle, PelorusPosition* position) {
  Call(handle, &vxShapeFile::SelectByIsInside, position);
}

PelorusBool ShapeFile_IsCacheInitialized(PelorusShapeFile* handle) {
  return Call(handle, &vxShapeFile::IsCacheInitialized);
}

void ShapeFile_WriteCache(PelorusShapeFile* handle) { Call(handle, &vxShapeFile::WriteCache); }

void ShapeFile_Write(PelorusShapeFile* handle, PelorusShape* shape) { Call(handle, &vxShapeFile::Write, shape); }

void ShapeFile_WriteProjection(PelorusShapeFile* handle) { Call(handle, &vxShapeFile::WriteProjection); }
