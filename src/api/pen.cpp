#include "draw/pen.h"

#include "api/call.h"
#include "pelorus/draw.h"

using namespace pelorus;

PelorusPen* Pen_New() { return New<vxPen>(); }
void Pen_Delete(PelorusPen* handle) { Delete(handle); }
PelorusObject* Pen_GetErrHandle(PelorusPen* handle) { return handle; }

PelorusShort Pen_GetRed(PelorusPen* handle) { return Call(handle, &vxPen::GetRed); }
PelorusShort Pen_GetGreen(PelorusPen* handle) { return Call(handle, &vxPen::GetGreen); }
PelorusShort Pen_GetBlue(PelorusPen* handle) { return Call(handle, &vxPen::GetBlue); }
void Pen_SetRed(PelorusPen* handle, PelorusShort red) { Call(handle, &vxPen::SetRed, red); }
void Pen_SetGreen(PelorusPen* handle, PelorusShort green) { Call(handle, &vxPen::SetGreen, green); }
void Pen_SetBlue(PelorusPen* handle, PelorusShort blue) { Call(handle, &vxPen::SetBlue, blue); }

PelorusShort Pen_GetWidth(PelorusPen* handle) { return Call(handle, &vxPen::GetWidth); }
void Pen_SetWidth(PelorusPen* handle, PelorusShort width) { Call(handle, &vxPen::SetWidth, width); }

int32_t Pen_GetStyle(PelorusPen* handle) { return Call(handle, &vxPen::GetStyle); }
void Pen_SetStyle(PelorusPen* handle, int32_t style) { Call(handle, &vxPen::SetStyle, style); }
