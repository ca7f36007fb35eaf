#include "objects/line.h"

#include "api/call.h"
#include "pelorus/map_objects.h"

using namespace pelorus;

PelorusLine* Line_New() { return New<vxLine>(); }
void Line_Delete(PelorusLine* handle) { Delete(handle); }
PelorusObject* Line_GetErrHandle(PelorusLine* handle) { return handle; }

int32_t Line_GetID(PelorusLine* handle) { return Call(handle, &vxObject::GetID); }
void Line_SetID(PelorusLine* handle, int32_t id) { Call(handle, &vxObject::SetID, id); }

PelorusPosition* Line_GetPosition1(PelorusLine* handle) { return Call(handle, &vxTwoPointObject::GetPosition1); }
void Line_SetPosition1(PelorusLine* handle, PelorusPosition* position) {
  Call(handle, &vxTwoPointObject::SetPosition1, position);
}
PelorusPosition* Line_GetPosition2(PelorusLine* handle) { return Call(handle, &vxTwoPointObject::GetPosition2); }
void Line_SetPosition2(PelorusLine* handle, PelorusPosition* position) {
  Call(handle, &vxTwoPointObject::SetPosition2, position);
}

PelorusPen* Line_GetPen(PelorusLine* handle) { return Call(handle, &vxMapObject::GetPen); }
void Line_SetPen(PelorusLine* handle, PelorusPen* pen) { Call(handle, &vxMapObject::SetPen, pen); }
