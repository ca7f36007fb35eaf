/*
 * Keeps the stack of layers and the active one under a lock of its own. Work on the stack itself
 * runs under that lock, while questions to the layers go over a copy from GetAll, because each
 * layer then takes its own lock. Deleting or moving a layer changes no layer's dirty mark, so
 * rearranged_ records it for IsDirty until SetAllDirty(false).
 */
#include "viewer/layers.h"

#include "core/ascii.h"
#include "viewer/ordering.h"

namespace pelorus {
namespace {

constexpr Error kNoName{ErrorCode::kInvalidArgument, "Name cannot be zero length"};
constexpr Error kNameTaken{ErrorCode::kInvalidArgument, "Layer with that name already exists"};

}  // namespace

Guard vxLayers::Enter() {
  ClearError();
  return Guard{lock_};
}

vxLayers::List vxLayers::GetAll() const {
  const Guard guard{lock_};
  return layers_;
}

Ref<vxLayer> vxLayers::GetActiveLayer() const {
  const Guard guard{lock_};
  return active_;
}

// Takes no layer's lock, since a layer's name is fixed at construction. With "Roads" in the stack,
// "roads" finds it.
Ref<vxLayer> vxLayers::Find(std::string_view name) const {
  const auto found = std::ranges::find_if(layers_, [&](const Ref<vxLayer>& layer) { return layer->NameEquals(name); });
  return found == layers_.end() ? nullptr : *found;
}

Ref<vxLayer> vxLayers::SetActiveLayer(Ref<vxString> name) {
  if (!name || name->Length() == 0) {
    Fail(kNoName);
    // GetActiveLayer leaves the error alone, so the caller gets both the layer and the failure;
    // Enter would clear it.
    return GetActiveLayer();
  }
  const Guard guard = Enter();
  if (EqualsIgnoringCase(name->View(), "_active")) return active_;
  const Ref<vxLayer> layer = Find(name->View());
  // A layer that has to be created goes on top of the stack. The name is moved only after Find has
  // used it.
  return active_ = layer ? layer : layers_.emplace_back(MakeRef<vxLayer>(std::move(name)));
}

Ref<vxLayer> vxLayers::NewLayer(Ref<vxString> name) {
  if (!name || name->Length() == 0) return Fail(kNoName);
  // The guard lives as long as the if statement, so the search and the insertion are one step, and
  // two threads cannot both add the same name.
  if (const Guard guard = Enter(); !Find(name->View())) return layers_.emplace_back(MakeRef<vxLayer>(std::move(name)));
  return Fail(kNameTaken);
}

void vxLayers::DeleteLayer(vxLayer* layer) {
  ClearError();
  if (!layer) return;
  rearranged_ = true;
  // main_ never changes and can be compared without the lock. Clear takes the layer's lock, so it
  // has to run before this one is taken.
  if (main_ == layer) return main_->Clear();
  Ref<vxLayer> taken;  // Dropped outside the lock.
  const Guard guard{lock_};
  taken = TakeOut(layers_, layer);
  // The active layer must be one in the stack, so "_main", which is never removed, takes over.
  if (active_ == layer) active_ = main_;
}

int32_t vxLayers::GetCount() {
  const Guard guard = Enter();
  return static_cast<int32_t>(layers_.size());
}

Ref<vxLayer> vxLayers::GetByName(std::string_view name) {
  const Guard guard = Enter();
  return Find(name);
}

Ref<vxLayer> vxLayers::GetByIndex(int32_t position) {
  const Guard guard = Enter();
  return ItemAt(layers_, position);
}

int32_t vxLayers::GetIndex(const vxLayer* layer) {
  const Guard guard = Enter();
  return PositionOf(layers_, layer);
}

void vxLayers::SetIndex(const vxLayer* layer, int32_t position) {
  const Guard guard = Enter();
  const int32_t present = PositionOf(layers_, layer);
  if (present == 0 || present == position) return;
  // TakeOut runs before InsertAt looks at the size, so the position applies to the remaining
  // layers: of three, moving the first to 3 finds two left and appends.
  InsertAt(layers_, TakeOut(layers_, layer), position);
  rearranged_ = true;
}

template <class Question>
auto vxLayers::AskFromTop(Question question) const {
  const List layers = GetAll();
  decltype(question(*main_)) answer{};
  for (auto layer = layers.rbegin(); layer != layers.rend() && !answer; ++layer) answer = question(**layer);
  return answer;
}

bool vxLayers::IsDirty() const {
  return rearranged_ || AskFromTop([](vxLayer& layer) { return layer.IsDirty(); });
}

void vxLayers::SetAllDirty(bool dirty) {
  for (const Ref<vxLayer>& layer : GetAll()) layer->SetDirty(dirty);
  if (!dirty) rearranged_ = false;
}

Ref<vxMapObject> vxLayers::GetObjectById(int32_t id) const {
  return AskFromTop([&](vxLayer& layer) { return layer.GetObjectById(id); });
}

int32_t vxLayers::GetObjectIndex(const vxMapObject* object) const {
  return AskFromTop([&](vxLayer& layer) { return layer.GetObjectIndex(object); });
}

bool vxLayers::SetObjectIndex(const vxMapObject* object, int32_t position) {
  return AskFromTop([&](vxLayer& layer) { return layer.MoveObject(object, position); });
}

bool vxLayers::RemoveObject(const vxMapObject* object) {
  return AskFromTop([&](vxLayer& layer) { return layer.RemoveObject(object); });
}

vxLayer::Objects vxLayers::ObjectsFromTop(bool disabled_too) const {
  vxLayer::Objects all;
  for (const Ref<vxLayer>& layer : GetAll()) {
    if (!disabled_too && !layer->GetEnabled()) continue;
    vxLayer::Objects objects = layer->GetObjects();
    all.insert(all.end(), std::make_move_iterator(objects.begin()), std::make_move_iterator(objects.end()));
  }
  // Layers and objects are both gathered bottom first, so one reversal orders both: a1, a2 below
  // b1, b2 becomes b2, b1, a2, a1.
  std::ranges::reverse(all);
  return all;
}

}  // namespace pelorus
