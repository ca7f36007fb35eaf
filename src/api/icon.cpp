/*
 * Exposes vxIcon to C callers as an object placed on a map. Shared properties go through vxObject
 * and vxMapObject, while the name and the setters for zoom and rotation go through vxIcon. The
 * class also stands behind PelorusIconData, which has its own set of exports.
 */
#include "objects/icon.h"

#include "api/call.h"
#include "pelorus/map_objects.h"

using namespace pelorus;

PelorusIcon* Icon_New() { return New<vxIcon>(); }
void Icon_Delete(PelorusIcon* handle) { Delete(handle); }
PelorusObject* Icon_GetErrHandle(PelorusIcon* handle) { return handle; }

int32_t Icon_GetID(PelorusIcon* handle) { return Call(handle, &vxObject::GetID); }
void Icon_SetID(PelorusIcon* handle, int32_t id) { Call(handle, &vxObject::SetID, id); }

void Icon_GetName(PelorusIcon* handle, BSTR* text) { *text = Call(handle, &vxIcon::GetName); }

PelorusPosition* Icon_GetPosition(PelorusIcon* handle) { return Call(handle, &vxMapObject::GetPosition); }
void Icon_SetPosition(PelorusIcon* handle, PelorusPosition* position) {
  Call(handle, &vxMapObject::SetPosition, position);
}

int32_t Icon_GetOffsetX(PelorusIcon* handle) { return Call(handle, &vxMapObject::GetOffsetX); }
void Icon_SetOffsetX(PelorusIcon* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetX, pixels); }
int32_t Icon_GetOffsetY(PelorusIcon* handle) { return Call(handle, &vxMapObject::GetOffsetY); }
void Icon_SetOffsetY(PelorusIcon* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetY, pixels); }

// Width and height can only be read through this handle; unlike the ellipse and the label, the
// icon has no export to set them.
int32_t Icon_GetWidth(PelorusIcon* handle) { return Call(handle, &vxMapObject::GetWidth); }
int32_t Icon_GetHeight(PelorusIcon* handle) { return Call(handle, &vxMapObject::GetHeight); }

void Icon_GetZoom(PelorusIcon* handle, double* zoom) { *zoom = Call(handle, &vxMapObject::GetZoom); }
// The setter is looked up in vxIcon although the getter is vxMapObject's. Naming the base here
// could bypass a version that the icon declares for itself.
void Icon_SetZoom(PelorusIcon* handle, const double* zoom) { Call(handle, &vxIcon::SetZoom, zoom); }

void Icon_GetRotation(PelorusIcon* handle, double* degrees) { *degrees = Call(handle, &vxMapObject::GetRotation); }
void Icon_SetRotation(PelorusIcon* handle, const double* degrees) { Call(handle, &vxIcon::SetRotation, degrees); }
