/*
 * Exposes the properties of a vxTextFont, each with a getter and a setter that go through Call.
 * The colour is exchanged as a PelorusPen handle and not as a number.
 */
#include "draw/text_font.h"

#include "api/call.h"
#include "pelorus/draw.h"

using namespace pelorus;

PelorusTextFont* TextFont_New() { return New<vxTextFont>(); }
void TextFont_Delete(PelorusTextFont* handle) { Delete(handle); }
PelorusObject* TextFont_GetErrHandle(PelorusTextFont* handle) { return handle; }

PelorusBool TextFont_GetBold(PelorusTextFont* handle) { return Call(handle, &vxTextFont::GetBold); }
void TextFont_SetBold(PelorusTextFont* handle, PelorusBool bold) { Call(handle, &vxTextFont::SetBold, bold); }
PelorusBool TextFont_GetItalic(PelorusTextFont* handle) { return Call(handle, &vxTextFont::GetItalic); }
void TextFont_SetItalic(PelorusTextFont* handle, PelorusBool italic) { Call(handle, &vxTextFont::SetItalic, italic); }

PelorusPen* TextFont_GetColor(PelorusTextFont* handle) { return Call(handle, &vxTextFont::GetColor); }
void TextFont_SetColor(PelorusTextFont* handle, PelorusPen* pen) { Call(handle, &vxTextFont::SetColor, pen); }

// Writes *face without a null check and without releasing a string already held there.
void TextFont_GetFace(PelorusTextFont* handle, BSTR* face) { *face = Call(handle, &vxTextFont::GetFace); }
void TextFont_SetFace(PelorusTextFont* handle, const WCHAR* face) { Call(handle, &vxTextFont::SetFace, face); }

// The size goes out through `points`, as a double, so fractions such as 10.5 can be expressed; the
// setter likewise takes a pointer.
double* TextFont_GetSize(PelorusTextFont* handle, double* points) {
  return Store(points, Call(handle, &vxTextFont::GetSize));
}
void TextFont_SetSize(PelorusTextFont* handle, const double* points) { Call(handle, &vxTextFont::SetSize, points); }
