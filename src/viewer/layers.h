// A viewer's stack of layers.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "viewer/layer.h"

namespace pelorus {

// It always has the layer "_main", and one layer is active. Positions count from 1, and later layers lie on top. Names
// are compared without regard to case. The lock is a leaf, and no layer's lock is taken under it.
class vxLayers final : public vxObject {
 public:
  using List = std::vector<Ref<vxLayer>>;

  // Bottom first. A copy, so that it may be walked while the stack changes.
  List GetAll() const;
  Ref<vxLayer> GetActiveLayer() const;
  // Adds the layer if there is none of that name; "_active" changes nothing. Returns the active one, also on failure.
  Ref<vxLayer> SetActiveLayer(Ref<vxString> name);

  // On top, and not active.
  Ref<vxLayer> NewLayer(Ref<vxString> name);
  // "_main" is emptied instead.
  void DeleteLayer(vxLayer* layer);

  // Null, or 0, when there is none.
  int32_t GetCount();
  Ref<vxLayer> GetByName(std::string_view name);
  Ref<vxLayer> GetByIndex(int32_t position);
  int32_t GetIndex(const vxLayer* layer);
  // A negative position, or one beyond the end, is the top.
  void SetIndex(const vxLayer* layer, int32_t position);

  // Whether a layer is dirty, or one was deleted or moved.
  bool IsDirty() const;
  // Sets or clears that for all of them.
  void SetAllDirty(bool dirty);

  // ---- Objects. Positions are those within a layer. ----

  // These two mean the active layer.
  void AddObject(Ref<vxMapObject> object) { GetActiveLayer()->InsertObject(std::move(object)); }
  Ref<vxMapObject> GetObjectByIndex(int32_t position) const { return GetActiveLayer()->GetObjectByIndex(position); }

  // These search from the top layer down.
  Ref<vxMapObject> GetObjectById(int32_t id) const;
  int32_t GetObjectIndex(const vxMapObject* object) const;
  bool SetObjectIndex(const vxMapObject* object, int32_t position);
  bool RemoveObject(const vxMapObject* object);

  // From the top object of the top layer down.
  vxLayer::Objects GetAllObjects() const { return ObjectsFromTop(true); }
  vxLayer::Objects GetEnabledObjects() const { return ObjectsFromTop(false); }

 private:
  static constexpr char kMainName[] = "_main";

  // Clears the error and takes the lock.
  [[nodiscard]] Guard Enter();
  // The caller holds the lock.
  Ref<vxLayer> Find(std::string_view name) const;
  // The first answer that is not null, 0 or false.
  template <class Question>
  auto AskFromTop(Question question) const;
  vxLayer::Objects ObjectsFromTop(bool disabled_too) const;

  const Ref<vxLayer> main_ = MakeRef<vxLayer>(MakeRef<vxString>(kMainName));
  std::atomic<bool> rearranged_{false};

  mutable vxCriticalSection lock_;
  List layers_{main_};
  Ref<vxLayer> active_ = main_;
};

}  // namespace pelorus
