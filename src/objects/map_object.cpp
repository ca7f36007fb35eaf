/*
 * Keeps an object's box of view pixels in step with its Position and tracks whether the object
 * must be drawn again. SetPosition projects the Position to a point and notes its change count;
 * RefreshProjection applies the Position again when that count differs, and CurrentBox calls it
 * before building the edges. IsChanged finds edits of the shared pen and brush by their counts in
 * the same way. Drawing starts in BeginDraw, which takes the box, resets the changed mark and
 * hands out what one drawing needs.
 */
#include "objects/map_object.h"

#include "geo/angle.h"

namespace pelorus {
namespace {

constexpr Error kNoObject{ErrorCode::kInvalidArgument, "Parameter not a valid object!"};

}  // namespace

void vxMapObject::SetMap(Ref<vxMap> map) {
  ClearError();
  const Guard guard{ObjectLock()};
  map_ = std::move(map);
  changed_ = true;
}

Ref<vxPosition> vxMapObject::GetPosition() {
  ClearError();
  return Locked(position_);
}

bool vxMapObject::HasPosition() const {
  const Guard guard{ObjectLock()};
  return position_ != nullptr;
}

void vxMapObject::SetPosition(Ref<vxPosition> position) {
  ClearError();
  const Guard guard{ObjectLock()};
  if (!map_) return;
  if (position) {
    const POINT point = WholePixel(map_->Project(*position, map_->GetTransform()));
    SetScreenXY(point.x, point.y);
    // Converting counts as a change, and must not pass for a move.
    seen_position_changes_ = position->GetChangeCount();
  }
  // With its Position an object appears or vanishes, even where its point stays.
  if (!position != !position_) changed_ = true;
  position_ = std::move(position);
}

void vxMapObject::Reproject() {
  const Guard guard{ObjectLock()};
  SetPosition(position_);
}

void vxMapObject::RefreshProjection() {
  const Guard guard{ObjectLock()};
  if (!position_ || position_->GetChangeCount() == seen_position_changes_) return;
  // Seen at once, since a subclass may ask for the box while it applies the position.
  seen_position_changes_ = position_->GetChangeCount();
  ApplyPosition(position_);
}

void vxMapObject::SetScreenXY(int32_t x, int32_t y) {
  const Guard guard{ObjectLock()};
  Change(point_.x, x);
  Change(point_.y, y);
}

void vxMapObject::SetAlignX(MapObjectAlign align) {
  // Start treats kLeft and kTop alike, as it does kRight and kBottom, so this check is what keeps
  // a vertical value from passing as a horizontal one. On failure the old alignment stays.
  if (!IsHorizontal(align)) return void(Fail(errors::kInvalidParameter));
  Change(horizontal_.align, align);
}

void vxMapObject::SetAlignY(MapObjectAlign align) {
  if (!IsVertical(align)) return void(Fail(errors::kInvalidParameter));
  Change(vertical_.align, align);
}

void vxMapObject::SetAbsoluteMode(bool absolute) {
  const Guard guard{ObjectLock()};
  absolute_mode_ = absolute;
}

void vxMapObject::SetExtent(const RECT& extent) {
  const Guard guard{ObjectLock()};
  SetWidth(extent.right - extent.left);
  SetHeight(extent.bottom - extent.top);
  SetAbsoluteY(extent.top);
  SetAbsoluteX(extent.left);
}

// For point 100, offset 5 and size 21 the anchor is 105: centred, the box starts at 105 - 10 = 95;
// aligned left or top, at 105; aligned right or bottom, at 84. The 64-bit sum cannot overflow.
int64_t vxMapObject::Extent::Start(int32_t point, bool absolute_mode) const {
  if (absolute_mode) return absolute;
  const int64_t anchor = int64_t{point} + offset;
  if (align == MapObjectAlign::kCenter) return anchor - size / 2;
  return align == MapObjectAlign::kLeft || align == MapObjectAlign::kTop ? anchor : anchor - size;
}

RECT vxMapObject::GetBox() {
  ClearError();
  return CurrentBox();
}

RECT vxMapObject::CurrentBox() {
  const Guard guard{ObjectLock()};
  RefreshProjection();
  const int64_t left = horizontal_.Start(point_.x, absolute_mode_);
  const int64_t top = vertical_.Start(point_.y, absolute_mode_);
  return {SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(left + horizontal_.size),
          SaturateToInt32(top + vertical_.size)};
}

std::optional<vxScreenRect> vxMapObject::GetTileRect() {
  const Guard guard{ObjectLock()};
  const RECT box = GetBox();
  if (!map_) return std::nullopt;
  // The sizes are passed rather than right - left, which can come out smaller once an edge has
  // saturated.
  return map_->PixelRectToTileRect({box.left, box.top, horizontal_.size, vertical_.size});
}

bool vxMapObject::ContainsPoint(const vxPoint& point) {
  const Guard guard{ObjectLock()};
  const RECT box = GetBox();
  const POINT at = point.GetPixel();
  return IsPlaced() && box.left <= at.x && at.x <= box.right && box.top <= at.y && at.y <= box.bottom;
}

bool vxMapObject::IntersectsObject(vxMapObject& other) {
  const Guard guard{ObjectLock()};
  // CurrentBox leaves the error of the other object as it was. Boxes that share just an edge
  // intersect.
  const RECT a = GetBox(), b = other.CurrentBox();
  return IsPlaced() && a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool vxMapObject::IntersectsTileRect(const vxScreenRect& tiles) {
  const Guard guard{ObjectLock()};
  const RECT box = GetBox();
  // The right and bottom edges count: an upright line along the first column of a tile has no other pixels.
  return map_ && IsPlaced() &&
         map_->GetTileGrid().TilesUnder(box.left, box.top, box.right, box.bottom).Intersects(tiles);
}

Ref<vxPen> vxMapObject::GetPen() {
  ClearError();
  return Locked(pen_);
}

Ref<vxBrush> vxMapObject::GetBrush() {
  ClearError();
  return Locked(brush_);
}

void vxMapObject::SetPen(Ref<vxPen> pen) {
  // Refusing null here is what lets IsChanged, SetChanged and the drawing methods use the pen
  // without a test.
  if (!pen) return void(Fail(kNoObject));
  const Guard guard{ObjectLock()};
  Change(pen_, std::move(pen));
  changed_ = true;
}

void vxMapObject::SetBrush(Ref<vxBrush> brush) {
  if (!brush) return void(Fail(kNoObject));
  const Guard guard{ObjectLock()};
  Change(brush_, std::move(brush));
  changed_ = true;
}

double vxMapObject::GetZoom() {
  ClearError();
  return Locked(zoom_);
}

double vxMapObject::GetRotation() {
  ClearError();
  return Locked(degrees_);
}

void vxMapObject::SetRotation(double degrees) {
  const Guard guard{ObjectLock()};
  degrees_ = degrees;
  // Only a new angle in radians marks the object changed; degrees_ is kept as given for
  // GetRotation.
  Change(radians_, static_cast<float>(-ParameterToRadians(degrees)));
}

bool vxMapObject::IsTransformed() const {
  const Guard guard{ObjectLock()};
  return zoom_ != 1 || radians_ != 0;
}

bool vxMapObject::IsChanged() {
  const Guard guard{ObjectLock()};
  if (pen_->GetChangeCount() != seen_pen_changes_ || brush_->GetChangeCount() != seen_brush_changes_) changed_ = true;
  // This comes before the return because applying a moved Position may set changed_. The seen
  // counts of pen and brush are left alone here, so the answer stays true until SetChanged(false).
  RefreshProjection();
  return changed_;
}

void vxMapObject::SetChanged(bool changed) {
  const Guard guard{ObjectLock()};
  changed_ = changed;
  if (changed) return;
  seen_pen_changes_ = pen_->GetChangeCount();
  seen_brush_changes_ = brush_->GetChangeCount();
}

std::optional<vxMapObject::Drawing> vxMapObject::BeginDraw(DrawListener& updater) {
  updater.SetChanged(true);
  const Guard guard{ObjectLock()};
  const RECT box = GetBox();
  // This must follow GetBox: applying a moved Position there may set changed_, and clearing it
  // earlier would leave the object due for another drawing. An object without a map is marked
  // unchanged too; SetMap marks it changed again.
  SetChanged(false);
  if (!map_) return std::nullopt;
  const CanvasPlacement placement = map_->GetCanvasPlacement();
  return Drawing{pen_, brush_, placement, placement.ToCanvas(box.left, box.top),
                 placement.ToCanvas(box.right, box.bottom)};
}

}  // namespace pelorus
