// Making, finding, ordering and deleting the objects on a viewer's layers.
#include <algorithm>

#include "viewer/viewer.h"

namespace pelorus {
namespace {

// Places objects on the viewer's layers, finds them by pixel, position, id or index, and reorders
// or removes them. Lookups and edits first take their own reference to the layers through
// CurrentLayers, which also clears the error, so a Close on another thread cannot free them
// midway. Placing, removing and reordering set view_changed_, which IsChanged hands out once and
// resets.
constexpr Error kNoLayers{ErrorCode::kNotAvailable, "Layers are not available before the Map has been scaled."};
constexpr Error kNoLayerToActivate{ErrorCode::kMapNotScaled, "Map must be scaled before assigning a layer."};
constexpr Error kUnknownIcon{ErrorCode::kInvalidArgument, "Icon not found"};

}  // namespace

Ref<vxLayers> vxViewer::CurrentLayers() {
  ClearError();
  return Locked(layers_);
}

Ref<vxLayers> vxViewer::GetLayers() {
  if (Ref<vxLayers> layers = CurrentLayers()) return layers;
  return Fail(kNoLayers);
}

Ref<vxLayer> vxViewer::ActiveLayer(Ref<vxString> name) {
  const Ref<vxLayers> layers = CurrentLayers();
  if (!layers) return Fail(kNoLayerToActivate);
  Ref<vxLayer> layer = layers->SetActiveLayer(std::move(name));
  // The layer is returned whether or not an error was copied, so callers must look at the viewer's
  // error too.
  m_copy_err(layers.get());
  return layer;
}

bool vxViewer::Place(Ref<vxMapObject> object, vxLayer* layer) {
  // One step, so that no change of map passes the object by.
  const Guard guard{ObjectLock()};
  if (!layers_) return false;
  // With no active map this sets null; Activate later gives a map to every object it finds on the
  // layers.
  object->SetMap(GetMap());
  layer ? layer->InsertObject(std::move(object)) : layers_->AddObject(std::move(object));
  view_changed_ = true;
  return true;
}

Ref<vxIcon> vxViewer::NewIcon(const vxString* name) {
  ClearError();
  const Ref<vxMapLib> library = Locked(library_);
  if (!library) return nullptr;
  const Ref<vxIcon> definition = library->GetIconByName(name);
  if (!definition) return Fail(kUnknownIcon);
  // A new icon is made from the library's, so each call places an object of its own. One whose
  // picture failed is placed all the same.
  const auto icon = MakeRef<vxIcon>(definition.get());
  m_copy_err(icon.get());  // That of a picture that cannot be read.
  return Place(icon, nullptr) ? icon : nullptr;
}

void vxViewer::DeleteObject(const vxMapObject* object) {
  const Ref<vxLayers> layers = CurrentLayers();
  if (layers && GetMap() && layers->RemoveObject(object)) view_changed_ = true;
}

Ref<vxMapObject> vxViewer::GetByPoint(const vxPoint* point, const vxMapObject* start) {
  const Ref<vxLayers> layers = CurrentLayers();
  if (!layers || !point) return nullptr;
  const vxLayer::Objects objects = layers->GetEnabledObjects();
  auto below = objects.begin();
  // The search runs downwards from just below `start`: with A, B, C from the top and `start` B, it
  // begins at C. If `start` is last, or not on an enabled layer, nothing is left and the result is
  // null.
  if (start) {
    below = std::find(objects.begin(), objects.end(), start);
    if (below != objects.end()) ++below;
  }
  const Guard guard{ObjectLock()};  // All of them are tested in the same view.
  ReprojectAll(false);              // The map may have been calibrated anew since they were placed.
  const auto hit =
      std::find_if(below, objects.end(), [&](const auto& object) { return object->ContainsPoint(*point); });
  return hit == objects.end() ? nullptr : *hit;
}

Ref<vxMapObject> vxViewer::GetByPosition(vxPosition* position, const vxMapObject* start) {
  ClearError();
  // Held across the conversion and the hit test, so both use the same applied view. GetByPoint
  // takes this lock again on the same thread.
  const Guard guard{ObjectLock()};
  const Ref<vxMap> map = GetMap();
  if (!map || !position) return nullptr;
  return GetByPoint(map->Position2Point(position).get(), start);
}

Ref<vxMapObject> vxViewer::GetByID(int32_t id) {
  const Ref<vxLayers> layers = CurrentLayers();
  return layers ? layers->GetObjectById(id) : nullptr;
}

Ref<vxMapObject> vxViewer::GetByIndex(int32_t index) {
  const Ref<vxLayers> layers = CurrentLayers();
  return layers ? layers->GetObjectByIndex(index) : nullptr;
}

int32_t vxViewer::GetIndex(const vxMapObject* object) {
  const Ref<vxLayers> layers = CurrentLayers();
  // Indexes count from 1, so 0 cannot be mistaken for a place.
  return layers ? layers->GetObjectIndex(object) : 0;
}

void vxViewer::SetIndex(const vxMapObject* object, int32_t index) {
  const Ref<vxLayers> layers = CurrentLayers();
  if (layers && layers->SetObjectIndex(object, index)) view_changed_ = true;
}

}  // namespace pelorus
