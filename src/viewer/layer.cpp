/*
 * Guards a layer's object list and drawing settings with one lock, and marks the layer dirty when
 * they change. A drawing pass calls BeginFrame, which hands it a copy of the list, the buffer if
 * one is used, and the dirty mark, so that it can draw without holding the lock. Methods that give
 * up objects or a buffer arrange for the last reference to go after the lock is released.
 */
#include "viewer/layer.h"

#include "core/ascii.h"
#include "viewer/ordering.h"

namespace pelorus {
namespace {

// With more than this, an automatic layer is buffered.
constexpr size_t kMostPlainObjects = 100;

bool IsMapShapeFile(const vxMapObject& object) { return object.GetType() == MapObjectType::kMapShapeFile; }

}  // namespace

bool vxLayer::NameEquals(std::string_view name) const { return EqualsIgnoringCase(name_->View(), name); }

void vxLayer::SetEnabled(bool enabled) {
  const Guard guard{lock_};
  // Setting the same value again does not cause a redraw.
  if (enabled_ == enabled) return;
  dirty_ = true;
  enabled_ = enabled;
}

LayerBufferMode vxLayer::GetBufferMode() const {
  const Guard guard{lock_};
  return mode_;
}

void vxLayer::SetBufferMode(LayerBufferMode mode) {
  // Declared before the guard and so destroyed after it: the buffer is released once the lock is
  // free.
  Ref<vxDrawBuffer> unused;
  const Guard guard{lock_};
  mode_ = mode;
  dirty_ = true;
  if (GetEffectiveBufferMode() == LayerBufferMode::kNotBuffered) unused = std::move(buffer_);
}

// Callers may already hold lock_, as SetBufferMode and BeginFrame do, so the lock must allow its
// owner to enter again. In automatic mode, 100 objects without a map shape file are drawn plainly;
// 101 objects, or a single map shape file, are buffered.
LayerBufferMode vxLayer::GetEffectiveBufferMode() const {
  const Guard guard{lock_};
  const bool buffered = mode_ == LayerBufferMode::kAutomatic
                            ? map_shape_files_ > 0 || objects_.size() > kMostPlainObjects
                            : mode_ != LayerBufferMode::kNotBuffered;
  return buffered ? LayerBufferMode::kBuffered : LayerBufferMode::kNotBuffered;
}

void vxLayer::GetTransparentColor(int32_t* red, int32_t* green, int32_t* blue) const {
  const Guard guard{lock_};
  *red = red_;
  *green = green_;
  *blue = blue_;
}

void vxLayer::SetTransparentColor(int32_t red, int32_t green, int32_t blue) {
  const Guard guard{lock_};
  red_ = red;
  green_ = green;
  blue_ = blue;
  dirty_ = true;
}

vxLayer::Frame vxLayer::BeginFrame(const vxDrawBuffer& canvas) {
  Guard guard{lock_};
  // The list is copied and the mark cleared under one lock, so a change made after this marks the
  // layer for the next pass.
  Frame frame{objects_, buffer_, dirty_.exchange(false)};
  if (GetEffectiveBufferMode() == LayerBufferMode::kNotBuffered) {
    // The frame still holds a reference, so the buffer is not destroyed here but after the unlock.
    buffer_ = nullptr;
    guard.unlock();
    frame.buffer = nullptr;
    return frame;
  }
  const COLORREF transparent = RGB(red_, green_, blue_);
  if (!frame.buffer) {
    guard.unlock();
    frame.buffer = MakeRef<vxDrawBuffer>(canvas.GetLock(), true);
    // A new buffer has no picture yet, so it must be drawn even if the layer was clean.
    frame.dirty = true;
    guard.lock();
    buffer_ = frame.buffer;
  }
  frame.buffer->SetBackgroundColor(transparent);
  return frame;
}

vxLayer::Objects vxLayer::GetObjects() const {
  const Guard guard{lock_};
  return objects_;
}

Ref<vxMapObject> vxLayer::GetObjectByIndex(int32_t position) const {
  const Guard guard{lock_};
  return ItemAt(objects_, position);
}

Ref<vxMapObject> vxLayer::GetObjectById(int32_t id) const {
  const Guard guard{lock_};
  const auto found = std::ranges::find(objects_, id, &vxObject::GetID);
  return found == objects_.end() ? nullptr : *found;
}

int32_t vxLayer::GetObjectIndex(const vxMapObject* object) const {
  const Guard guard{lock_};
  return PositionOf(objects_, object);
}

void vxLayer::InsertObject(Ref<vxMapObject> object, int32_t position) {
  const Guard guard{lock_};
  // The type is read before the object is moved from. The object must not be null, and
  // map_shape_files_ has to follow the list here, in RemoveObject and in Clear, as the automatic
  // mode relies on it.
  if (IsMapShapeFile(*object)) ++map_shape_files_;
  InsertAt(objects_, std::move(object), position);
  dirty_ = true;
}

bool vxLayer::MoveObject(const vxMapObject* object, int32_t position) {
  const Guard guard{lock_};
  Ref<vxMapObject> taken = TakeOut(objects_, object);
  if (!taken) return false;
  // The position applies to the list without the object: in A, B, C, moving A to 2 gives B, A, C,
  // and moving it to 3 appends it.
  InsertAt(objects_, std::move(taken), position);
  dirty_ = true;
  return true;
}

bool vxLayer::RemoveObject(const vxMapObject* object) {
  // Outlives the guard, so an object whose last reference this is gets destroyed outside the lock.
  Ref<vxMapObject> taken;
  const Guard guard{lock_};
  taken = TakeOut(objects_, object);
  if (!taken) return false;
  if (IsMapShapeFile(*taken)) --map_shape_files_;
  dirty_ = true;
  return true;
}

void vxLayer::Clear() {
  Objects taken;
  const Guard guard{lock_};
  taken.swap(objects_);
  map_shape_files_ = 0;
  dirty_ = true;
}

}  // namespace pelorus
