/*
 * Exposes vxIcon under a second handle type, PelorusIconData, with the description, size and
 * background that the PelorusIcon exports leave out. There is no New here, and New on vxIcon
 * yields a PelorusIcon.
 */
#include "api/call.h"
#include "objects/icon.h"
#include "pelorus/maps.h"

using namespace pelorus;

// Drops one reference, just as Icon_Delete does, since both handle types lead to the same vxObject
// part.
void IconData_Delete(PelorusIconData* handle) { Delete(handle); }
PelorusObject* IconData_GetErrHandle(PelorusIconData* handle) { return handle; }

void IconData_GetName(PelorusIconData* handle, BSTR* text) { *text = Call(handle, &vxIcon::GetName); }

void IconData_GetDescription(PelorusIconData* handle, BSTR* text) { *text = Call(handle, &vxIcon::GetDescription); }

PelorusPoint* IconData_GetSize(PelorusIconData* handle) { return Call(handle, &vxIcon::GetSize); }

PelorusBrush* IconData_GetBackground(PelorusIconData* handle) { return Call(handle, &vxIcon::GetBackground); }
void IconData_SetBackground(PelorusIconData* handle, PelorusBrush* brush) {
  Call(handle, &vxIcon::SetBackground, brush);
}

// These are the same vxMapObject methods that the PelorusIcon exports call.
int32_t IconData_GetOffsetX(PelorusIconData* handle) { return Call(handle, &vxMapObject::GetOffsetX); }
void IconData_SetOffsetX(PelorusIconData* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetX, pixels); }
int32_t IconData_GetOffsetY(PelorusIconData* handle) { return Call(handle, &vxMapObject::GetOffsetY); }
void IconData_SetOffsetY(PelorusIconData* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetY, pixels); }
