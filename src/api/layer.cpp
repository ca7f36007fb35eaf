#include "viewer/layer.h"

#include "api/call.h"
#include "pelorus/viewer.h"

using namespace pelorus;

void Layer_Delete(PelorusLayer* handle) { Delete(handle); }
PelorusObject* Layer_GetErrHandle(PelorusLayer* handle) { return handle; }

void Layer_GetName(PelorusLayer* handle, BSTR* text) { *text = Call(handle, &vxLayer::GetName); }

PelorusBool Layer_GetEnabled(PelorusLayer* handle) { return Call(handle, &vxLayer::GetEnabled); }
void Layer_SetEnabled(PelorusLayer* handle, PelorusBool enabled) { Call(handle, &vxLayer::SetEnabled, enabled); }

int32_t Layer_GetBufferMode(PelorusLayer* handle) { return Call(handle, &vxLayer::GetBufferMode); }
void Layer_SetBufferMode(PelorusLayer* handle, int32_t mode) { Call(handle, &vxLayer::SetBufferMode, mode); }

void Layer_GetTransparentColor(PelorusLayer* handle, int32_t* red, int32_t* green, int32_t* blue) {
  Call(handle, &vxLayer::GetTransparentColor, red, green, blue);
}
void Layer_SetTransparentColor(PelorusLayer* handle, int32_t red, int32_t green, int32_t blue) {
  Call(handle, &vxLayer::SetTransparentColor, red, green, blue);
}

PelorusBool Layer_IsObjectOnLayer(PelorusLayer* handle, PelorusMapObject* object) {
  return Call(handle, &vxLayer::IsObjectOnLayer, object);
}
void Layer_Clear(PelorusLayer* handle) { Call(handle, &vxLayer::Clear); }
