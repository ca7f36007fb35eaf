#include "objects/rectangle.h"

#include "api/call.h"
#include "pelorus/map_objects.h"

using namespace pelorus;

PelorusRectangle* Rectangle_New() { return New<vxRectangle>(); }
void Rectangle_Delete(PelorusRectangle* handle) { Delete(handle); }
PelorusObject* Rectangle_GetErrHandle(PelorusRectangle* handle) { return handle; }

int32_t Rectangle_GetID(PelorusRectangle* handle) { return Call(handle, &vxObject::GetID); }
void Rectangle_SetID(PelorusRectangle* handle, int32_t id) { Call(handle, &vxObject::SetID, id); }

PelorusPosition* Rectangle_GetPosition1(PelorusRectangle* handle) {
  return Call(handle, &vxTwoPointObject::GetPosition1);
}
void Rectangle_SetPosition1(PelorusRectangle* handle, PelorusPosition* position) {
  Call(handle, &vxTwoPointObject::SetPosition1, position);
}
PelorusPosition* Rectangle_GetPosition2(PelorusRectangle* handle) {
  return Call(handle, &vxTwoPointObject::GetPosition2);
}
void Rectangle_SetPosition2(PelorusRectangle* handle, PelorusPosition* position) {
  Call(handle, &vxTwoPointObject::SetPosition2, position);
}

PelorusPosition* Rectangle_GetPosition(PelorusRectangle* handle) { return Call(handle, &vxMapObject::GetPosition); }
void Rectangle_SetPosition(PelorusRectangle* handle, PelorusPosition* position) {
  Call(handle, &vxMapObject::SetPosition, position);
}

int32_t Rectangle_GetOffsetX(PelorusRectangle* handle) { return Call(handle, &vxMapObject::GetOffsetX); }
void Rectangle_SetOffsetX(PelorusRectangle* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetX, pixels); }
int32_t Rectangle_GetOffsetY(PelorusRectangle* handle) { return Call(handle, &vxMapObject::GetOffsetY); }
void Rectangle_SetOffsetY(PelorusRectangle* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetY, pixels); }

int32_t Rectangle_GetWidth(PelorusRectangle* handle) { return Call(handle, &vxMapObject::GetWidth); }
void Rectangle_SetWidth(PelorusRectangle* handle, int32_t pixels) { Call(handle, &vxMapObject::SetWidth, pixels); }
int32_t Rectangle_GetHeight(PelorusRectangle* handle) { return Call(handle, &vxMapObject::GetHeight); }
void Rectangle_SetHeight(PelorusRectangle* handle, int32_t pixels) { Call(handle, &vxMapObject::SetHeight, pixels); }

PelorusPen* Rectangle_GetPen(PelorusRectangle* handle) { return Call(handle, &vxMapObject::GetPen); }
void Rectangle_SetPen(PelorusRectangle* handle, PelorusPen* pen) { Call(handle, &vxMapObject::SetPen, pen); }
PelorusBrush* Rectangle_GetBrush(PelorusRectangle* handle) { return Call(handle, &vxMapObject::GetBrush); }
void Rectangle_SetBrush(PelorusRectangle* handle, PelorusBrush* brush) { Call(handle, &vxMapObject::SetBrush, brush); }
