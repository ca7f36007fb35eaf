/*
 * Keeps one shape's box on the map in step with the shape, and uses the same projection to test
 * hits and to draw. Queries and drawing first go through UpdateExtent, which compares what the box
 * was worked out from with the present state and projects again if they differ. CheckProjection
 * decides whether the shape can be placed at all, and each refusal empties seen_, so that the next
 * query tries again and reports the error anew.
 */
#include "mapshapes/map_shape.h"

#include <cmath>

namespace pelorus {
namespace {

constexpr Error kLineAtNode{ErrorCode::kInvalidArgument, "Line is not allowed as a node template"};
constexpr Error kNoSystem{ErrorCode::kBadShapeData, "Shape.DatumGridTemplate or Shape.PixelShape must be set."};
constexpr Error kTwoSystems{ErrorCode::kBadShapeData,
                            "Both Shape.DatumGridTemplate and Shape.PixelShape cannot be set."};
constexpr Error kPixelsWithoutPosition{ErrorCode::kBadShapeData,
                                       "MapShape.Position must be set when Shape.PixelShape is set."};
constexpr Error kPositionInOtherSystem{ErrorCode::kBadShapeData,
                                       "Map and Shape must have same projection when MapShape.Position is set"};
constexpr Error kMapNotScaled{ErrorCode::kBadShapeData, "Map must be scaled to properly draw a MapShape."};

bool IsLine(const Ref<vxMapObject>& drawable) { return drawable && drawable->GetType() == MapObjectType::kLine; }

}  // namespace

vxMapShape::vxMapShape(Ref<vxShape> shape) : vxMapObject{MapObjectType::kMapShape}, shape_{std::move(shape)} {
  SetAbsoluteMode(true);
}

Ref<vxShape> vxMapShape::GetShape() {
  ClearError();
  return Locked(shape_);
}

void vxMapShape::SetShape(Ref<vxShape> shape) {
  if (!shape) return void(Fail(errors::kNullArgument));
  const Guard guard{ObjectLock()};
  Change(shape_, std::move(shape));
  // The new shape may have the same modified count as the old one, and Current would then look
  // unchanged.
  seen_.reset();
}

Ref<vxMapObject> vxMapShape::GetNodeObject(int32_t node_id) {
  ClearError();
  const Guard guard{ObjectLock()};
  const auto found = FindNodeObject(node_objects_, node_id);
  return found == node_objects_.end() ? nullptr : found->second;
}

void vxMapShape::SetNodeObject(int32_t node_id, Ref<vxMapObject> drawable) {
  ClearError();
  if (IsLine(drawable)) return void(Fail(kLineAtNode));
  const Guard guard{ObjectLock()};
  if (drawable) {
    // Adds without replacing: after A and then B are set at node 3, a null removes A and leaves B.
    node_objects_.emplace(node_id, std::move(drawable));
  } else {
    const auto found = FindNodeObject(node_objects_, node_id);
    if (found == node_objects_.end()) return;
    node_objects_.erase(found);
  }
  SetChanged(true);
}

Ref<vxMapObject> vxMapShape::GetNodeTemplate() {
  ClearError();
  return Locked(node_template_);
}

void vxMapShape::SetNodeTemplate(Ref<vxMapObject> drawable) {
  if (IsLine(drawable)) return void(Fail(kLineAtNode));
  const Guard guard{ObjectLock()};
  Change(node_template_, std::move(drawable));
  SetChanged(true);  // Setting the same one again is how an edit of it is announced.
}

bool vxMapShape::CheckProjection(std::optional<ShapeProjection>& projection, vxPosition* position) {
  const Ref<vxMap> map = GetMap();
  Ref<vxPosition> system = shape_->GetDatumGridTemplate();
  const bool in_pixels = shape_->GetPixelShape();
  const auto refuse = [this](const Error& error) -> bool {
    seen_.reset();
    return Fail(error);
  };
  // True when the shape has both a system and pixel coordinates, or neither; exactly one is
  // needed.
  if (in_pixels == (system != nullptr)) return refuse(in_pixels ? kTwoSystems : kNoSystem);
  if (in_pixels && !position) return refuse(kPixelsWithoutPosition);
  if (!map || !map->GetDatumGridTemplate()) return refuse(kMapNotScaled);

  projection.emplace(*map, std::move(system));
  if (!position) return true;
  // The projection is already filled in here, so callers must go by the return value and not by
  // whether it is there.
  if (!projection->IsSameSystem()) return refuse(kPositionInOtherSystem);
  projection->SetOrigin(*position, {GetOffsetX(), GetOffsetY()});
  return true;
}

vxMapShape::Seen vxMapShape::Current() const {
  return {shape_->GetModifiedCount(), GetOffsetX(), GetOffsetY(), GetMap()};
}

bool vxMapShape::ProjectExtent() {
  std::optional<ShapeProjection> projection;
  if (!CheckProjection(projection, GetPosition().get())) return false;
  // A shape without nodes gets an empty extent, and its box is not asked for.
  SetExtent(shape_->GetTotalNodeCount() > 0 ? projection->ExtentOf(shape_->Box().Rect()) : RECT{0, 0, 0, 0});
  seen_ = Current();
  return true;
}

bool vxMapShape::UpdateExtent() {
  // This comes before ClearError, so an error it leaves does not outlast this call; what remains
  // afterwards is from the projection below.
  RefreshProjection();
  ClearError();
  if (!NeedsProjection()) return true;
  SetChanged(true);
  return ProjectExtent();
}

void vxMapShape::SetPosition(Ref<vxPosition> position) {
  ClearError();
  const Guard guard{ObjectLock()};
  std::optional<ShapeProjection> projection;
  // The new position is tested before it is stored, so a refused one leaves the old one in place.
  // Without a map nothing is stored either, and no error is set.
  if (!GetMap() || !CheckProjection(projection, position.get())) return;
  vxMapObject::SetPosition(std::move(position));
  // Seen does not include the position, so the extent has to be put out of date by hand.
  seen_.reset();
}

void vxMapShape::Reproject() {
  const Guard guard{ObjectLock()};
  // Projects without asking NeedsProjection, because a new map transform does not show in Seen.
  SetChanged(true);
  ProjectExtent();
}

bool vxMapShape::IsChanged() {
  const Guard guard{ObjectLock()};
  // Must come before the base is asked, since it raises the changed flag when the shape, an offset
  // or the map differs. While the shape cannot be placed, it does so at every call.
  UpdateExtent();
  return vxMapObject::IsChanged();
}

bool vxMapShape::IntersectsObject(vxMapObject& other) {
  const Guard guard{ObjectLock()};
  return UpdateExtent() && vxMapObject::IntersectsObject(other);
}

bool vxMapShape::IntersectsTileRect(const vxScreenRect& tiles) {
  const Guard guard{ObjectLock()};
  return UpdateExtent() && vxMapObject::IntersectsTileRect(tiles);
}

bool vxMapShape::HitTest(const vxPoint& point) {
  const Guard guard{ObjectLock()};
  // The box rules out distant points before the shape itself is searched. The base method is named
  // in full because the override leads back to HitTest.
  if (!UpdateExtent() || !vxMapObject::ContainsPoint(point) || shape_->GetTotalNodeCount() == 0) return false;
  std::optional<ShapeProjection> projection;
  if (!CheckProjection(projection, GetPosition().get())) return false;

  const POINT pixel = point.GetPixel();
  const std::optional<ShapePoint> at = projection->ToShape(pixel);
  if (!at) return false;
  if (!GetBrush()->GetTransparent()) return shape_->IsInside(at->x, at->y);

  const double distance =
      GetPen()->GetWidth() > 0 ? shape_->FindClosestVector(at->x, at->y) : shape_->FindClosestNode(at->x, at->y);
  if (projection->IsInPixels()) return distance <= 1;
  // The tolerance is the diagonal of one view pixel in the shape's units. Where a pixel spans 10
  // units each way, it is the root of 200, about 14.1.
  const std::optional<ShapePoint> beside = projection->ToShape({pixel.x + 1, pixel.y + 1});
  return beside && distance <= std::sqrt(SquaredDistance(*at, *beside));
}

void vxMapShape::Draw(vxDrawBuffer& canvas, const vxScreenRect* tiles, DrawListener& updater) {
  Guard guard{ObjectLock()};
  std::optional<ShapeProjection> projection;
  if (!UpdateExtent() || !CheckProjection(projection, GetPosition().get())) return;
  const std::optional<Drawing> drawing = BeginDraw(updater);
  const NodeObjects* node_objects = node_objects_.empty() ? nullptr : &node_objects_;
  // Both sides must be empty to skip the drawing, so an upright line with no width but some height
  // is still drawn. Something to draw at the nodes also keeps an empty box from being skipped.
  if (!drawing || (GetWidth() <= 0 && GetHeight() <= 0 && !node_objects && !node_template_)) return;

  const ShapeScene scene{*this,   GetMap(),     *projection,    canvas,         tiles,
                         updater, drawing->pen, drawing->brush, node_template_, node_objects};
  ShapePainter painter;
  const bool traced = painter.Trace(*shape_, scene);
  // Tracing reads the shape and needs the lock. Painting runs without it, so that other calls on
  // this object need not wait. If either returns false, the object stays changed for a later pass.
  guard.unlock();
  if (!traced || !painter.Paint(scene)) SetChanged(true);
  m_copy_err(&painter);
}

}  // namespace pelorus
