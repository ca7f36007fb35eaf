/*
 * Exposes vxBrush to C callers as flat exports that hand each handle on to New, Call or Delete and
 * keep no state of their own. A handle from Brush_New carries one reference, which the caller
 * gives back through Brush_Delete.
 */
#include "draw/brush.h"

#include "api/call.h"
#include "pelorus/draw.h"

using namespace pelorus;

PelorusBrush* Brush_New() { return New<vxBrush>(); }
void Brush_Delete(PelorusBrush* handle) { Delete(handle); }
PelorusObject* Brush_GetErrHandle(PelorusBrush* handle) { return handle; }

// The cast keeps the low 16 bits as a signed number, whatever the width of PelorusShort: 40000
// would come out as -25536.
PelorusShort Brush_GetRed(PelorusBrush* handle) { return static_cast<int16_t>(Call(handle, &vxBrush::GetRed)); }
PelorusShort Brush_GetGreen(PelorusBrush* handle) { return static_cast<int16_t>(Call(handle, &vxBrush::GetGreen)); }
PelorusShort Brush_GetBlue(PelorusBrush* handle) { return static_cast<int16_t>(Call(handle, &vxBrush::GetBlue)); }
void Brush_SetRed(PelorusBrush* handle, PelorusShort red) { Call(handle, &vxBrush::SetRed, static_cast<int16_t>(red)); }
void Brush_SetGreen(PelorusBrush* handle, PelorusShort green) {
  Call(handle, &vxBrush::SetGreen, static_cast<int16_t>(green));
}
void Brush_SetBlue(PelorusBrush* handle, PelorusShort blue) {
  Call(handle, &vxBrush::SetBlue, static_cast<int16_t>(blue));
}

PelorusBool Brush_GetTransparent(PelorusBrush* handle) { return Call(handle, &vxBrush::GetTransparent); }
// Where the method takes a bool, only the low byte counts, so 256 is read as false and 255 as
// true.
void Brush_SetTransparent(PelorusBrush* handle, PelorusBool transparent) {
  Call(handle, &vxBrush::SetTransparent, transparent);
}

int32_t Brush_GetStyle(PelorusBrush* handle) { return Call(handle, &vxBrush::GetStyle); }
void Brush_SetStyle(PelorusBrush* handle, int32_t style) { Call(handle, &vxBrush::SetStyle, style); }
