// Opening and closing a viewer, and choosing its map.
#include "viewer/viewer.h"

#include <exception>

namespace pelorus {
namespace {

constexpr Error kNoName{ErrorCode::kInvalidArgument, "Name may not be NULL"};
constexpr Error kNoMaps{ErrorCode::kNoMaps, "No maps loaded or created"};
constexpr Error kNoMapForBackground{ErrorCode::kMapNotScaled, "Map must be scaled before setting a background."};

}  // namespace

template <class Body>
void vxViewer::WhileHeld(const Body& body) {
  // Closing drops the updater's reference, which may be the last, or the last but one that another thread drops
  // meanwhile. Either way the viewer ends, once, when this one goes. So memory or threads that run out are reported
  // here, while the viewer is still there to take the error, and not by the caller after it has ended.
  const Ref<vxViewer> alive{this};
  try {
    body();
  } catch (const std::exception&) {
    Fail(errors::kOutOfMemory);
  }
}

void vxViewer::Open(const vxString* file_name, const Ref<vxString>& key) {
  WhileHeld([&] {
    const Guard open_guard{open_lock_};
    CloseHeld();
    Merge(file_name, key);
  });
}

void vxViewer::Merge(const vxString* file_name, const Ref<vxString>& key) {
  ClearError();
  const Guard open_guard{open_lock_};
  updater_->Reopen(*this);
  Guard guard{ObjectLock()};
  if (!library_) {
    auto layers = MakeRef<vxLayers>();
    library_ = MakeRef<vxMapLib>();
    layers_ = std::move(layers);
    view_changed_ = redraw_all_ = true;
  }
  if (!file_name) return;

  const Ref<vxMapLib> library = library_;
  guard.unlock();
  library->Load(file_name, true, key);
  if (m_copy_err(library.get())) return;
  guard.lock();
  if (GetMap() || library->GetMapCount() == 0) return;
  const Ref<vxMap> first = library->GetMapByIndex(1);
  first->SetScaled(true);
  Activate(first);
}

void vxViewer::Close() {
  WhileHeld([this] { CloseHeld(); });
}

void vxViewer::CloseHeld() {
  ClearError();
  const Guard open_guard{open_lock_};
  updater_->Close();

  const Guard guard{ObjectLock()};
  const Ref<vxLayers> layers = std::move(layers_);
  library_ = nullptr;
  error_label_ = nullptr;
  requested_ = {};
  ApplyPosition(nullptr);
  SetScreenXY(0, 0);
  vxMapObject::SetOffsetX(0);
  vxMapObject::SetOffsetY(0);
  SetMap(nullptr);
  if (!layers) return;
  for (const Ref<vxMapObject>& object : layers->GetAllObjects()) object->Close();
}

Ref<vxMapLib> vxViewer::GetMapLib() {
  ClearError();
  const Guard open_guard{open_lock_};
  if (!Locked(library_)) Open();
  return Locked(library_);
}

Ref<vxMap> vxViewer::ActiveMapData(Ref<vxString> name) {
  ClearError();
  if (!name || !name->GetText()) {
    Fail(kNoName);
    return GetMap();
  }
  const bool keep = name->EqualsAt("_active"), first = name->EqualsAt("_main");
  const Guard open_guard{open_lock_};
  const Ref<vxMapLib> library = keep || first ? Locked(library_) : GetMapLib();

  const Guard guard{ObjectLock()};
  Ref<vxMap> active = GetMap();
  if (active && active->GetName()->EqualsAt(name.get())) return active;
  if ((keep || first) && (!library || library->GetMapCount() == 0)) {
    Fail(kNoMaps);
    return active;
  }
  if (keep) return active;
  Ref<vxMap> map = first ? library->GetMapByIndex(1) : library->GetMapByName(name.get());
  if (!map) map = library->NewMap(std::move(name));
  if (map != active) Activate(map);
  return map;
}

void vxViewer::Activate(const Ref<vxMap>& map) {
  if (const Ref<vxMap> previous = GetMap()) previous->ReleaseBitmaps();
  SetMap(map);
  for (const Ref<vxMapObject>& object : layers_->GetAllObjects()) object->SetMap(map);
  ApplyZoomAndRotation(*map);
  ReprojectAll(true);
}

Ref<vxBrush> vxViewer::GetBackground() {
  ClearError();
  const Ref<vxMap> map = GetMap();
  return map ? map->GetBackground() : nullptr;
}

void vxViewer::SetBackground(Ref<vxBrush> brush) {
  ClearError();
  if (const Ref<vxMap> map = GetMap()) {
    map->SetBackground(std::move(brush));
  } else if (brush) {
    Fail(kNoMapForBackground);
  }
}

}  // namespace pelorus
