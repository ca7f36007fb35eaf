/*
 * Exposes vxLabel to C callers: text, font and alignment from the label itself, and placement,
 * size, pen and brush shared with other map objects. Each export makes one Call, and the class
 * named in the method pointer decides whose version is looked up. Several properties are read
 * through vxMapObject but set through vxLabel, so getter and setter should not be made uniform
 * without checking both classes.
 */
#include "objects/label.h"

#include "api/call.h"
#include "pelorus/map_objects.h"

using namespace pelorus;

PelorusLabel* Label_New() { return New<vxLabel>(); }
void Label_Delete(PelorusLabel* handle) { Delete(handle); }
PelorusObject* Label_GetErrHandle(PelorusLabel* handle) { return handle; }

int32_t Label_GetID(PelorusLabel* handle) { return Call(handle, &vxObject::GetID); }
void Label_SetID(PelorusLabel* handle, int32_t id) { Call(handle, &vxObject::SetID, id); }

// The BSTR is allocated for this call and belongs to the caller, so later changes to the label do
// not alter it.
void Label_GetText(PelorusLabel* handle, BSTR* text) { *text = Call(handle, &vxLabel::GetText); }
// The text is converted to a vxString before the method runs, so the caller's buffer is needed
// only during the call.
void Label_SetText(PelorusLabel* handle, const char16_t* text) { Call(handle, &vxLabel::SetText, text); }

PelorusTextFont* Label_GetTextFont(PelorusLabel* handle) { return Call(handle, &vxLabel::GetTextFont); }
void Label_SetTextFont(PelorusLabel* handle, PelorusTextFont* font) { Call(handle, &vxLabel::SetTextFont, font); }

// Enums cross as plain numbers: Call casts them to int32_t on the way out, and to the parameter's
// type on the way in, without a range check.
int32_t Label_GetTextHAlign(PelorusLabel* handle) { return Call(handle, &vxLabel::GetTextHAlign); }
void Label_SetTextHAlign(PelorusLabel* handle, int32_t align) { Call(handle, &vxLabel::SetTextHAlign, align); }
int32_t Label_GetTextVAlign(PelorusLabel* handle) { return Call(handle, &vxLabel::GetTextVAlign); }
void Label_SetTextVAlign(PelorusLabel* handle, int32_t align) { Call(handle, &vxLabel::SetTextVAlign, align); }

PelorusPosition* Label_GetPosition(PelorusLabel* handle) { return Call(handle, &vxMapObject::GetPosition); }
void Label_SetPosition(PelorusLabel* handle, PelorusPosition* position) {
  Call(handle, &vxMapObject::SetPosition, position);
}

// These alignments belong to vxMapObject and are set apart from the text alignments above; neither
// export touches the other's value.
int32_t Label_GetAlignX(PelorusLabel* handle) { return Call(handle, &vxMapObject::GetAlignX); }
void Label_SetAlignX(PelorusLabel* handle, int32_t align) { Call(handle, &vxMapObject::SetAlignX, align); }
int32_t Label_GetAlignY(PelorusLabel* handle) { return Call(handle, &vxMapObject::GetAlignY); }
void Label_SetAlignY(PelorusLabel* handle, int32_t align) { Call(handle, &vxMapObject::SetAlignY, align); }

int32_t Label_GetOffsetX(PelorusLabel* handle) { return Call(handle, &vxMapObject::GetOffsetX); }
void Label_SetOffsetX(PelorusLabel* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetX, pixels); }
int32_t Label_GetOffsetY(PelorusLabel* handle) { return Call(handle, &vxMapObject::GetOffsetY); }
void Label_SetOffsetY(PelorusLabel* handle, int32_t pixels) { Call(handle, &vxMapObject::SetOffsetY, pixels); }

int32_t Label_GetWidth(PelorusLabel* handle) { return Call(handle, &vxMapObject::GetWidth); }
// Goes through vxLabel, where the ellipse uses vxMapObject::SetWidth, so that a version declared
// by the label is the one called. The same holds for height, pen and brush.
void Label_SetWidth(PelorusLabel* handle, int32_t pixels) { Call(handle, &vxLabel::SetWidth, pixels); }
int32_t Label_GetHeight(PelorusLabel* handle) { return Call(handle, &vxMapObject::GetHeight); }
void Label_SetHeight(PelorusLabel* handle, int32_t pixels) { Call(handle, &vxLabel::SetHeight, pixels); }

PelorusPen* Label_GetPen(PelorusLabel* handle) { return Call(handle, &vxMapObject::GetPen); }
void Label_SetPen(PelorusLabel* handle, PelorusPen* pen) { Call(handle, &vxLabel::SetPen, pen); }
PelorusBrush* Label_GetBrush(PelorusLabel* handle) { return Call(handle, &vxMapObject::GetBrush); }
void Label_SetBrush(PelorusLabel* handle, PelorusBrush* brush) { Call(handle, &vxLabel::SetBrush, brush); }
