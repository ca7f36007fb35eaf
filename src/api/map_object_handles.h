// Map objects cross the interface as a handle and a type code. Both conversions fit around Call:
//
//   return MapObjectToHandle(Call(handle, &vxViewer::GetByID, id), type);
//   Call(handle, &vxViewer::DeleteObject, MapObjectFromHandle(object, type));
//
// The methods that the families share need nothing more: `Call(handle, &vxMapObject::GetWidth)` takes any of them.
#pragma once

#include "api/call.h"
#include "objects/map_object.h"

namespace pelorus {

// The viewer is a map object too, but never travels as one.
constexpr bool IsLayerObject(MapObjectType type) {
  return type >= MapObjectType::kIcon && type <= MapObjectType::kMapShapeFile;
}

// The handle, or null if the code is none of an object on a layer.
inline PelorusMapObject* MapObjectFromHandle(PelorusMapObject* handle, int32_t type) {
  return IsLayerObject(MapObjectType{type}) ? handle : nullptr;
}

// Passes on a handle and its reference, and writes the object's code. For null it writes nothing.
inline PelorusMapObject* MapObjectToHandle(PelorusMapObject* handle, int32_t* type) {
  auto object = Ref<vxMapObject>::Adopt(FromHandle<PelorusMapObject, vxMapObject>(handle));
  if (!object) return nullptr;
  if (type) *type = static_cast<int32_t>(object->GetType());
  return IsLayerObject(object->GetType()) ? ToHandle(object.Leak()) : nullptr;
}

}  // namespace pelorus
