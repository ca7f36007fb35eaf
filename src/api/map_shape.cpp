#include "mapshapes/map_shape.h"

#include "api/map_object_handles.h"
#include "pelorus/map_shapes.h"

using namespace pelorus;

void MapShape_Delete(PelorusMapShape* handle) { Delete(handle); }
PelorusObject* MapShape_GetErrHandle(PelorusMapShape* handle) { return handle; }

int32_t MapShape_GetID(PelorusMapShape* handle) { return Call(handle, &vxObject::GetID); }
void MapShape_SetID(PelorusMapShape* handle, int32_t id) { Call(handle, &vxObject::SetID, id); }

PelorusShape* MapShape_GetShape(PelorusMapShape* handle) { return Call(handle, &vxMapShape::GetShape); }

PelorusPen* MapShape_GetBorder(PelorusMapShape* handle) { return Call(handle, &vxMapObject::GetPen); }
void MapShape_SetBorder(PelorusMapShape* handle, PelorusPen* pen) { Call(handle, &vxMapObject::SetPen, pen); }
PelorusBrush* MapShape_GetBackground(PelorusMapShape* handle) { return Call(handle, &vxMapObject::GetBrush); }
void MapShape_SetBackground(PelorusMapShape* handle, PelorusBrush* brush) {
  Call(handle, &vxMapObject::SetBrush, brush);
}

PelorusPosition* MapShape_GetPosition(PelorusMapShape* handle) { return Call(handle, &vxMapObject::GetPosition); }
void MapShape_SetPosition(PelorusMapShape* handle, PelorusPosition* position) {
  Call(handle, &vxMapObject::SetPosition, position);
}

int32_t MapShape_GetOffsetX(PelorusMapShape* handle) { return Call(handle, &vxMapObject::GetOffsetX); }
void MapShape_SetOffsetX(PelorusMapShape* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetX, pixels); }
int32_t MapShape_GetOffsetY(PelorusMapShape* handle) { return Call(handle, &vxMapObject::GetOffsetY); }
void MapShape_SetOffsetY(PelorusMapShape* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetY, pixels); }

int32_t MapShape_GetAlignX(PelorusMapShape* handle) { return Call(handle, &vxMapObject::GetAlignX); }
void MapShape_SetAlignX(PelorusMapShape* handle, int32_t align) { Call(handle, &vxMapObject::SetAlignX, align); }
int32_t MapShape_GetAlignY(PelorusMapShape* handle) { return Call(handle, &vxMapObject::GetAlignY); }
void MapShape_SetAlignY(PelorusMapShape* handle, int32_t align) { Call(handle, &vxMapObject::SetAlignY, align); }

PelorusMapObject* MapShape_GetNodeObject(PelorusMapShape* handle, int32_t node_id, int32_t* type) {
  return MapObjectToHandle(Call(handle, &vxMapShape::GetNodeObject, node_id), type);
}
void MapShape_SetNodeObject(PelorusMapShape* handle, int32_t node_id, PelorusMapObject* object, int32_t type) {
  Call(handle, &vxMapShape::SetNodeObject, node_id, MapObjectFromHandle(object, type));
}

PelorusMapObject* MapShape_GetNodeTemplate(PelorusMapShape* handle, int32_t* type) {
  return MapObjectToHandle(Call(handle, &vxMapShape::GetNodeTemplate), type);
}
void MapShape_SetNodeTemplate(PelorusMapShape* handle, PelorusMapObject* object, int32_t type) {
  Call(handle, &vxMapShape::SetNodeTemplate, MapObjectFromHandle(object, type));
}
