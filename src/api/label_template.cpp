#include "mapshapes/labels/label_template.h"

#include "api/call.h"
#include "pelorus/map_shapes.h"

using namespace pelorus;

PelorusLabelTemplate* LabelTemplate_New() { return New<vxLabelTemplate>(); }
void LabelTemplate_Delete(PelorusLabelTemplate* handle) { Delete(handle); }
PelorusObject* LabelTemplate_GetErrHandle(PelorusLabelTemplate* handle) { return handle; }

int32_t LabelTemplate_GetColumnIndex(PelorusLabelTemplate* handle) {
  return Call(handle, &vxLabelTemplate::GetColumnIndex);
}
void LabelTemplate_SetColumnIndex(PelorusLabelTemplate* handle, int32_t index) {
  Call(handle, &vxLabelTemplate::SetColumnIndex, index);
}

PelorusPen* LabelTemplate_GetBorder(PelorusLabelTemplate* handle) { return Call(handle, &vxLabelTemplate::GetBorder); }
void LabelTemplate_SetBorder(PelorusLabelTemplate* handle, PelorusPen* pen) {
  Call(handle, &vxLabelTemplate::SetBorder, pen);
}
PelorusBrush* LabelTemplate_GetBackground(PelorusLabelTemplate* handle) {
  return Call(handle, &vxLabelTemplate::GetBackground);
}
void LabelTemplate_SetBackground(PelorusLabelTemplate* handle, PelorusBrush* brush) {
  Call(handle, &vxLabelTemplate::SetBackground, brush);
}
PelorusTextFont* LabelTemplate_GetTextFont(PelorusLabelTemplate* handle) {
  return Call(handle, &vxLabelTemplate::GetTextFont);
}
void LabelTemplate_SetTextFont(PelorusLabelTemplate* handle, PelorusTextFont* font) {
  Call(handle, &vxLabelTemplate::SetTextFont, font);
}

PelorusBool LabelTemplate_GetTransparency(PelorusLabelTemplate* handle) {
  return Call(handle, &vxLabelTemplate::GetTransparency);
}
void LabelTemplate_SetTransparency(PelorusLabelTemplate* handle, PelorusBool transparent) {
  Call(handle, &vxLabelTemplate::SetTransparency, transparent);
}

PelorusBool LabelTemplate_GetOverlapping(PelorusLabelTemplate* handle) {
  return Call(handle, &vxLabelTemplate::GetOverlapping);
}
void LabelTemplate_SetOverlapping(PelorusLabelTemplate* handle, PelorusBool allowed) {
  Call(handle, &vxLabelTemplate::SetOverlapping, allowed);
}

PelorusBool LabelTemplate_GetDuplicates(PelorusLabelTemplate* handle) {
  return Call(handle, &vxLabelTemplate::GetDuplicates);
}
void LabelTemplate_SetDuplicates(PelorusLabelTemplate* handle, PelorusBool allowed) {
  Call(handle, &vxLabelTemplate::SetDuplicates, allowed);
}
