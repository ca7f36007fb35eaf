// One named list of map objects, and the buffer that may keep their picture.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "objects/map_object.h"

namespace pelorus {

// Any other value is kept, and acts as kBuffered.
enum class LayerBufferMode : int32_t { kAutomatic = 0, kBuffered = 1, kNotBuffered = 2 };

// Positions count from 1, and later objects lie on top. An operation that is given an object means that very object,
// whatever its ID. The lock is a leaf: walks go over a copy of the list, and no object is dropped under it.
class vxLayer final : public vxObject {
 public:
  using Objects = std::vector<Ref<vxMapObject>>;

  // The layer as one pass draws it.
  struct Frame {
    Objects objects;
    Ref<vxDrawBuffer> buffer;  // Null to draw straight onto the canvas.
    bool dirty = false;        // The buffer does not hold these objects' picture.
  };

  explicit vxLayer(Ref<vxString> name) : name_{std::move(name)} {}

  Ref<vxString> GetName() const { return name_; }
  // Ignoring case.
  bool NameEquals(std::string_view name) const;

  // A layer that is not enabled is neither drawn nor hit.
  bool GetEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Whether the buffer must be drawn again. Every change of the layer sets it.
  bool IsDirty() const { return dirty_; }
  void SetDirty(bool dirty) { dirty_ = dirty; }

  // ---- The buffer ----

  LayerBufferMode GetBufferMode() const;
  void SetBufferMode(LayerBufferMode mode);
  // Never kAutomatic, which buffers a layer while it has a map shape file or many objects.
  LayerBufferMode GetEffectiveBufferMode() const;

  // The buffer's background, through which the map shows. Components are kept as set, and used by their low bytes.
  void GetTransparentColor(int32_t* red, int32_t* green, int32_t* blue) const;
  void SetTransparentColor(int32_t red, int32_t green, int32_t blue);

  // For the pass, which alone touches the buffer. It takes the dirty mark over, so a change meanwhile is not lost.
  Frame BeginFrame(const vxDrawBuffer& canvas);

  // ---- The objects ----

  Objects GetObjects() const;
  // Null, or 0, when there is none.
  Ref<vxMapObject> GetObjectByIndex(int32_t position) const;
  Ref<vxMapObject> GetObjectById(int32_t id) const;
  int32_t GetObjectIndex(const vxMapObject* object) const;
  bool IsObjectOnLayer(const vxMapObject* object) const { return GetObjectIndex(object) != 0; }

  // A negative position, or one beyond the end, appends.
  void InsertObject(Ref<vxMapObject> object, int32_t position = -1);
  // Both return whether the object was here.
  bool MoveObject(const vxMapObject* object, int32_t position);
  bool RemoveObject(const vxMapObject* object);
  void Clear();

 private:
  const Ref<vxString> name_;
  std::atomic<bool> enabled_{true}, dirty_{false};

  mutable vxCriticalSection lock_;
  Objects objects_;
  int32_t map_shape_files_ = 0;  // Among the objects.
  LayerBufferMode mode_ = LayerBufferMode::kAutomatic;
  Ref<vxDrawBuffer> buffer_;
  int32_t red_ = 128, green_ = 128, blue_ = 128;
};

}  // namespace pelorus
