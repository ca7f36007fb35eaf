// The render pass: the map, then the layers from the bottom up.
//
// The application edits while it runs. So every mark of a change is taken down before the drawing that answers it, and
// put up again if that drawing is cut short: whatever this pass misses, the next one shows.
#include <algorithm>

#include "viewer/viewer.h"

namespace pelorus {
namespace {

constexpr int32_t kErrorRed = 255, kErrorGreen = 128, kErrorBlue = 128;
constexpr int16_t kErrorFrameWidth = 3;

// Lets a cancel reach an object for as long as it is being drawn. If one does, `whole` is cleared.
class Abortable {
 public:
  Abortable(vxViewerUpdater& updater, vxMapObject& object, bool& whole)
      : updater_{updater}, object_{object}, whole_{whole} {
    updater_.AddDrawing(object_);
  }
  Abortable(const Abortable&) = delete;
  Abortable& operator=(const Abortable&) = delete;
  ~Abortable() {
    if (updater_.RemoveDrawing(object_)) whole_ = false;
  }

 private:
  vxViewerUpdater& updater_;
  vxMapObject& object_;
  bool& whole_;
};

bool AnyChanged(const vxLayer::Objects& objects) {
  const Guard guard{ObjectLock()};
  return std::ranges::any_of(objects, &vxMapObject::IsChanged);
}

}  // namespace

void vxViewer::Render() {
  const std::optional<Stage> stage = BeginPass();
  if (!stage || !DrawMap(*stage)) return;
  for (const Ref<vxLayer>& layer : stage->layers->GetAll()) {
    if (layer->GetEnabled() && !IsAborted()) DrawLayer(*stage, *layer);
  }
}

std::optional<vxViewer::Stage> vxViewer::BeginPass() {
  SetLayerBufferBeingDrawn(nullptr);  // In case the last pass ran out of memory.
  const Guard guard{ObjectLock()};
  const Ref<vxMap> map = GetMap();
  if (!map || !canvas_) return std::nullopt;
  RemoveErrorLabel();
  ApplyRequestedView(*map);
  const Stage stage{map, layers_, canvas_, {GetLeft(), GetTop()}, *GetTileRect()};
  ScanChanges(stage);
  return stage;
}

// Turns what concerns all layers into a mark on each, where it lasts until that layer has been drawn.
void vxViewer::ScanChanges(const Stage& stage) {
  if (stage.map->NeedsRedraw()) {
    stage.map->Invalidate(false);
    redraw_all_ = true;
  }
  if (std::exchange(last_tiles_, stage.tiles) != stage.tiles) redraw_all_ = true;
  if (redraw_all_.exchange(false)) stage.layers->SetAllDirty(true);
  view_changed_ = false;
  SetChanged(false);
}

// After a failure of the map, the canvas keeps its old picture.
bool vxViewer::DrawMap(const Stage& stage) {
  vxError status;
  if (const Ref<vxBitmap> picture = stage.map->Draw(stage.tiles, stage.canvas->GetBitsPerPixel(), &status)) {
    const CanvasPlacement placement{stage.map->GetTileGrid().OriginOf(stage.tiles)};
    const Guard guard{*view_lock_};
    stage.canvas->RestoreFromImage(*picture);
    stage.canvas->SetOrigin(placement.ToCanvas(stage.top_left.x, stage.top_left.y));
    if (!status.m_copy_err(stage.canvas.get())) return true;
  }
  m_copy_err(&status);
  return false;
}

void vxViewer::DrawLayer(const Stage& stage, vxLayer& layer) {
  const vxLayer::Frame frame = layer.BeginFrame(*stage.canvas);
  Outcome outcome;
  if (!frame.buffer) {
    DrawObjects(stage, frame.objects, *stage.canvas, outcome);
  } else {
    if (frame.dirty || AnyChanged(frame.objects)) {
      frame.buffer->Resize(*stage.canvas);
      if (!outcome.error.m_copy_err(frame.buffer.get())) {
        SetLayerBufferBeingDrawn(frame.buffer);
        DrawObjects(stage, frame.objects, *frame.buffer, outcome);
        SetLayerBufferBeingDrawn(nullptr);
      }
    }
    if (frame.buffer->IsDrawn()) stage.canvas->BlitTransparent(frame.buffer.get());
  }
  if (!outcome.whole || outcome.error.Failed()) layer.SetDirty(true);
  if (outcome.error.Failed()) ShowDrawError(outcome.error, *stage.canvas);
}

void vxViewer::DrawObjects(const Stage& stage, const vxLayer::Objects& objects, vxDrawBuffer& target,
                           Outcome& outcome) {
  for (const Ref<vxMapObject>& object : objects) {
    Guard guard{ObjectLock()};
    // Once another map is active, the objects no longer belong on this picture.
    if (IsAborted() || GetMap() != stage.map) return void(outcome.whole = false);
    const bool visible = object->IntersectsTileRect(stage.tiles);
    if (!visible) object->SetChanged(false);
    guard.unlock();

    if (visible) {
      const Abortable abortable{*updater_, *object, outcome.whole};
      // A close that came a moment ago did not find the object.
      if (IsAborted()) return void(outcome.whole = false);
      object->Draw(target, &stage.tiles, *updater_);
    }
    if (outcome.error.m_copy_err(object.get())) return;
  }
}

void vxViewer::SetLayerBufferBeingDrawn(Ref<vxDrawBuffer> buffer) {
  const Guard guard{*view_lock_};
  layer_buffer_being_drawn_ = std::move(buffer);
}

// The label stands in the middle of the view, on the active layer, until the next pass.
void vxViewer::ShowDrawError(const vxError& error, vxDrawBuffer& canvas) {
  const auto label = MakeRef<vxLabel>();
  const auto brush = MakeRef<vxBrush>(kErrorRed, kErrorGreen, kErrorBlue);
  brush->SetTransparent(0);
  label->SetBrush(brush);
  label->GetPen()->SetWidth(kErrorFrameWidth);
  label->SetText(MakeRef<vxString>(vxString::FromInt(error.ErrNum())->GetText(), ": ", error.ErrDesc().c_str()));

  const Guard guard{ObjectLock()};
  RemoveErrorLabel();
  Place(label, nullptr);
  error_label_ = label;
  const POINT centre = GetScreenXY();
  label->SetScreenXY(centre.x, centre.y);
  label->SetPosition(vxMapObject::GetPosition());
  label->Draw(canvas, nullptr, *updater_);
}

void vxViewer::RemoveErrorLabel() {
  if (const Ref<vxLabel> label = std::move(error_label_)) layers_->RemoveObject(label.get());
}

}  // namespace pelorus
