#include "viewer/layers.h"

#include "api/call.h"
#include "pelorus/viewer.h"

using namespace pelorus;

void Layers_Delete(PelorusLayers* handle) { Delete(handle); }
PelorusObject* Layers_GetErrHandle(PelorusLayers* handle) { return handle; }

int32_t Layers_GetCount(PelorusLayers* handle) { return Call(handle, &vxLayers::GetCount); }
PelorusLayer* Layers_GetByIndex(PelorusLayers* handle, int32_t index) {
  return Call(handle, &vxLayers::GetByIndex, index);
}
PelorusLayer* Layers_GetByName(PelorusLayers* handle, const char16_t* name) {
  return Call(handle, &vxLayers::GetByName, name);
}

PelorusLayer* Layers_NewLayer(PelorusLayers* handle, const char16_t* name) {
  return Call(handle, &vxLayers::NewLayer, name);
}
void Layers_DeleteLayer(PelorusLayers* handle, PelorusLayer* layer) { Call(handle, &vxLayers::DeleteLayer, layer); }

int32_t Layers_GetIndex(PelorusLayers* handle, PelorusLayer* layer) { return Call(handle, &vxLayers::GetIndex, layer); }
void Layers_SetIndex(PelorusLayers* handle, PelorusLayer* layer, int32_t index) {
  Call(handle, &vxLayers::SetIndex, layer, index);
}
