/*
 * Exposes vxEllipse to C callers. Apart from creation, everything goes to methods of its bases
 * vxObject and vxMapObject: Call finds the vxEllipse behind the handle, and the reference then
 * converts to the class that the method pointer names. That conversion needs the full class
 * definition, not just the forward declaration in the handle table.
 */
#include "objects/ellipse.h"

#include "api/call.h"
#include "pelorus/map_objects.h"

using namespace pelorus;

PelorusEllipse* Ellipse_New() { return New<vxEllipse>(); }
void Ellipse_Delete(PelorusEllipse* handle) { Delete(handle); }
PelorusObject* Ellipse_GetErrHandle(PelorusEllipse* handle) { return handle; }

// A handle is the address of the vxObject part, and the ID is kept at that level.
int32_t Ellipse_GetID(PelorusEllipse* handle) { return Call(handle, &vxObject::GetID); }
void Ellipse_SetID(PelorusEllipse* handle, int32_t id) { Call(handle, &vxObject::SetID, id); }

PelorusPosition* Ellipse_GetPosition(PelorusEllipse* handle) { return Call(handle, &vxMapObject::GetPosition); }
void Ellipse_SetPosition(PelorusEllipse* handle, PelorusPosition* position) {
  Call(handle, &vxMapObject::SetPosition, position);
}

// Offsets and sizes are whole pixels and are not checked here, so negative numbers reach the
// object as they are.
int32_t Ellipse_GetOffsetX(PelorusEllipse* handle) { return Call(handle, &vxMapObject::GetOffsetX); }
void Ellipse_SetOffsetX(PelorusEllipse* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetX, pixels); }
int32_t Ellipse_GetOffsetY(PelorusEllipse* handle) { return Call(handle, &vxMapObject::GetOffsetY); }
void Ellipse_SetOffsetY(PelorusEllipse* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetY, pixels); }

int32_t Ellipse_GetWidth(PelorusEllipse* handle) { return Call(handle, &vxMapObject::GetWidth); }
void Ellipse_SetWidth(PelorusEllipse* handle, int32_t pixels) { Call(handle, &vxMapObject::SetWidth, pixels); }
int32_t Ellipse_GetHeight(PelorusEllipse* handle) { return Call(handle, &vxMapObject::GetHeight); }
void Ellipse_SetHeight(PelorusEllipse* handle, int32_t pixels) { Call(handle, &vxMapObject::SetHeight, pixels); }

PelorusPen* Ellipse_GetPen(PelorusEllipse* handle) { return Call(handle, &vxMapObject::GetPen); }
// A null pen is passed on as a null pointer or null Ref; this layer does not reject it.
void Ellipse_SetPen(PelorusEllipse* handle, PelorusPen* pen) { Call(handle, &vxMapObject::SetPen, pen); }
PelorusBrush* Ellipse_GetBrush(PelorusEllipse* handle) { return Call(handle, &vxMapObject::GetBrush); }
void Ellipse_SetBrush(PelorusEllipse* handle, PelorusBrush* brush) { Call(handle, &vxMapObject::SetBrush, brush); }
