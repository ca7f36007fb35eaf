#include "mapshapes/map_shape_file.h"

#include "api/map_object_handles.h"
#include "pelorus/map_shapes.h"

using namespace pelorus;

void MapShapeFile_Delete(PelorusMapShapeFile* handle) { Delete(handle); }
PelorusObject* MapShapeFile_GetErrHandle(PelorusMapShapeFile* handle) { return handle; }

int32_t MapShapeFile_GetID(PelorusMapShapeFile* handle) { return Call(handle, &vxObject::GetID); }
void MapShapeFile_SetID(PelorusMapShapeFile* handle, int32_t id) { Call(handle, &vxObject::SetID, id); }

PelorusShapeFile* MapShapeFile_GetShapeFile(PelorusMapShapeFile* handle) {
  return Call(handle, &vxMapShapeFile::GetShapeFile);
}

PelorusPen* MapShapeFile_GetBorder(PelorusMapShapeFile* handle) { return Call(handle, &vxMapObject::GetPen); }
void MapShapeFile_SetBorder(PelorusMapShapeFile* handle, PelorusPen* pen) { Call(handle, &vxMapObject::SetPen, pen); }
PelorusBrush* MapShapeFile_GetBackground(PelorusMapShapeFile* handle) { return Call(handle, &vxMapObject::GetBrush); }
void MapShapeFile_SetBackground(PelorusMapShapeFile* handle, PelorusBrush* brush) {
  Call(handle, &vxMapObject::SetBrush, brush);
}

double* MapShapeFile_GetResolution(PelorusMapShapeFile* handle, double* pixels) {
  return Store(pixels, Call(handle, &vxMapShapeFile::GetResolution));
}
void MapShapeFile_SetResolution(PelorusMapShapeFile* handle, const double* pixels) {
  Call(handle, &vxMapShapeFile::SetResolution, pixels);
}

PelorusMapObject* MapShapeFile_GetNodeTemplate(PelorusMapShapeFile* handle, int32_t* type) {
  return MapObjectToHandle(Call(handle, &vxMapShapeFile::GetNodeTemplate), type);
}
void MapShapeFile_SetNodeTemplate(PelorusMapShapeFile* handle, PelorusMapObject* object, int32_t type) {
  Call(handle, &vxMapShapeFile::SetNodeTemplate, MapObjectFromHandle(object, type));
}

PelorusLabelTemplate* MapShapeFile_GetLabelTemplate(PelorusMapShapeFile* handle) {
  return Call(handle, &vxMapShapeFile::GetLabelTemplate);
}
void MapShapeFile_SetLabelTemplate(PelorusMapShapeFile* handle, PelorusLabelTemplate* label_template) {
  Call(handle, &vxMapShapeFile::SetLabelTemplate, label_template);
}

PelorusBool MapShapeFile_GetShowLabels(PelorusMapShapeFile* handle) {
  return Call(handle, &vxMapShapeFile::GetShowLabels);
}
void MapShapeFile_SetShowLabels(PelorusMapShapeFile* handle, PelorusBool show) {
  Call(handle, &vxMapShapeFile::SetShowLabels, show);
}
