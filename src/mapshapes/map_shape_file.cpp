/*
 * Draws the part of a shapefile that is in view, one shape at a time, and its labels last so that
 * they lie on top. Draw first takes the file's read claim and then the object lock, under which it
 * copies the settings it needs. It then selects the visible shapes and lets DrawShapes read, trace
 * and paint them, taking the object lock again for each shape. An abort reaches a running read
 * through reading_, which has a lock of its own and so need not wait for the object lock.
 */
#include "mapshapes/map_shape_file.h"

#include <algorithm>
#include <cmath>

#include "objects/ellipse.h"

namespace pelorus {
namespace {

constexpr Error kFileWithoutSystem{ErrorCode::kWrongState, "Shapefile must have a position!"};
constexpr Error kMapNotScaled{ErrorCode::kBadShapeData, "Map must be scaled to properly draw a MapShapeFile."};
constexpr Error kBadResolution{ErrorCode::kInvalidArgument, "Invalid argument. Resolution must be -1 or above."};
constexpr Error kNullNodeTemplate{ErrorCode::kInvalidArgument, "Invalid nodetemplate value"};
constexpr Error kWrongNodeTemplate{ErrorCode::kInvalidArgument, "Invalid type of nodetemplate"};

// Any other value gives null, and so the shape gets no label.
Ref<vxString> LetterOf(DbfLogical logical) {
  switch (logical) {
    case DbfLogical::kYes: return MakeRef<vxString>("Y");
    case DbfLogical::kNo: return MakeRef<vxString>("N");
    case DbfLogical::kTrue: return MakeRef<vxString>("T");
    case DbfLogical::kFalse: return MakeRef<vxString>("F");
    default: return nullptr;
  }
}

// Null for no label.
Ref<vxString> LabelOf(vxShape& shape, int32_t column) {
  const Ref<vxDataRecord> record = shape.GetAttributes();
  const Ref<vxDataField> field = record ? record->GetFieldByIndex(column) : nullptr;
  // A shape without a record, a record without this column and a field of another type all end in
  // null, so a wrong column number shows as missing labels and not as an error.
  switch (field ? field->GetFieldType() : DbfFieldType::kNone) {
    case DbfFieldType::kCharacter: return field->GetStrField();
    case DbfFieldType::kNumber: return vxString::FromDouble(field->GetNumberField(), -1);
    case DbfFieldType::kLogical: return LetterOf(field->GetLogicalField());
    case DbfFieldType::kDate: {
      const Ref<vxDateTime> date = field->GetDateField();
      return date ? date->Format(DateTimeFormat::kCompact) : nullptr;
    }
    default: return nullptr;
  }
}

// The caller holds the object lock.
void AddShapeLabel(vxShape& shape, int32_t column, vxLabelRenderer& labels, const ShapeScene& scene) {
  const Ref<vxString> text = LabelOf(shape, column);
  if (text) labels.PlaceLabel(shape.Box().Rect(), *text, scene.projection, scene.canvas);
}

// The view pixels of the tiles that are drawn, or else of the whole canvas.
vxScreenRect RegionOf(const ShapeScene& scene) {
  if (scene.tiles) return scene.map->TileRectToPixelRect(*scene.tiles);
  // Where view pixel (0, 0) falls on canvas pixel (100, 50), the canvas begins at view pixel
  // (-100, -50). Negating in 64 bits and then saturating also copes with the lowest 32-bit value,
  // which has no positive counterpart.
  const POINT origin = scene.projection.Placement().ToCanvas(0, 0);
  return {SaturateToInt32(-int64_t{origin.x}), SaturateToInt32(-int64_t{origin.y}), scene.canvas.GetWidth(),
          scene.canvas.GetHeight()};
}

// What a region and a margin around it show of the file. Where that cannot be told, it may be any of it.
ShapeRect AreaOf(const vxScreenRect& pixels, int64_t margin, vxShapeFile& file, ShapeProjection& projection) {
  // The margin is 64 bits wide, so the sums cannot wrap before they are saturated.
  const RECT edges{SaturateToInt32(pixels.GetLeft() - margin), SaturateToInt32(pixels.GetTop() - margin),
                   SaturateToInt32(pixels.GetRight() + margin), SaturateToInt32(pixels.GetBottom() + margin)};
  return projection.AreaOf(edges).value_or(file.BoundingBox().Rect());
}

void SelectVisibleShapes(vxShapeFile& file, const vxScreenRect& pixels, double resolution, ShapeScene& scene) {
  // The sides along which shapes are cut must lie beyond the reach of the pen, also where another system bends them.
  const bool bent = !scene.projection.IsSameSystem();
  // One sixteenth of the longer side: a pen 5 wide has a margin of 2 + 2 = 4 pixels, and on a
  // region of 1600 by 800 in another system 100 more, so 104.
  const int64_t room_to_bend = bent ? std::max(pixels.GetWidth(), pixels.GetHeight()) / 16 : 0;
  const ShapeRect area = AreaOf(pixels, scene.pen->GetWidth() / 2 + 2 + room_to_bend, file, scene.projection);
  file.SelectByBoundingBoxAndResolution(area.x.min, area.x.max, area.y.min, area.y.max, resolution);
  // Set only when the systems differ and the area has both width and height.
  if (bent && area.x.Length() > 0 && area.y.Length() > 0) scene.area = area;
}

}  // namespace

// Lets an abort of the object reach its file for as long as one drawing reads it. The caller holds the file's read
// claim, which keeps out every other drawing of the file, this object's own among them.
class vxMapShapeFile::Reading {
 public:
  Reading(vxMapShapeFile& owner, vxShapeFile& file) : owner_{owner} {
    // SetAbort and Close may read the pointer from another thread, hence the lock. The destructor
    // takes it too, so it waits for an Abort in progress before the drawing can let go of the
    // file.
    const Guard guard{owner_.reading_lock_};
    owner_.reading_ = &file;
  }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;
  ~Reading() {
    const Guard guard{owner_.reading_lock_};
    owner_.reading_ = nullptr;
  }

 private:
  vxMapShapeFile& owner_;
};

vxMapShapeFile::vxMapShapeFile(Ref<vxShapeFile> file)
    : vxMapObject{MapObjectType::kMapShapeFile},
      tools_{std::move(file), MakeRef<ShapePainter>(), MakeRef<vxLabelRenderer>()} {
  SetAbsoluteMode(true);
  SetChanged(true);
  // The file has been moved into tools_, so it is asked there; the parameter is empty by now. It
  // must not have been null.
  const ShapeType type = PlainTypeOf(tools_.file->ShapeFileType());
  if (type == ShapeType::kPolygon) {
    GetBrush()->SetTransparent(false);
    GetBrush()->SetBlue(255);
  } else if (type == ShapeType::kPoint || type == ShapeType::kMultiPoint) {
    node_template_ = MakeRef<vxEllipse>();
    node_template_->SetWidth(1);
    node_template_->SetHeight(1);
    GetPen()->SetWidth(0);
  }
}

void vxMapShapeFile::Close() {
  // Done before waiting for the object lock, so that a running drawing is told to stop reading
  // first. That drawing goes on with its own copy of the tools.
  StopReading();
  const Guard guard{ObjectLock()};
  tools_ = {};
  node_template_ = nullptr;
}

Ref<vxShapeFile> vxMapShapeFile::GetShapeFile() {
  ClearError();
  return Locked(tools_.file);
}

double vxMapShapeFile::GetResolution() {
  ClearError();
  return Locked(resolution_);
}

void vxMapShapeFile::SetResolution(double pixels) {
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too.
  if (!(pixels >= ShapeQuery::kNoReduction)) return void(Fail(kBadResolution));
  const Guard guard{ObjectLock()};
  Change(resolution_, pixels);
  // The kept length depends on resolution_ but is looked up by zoom alone, so it would otherwise
  // stay in use until the next zoom.
  selection_resolution_.reset();
  SetChanged(true);
}

Ref<vxMapObject> vxMapShapeFile::GetNodeTemplate() {
  ClearError();
  return Locked(node_template_);
}

void vxMapShapeFile::SetNodeTemplate(Ref<vxMapObject> drawable) {
  if (!drawable) return void(Fail(kNullNodeTemplate));
  const MapObjectType type = drawable->GetType();
  if (type != MapObjectType::kEllipse && type != MapObjectType::kIcon && type != MapObjectType::kLabel) {
    return void(Fail(kWrongNodeTemplate));
  }
  const Guard guard{ObjectLock()};
  Change(node_template_, std::move(drawable));
  SetChanged(true);  // Setting the same one again is how an edit of it is announced.
}

Ref<vxLabelTemplate> vxMapShapeFile::GetLabelTemplate() {
  ClearError();
  return Locked(label_template_);
}

void vxMapShapeFile::SetLabelTemplate(Ref<vxLabelTemplate> label_template) {
  if (!label_template) return void(Fail(errors::kNullArgument));
  const Guard guard{ObjectLock()};
  Change(label_template_, std::move(label_template));
  // IsChanged compares nothing but counts, and two templates may have the same one, so the
  // exchange is announced here.
  SetChanged(true);
}

bool vxMapShapeFile::GetShowLabels() {
  ClearError();
  return Locked(show_labels_);
}

void vxMapShapeFile::SetShowLabels(bool show) {
  const Guard guard{ObjectLock()};
  Change(show_labels_, show);
  SetChanged(true);
}

bool vxMapShapeFile::IsChanged() {
  const Guard guard{ObjectLock()};
  const uint32_t label_changes = label_template_->GetChangeCount();
  // Stores the new count while comparing it with the old, so one edit of the template is announced
  // once.
  if (std::exchange(seen_label_changes_, label_changes) != label_changes) SetChanged(true);
  return vxMapObject::IsChanged();
}

void vxMapShapeFile::SetAbort(bool abort) {
  // The flag is set before the read is stopped. In the other order a drawing could see its file
  // stop, find itself not aborted, and end without marking the object as changed.
  vxMapObject::SetAbort(abort);
  if (abort) StopReading();
}

void vxMapShapeFile::StopReading() {
  const Guard guard{reading_lock_};
  if (reading_) reading_->Abort();
}

// The file must still be open; both callers check that under the same hold of the object lock.
bool vxMapShapeFile::PrepareProjection(std::optional<ShapeProjection>& projection) {
  Ref<vxPosition> system = tools_.file->DatumGridTemplate();
  const Ref<vxMap> map = GetMap();
  if (!system) return Fail(kFileWithoutSystem);
  if (!map || !map->GetDatumGridTemplate()) return Fail(kMapNotScaled);
  projection.emplace(*map, std::move(system));
  return true;
}

void vxMapShapeFile::Reproject() {
  ClearError();
  const Guard guard{ObjectLock()};
  selection_resolution_.reset();
  // If the projection cannot be made, the extent stays as it was and the error is kept.
  if (tools_.file) ProjectExtent();
}

void vxMapShapeFile::ProjectExtent() {
  std::optional<ShapeProjection> projection;
  if (PrepareProjection(projection)) SetExtent(projection->ExtentOf(tools_.file->BoundingBox().Rect()));
}

double vxMapShapeFile::ResolutionFor(const vxScreenRect& pixels, const ShapeScene& scene) {
  if (resolution_ == ShapeQuery::kNoReduction) return resolution_;
  const double zoom = scene.map->GetZoom();
  if (!selection_resolution_ || selection_resolution_->zoom != zoom) {
    const ShapeRect area = AreaOf(pixels, 0, *tools_.file, scene.projection);
    // Each side is scaled on its own and the two are joined as a diagonal. With a resolution of 2,
    // a view of 800 by 600 pixels that shows 1600 by 1200 units gives 4 and 4, so about 5.66.
    selection_resolution_ = {zoom, std::hypot(resolution_ / pixels.GetWidth() * area.x.Length(),
                                              resolution_ / pixels.GetHeight() * area.y.Length())};
  }
  return selection_resolution_->length;
}

void vxMapShapeFile::Draw(vxDrawBuffer& canvas, const vxScreenRect* tiles, DrawListener& updater) {
  const Ref<vxShapeFile> file = Locked(tools_.file);
  if (!file) return;
  // The same file may be on other viewers or layers, whose passes run at the same time: this one waits for theirs.
  // But drawn at the node of a shape, it comes under the object lock, which those drawings take between shapes; then
  // it does not wait, and a later pass draws it.
  Guard claim{file->GetReadClaim(), std::defer_lock};
  if (!ObjectLock().IsHeld()) {
    claim.lock();
  } else if (!claim.try_lock()) {
    SetChanged(true);
    return;
  }
  Guard guard{ObjectLock()};
  // Only the constructor and Close assign tools_, so this is either the file whose claim is held
  // or null. The copy keeps the file, painter and renderer alive after the lock is released.
  const Tools tools = tools_;
  if (!tools.file) return;  // Closed meanwhile.
  const Reading reading{*this, *tools.file};
  const std::optional<Drawing> drawing = BeginDraw(updater);
  // Noted before the template is read below. An edit that comes between the two raises the count
  // past this one, so IsChanged still reports it.
  seen_label_changes_ = label_template_->GetChangeCount();
  std::optional<ShapeProjection> projection;
  if (!PrepareProjection(projection) || !drawing) return;

  ShapeScene scene{*this, GetMap(), *projection, canvas, tiles, updater, drawing->pen, drawing->brush, node_template_};
  const vxScreenRect pixels = RegionOf(scene);
  const double resolution = ResolutionFor(pixels, scene);
  tools.labels->SetExtent(tools.file->BoundingBox().Rect(), *projection);
  // Done even when labels are off: it forgets those of the last drawing, so that DrawLabels has
  // none left to draw.
  tools.labels->SetArea(pixels.GetWidth(), pixels.GetHeight());
  tools.labels->SetLabelTemplate(*label_template_);
  const auto label_column = show_labels_ ? std::optional{label_template_->GetColumnIndex()} : std::nullopt;
  // The slow part runs without the lock. The column was copied, so a change to it takes effect in
  // the next drawing.
  guard.unlock();

  if (!IsAborted()) {
    SelectVisibleShapes(*tools.file, pixels, resolution, scene);
    if (const vxError* failure = DrawShapes(tools, scene, label_column)) {
      m_copy_err(failure);
    } else {
      tools.labels->DrawLabels(canvas, *this);
    }
  }
  // An aborted drawing may lack shapes or labels, so the object asks to be drawn again.
  if (IsAborted()) SetChanged(true);
}

const vxError* vxMapShapeFile::DrawShapes(const Tools& tools, const ShapeScene& scene,
                                          std::optional<int32_t> label_column) {
  while (!tools.file->Failed() && !IsAborted()) {
    const Ref<vxShape> shape = tools.file->Read();
    // Null means the end of the selection or a failed read; the return below tells them apart.
    if (!shape) break;
    Guard guard{ObjectLock()};
    // The label is placed before the trace, so a shape that leaves nothing to paint can still have
    // one.
    if (label_column) AddShapeLabel(*shape, *label_column, *tools.labels, scene);
    const bool traced = tools.painter->Trace(*shape, scene);
    guard.unlock();
    if (traced) tools.painter->Paint(scene);
    // A false trace alone just moves on to the next shape; the painter's error is what ends the
    // loop. The pointer returned stays good because the caller's tools hold the painter.
    if (tools.painter->Failed()) return tools.painter.get();
  }
  return tools.file->Failed() ? tools.file.get() : nullptr;
}

}  // namespace pelorus
