/*
 * Places an object by two ends: Place projects an end's Position to a pixel, and UpdateBox turns
 * the two pixels into the size and centre point from which the base class builds its box. The
 * inherited single Position can move that point too.
 */
#include "objects/two_point_object.h"

#include <algorithm>
#include <cstdlib>

namespace pelorus {

Ref<vxPosition> vxTwoPointObject::PositionOf(const End& end) {
  ClearError();
  return Locked(end.position);
}

bool vxTwoPointObject::HasAnyPosition() const {
  const Guard guard{ObjectLock()};
  return ends_[0].position || ends_[1].position || HasPosition();
}

void vxTwoPointObject::Place(End& end, Ref<vxPosition> position) {
  ClearError();
  const Guard guard{ObjectLock()};
  const Ref<vxMap> map = GetMap();
  if (!map) return;
  if (position) {
    const POINT point = WholePixel(map->Project(*position, map->GetTransform()));
    Change(end.point.x, point.x);
    Change(end.point.y, point.y);
    // Converting counts as a change, and must not pass for a move.
    end.seen_changes = position->GetChangeCount();
  }
  if (!position != !end.position) SetChanged(true);
  end.position = std::move(position);
  UpdateBox();
}

void vxTwoPointObject::UpdateBox() {
  const POINT a = ends_[0].point, b = ends_[1].point;
  // For x of 10 and 17 the width is 7 and the point 10 + 3 = 13; the base class, when centring,
  // takes the same 7 / 2 = 3 off again, and the left edge is 10.
  const int32_t width = SaturateToInt32(std::abs(int64_t{a.x} - b.x));
  const int32_t height = SaturateToInt32(std::abs(int64_t{a.y} - b.y));
  SetWidth(width);
  SetHeight(height);
  SetScreenXY(std::min(a.x, b.x) + width / 2, std::min(a.y, b.y) + height / 2);
}

void vxTwoPointObject::Reproject() {
  const Guard guard{ObjectLock()};
  // The single Position decides here unless both ends have one.
  if (HasPosition() && !(ends_[0].position && ends_[1].position)) return vxMapObject::Reproject();
  for (End& end : ends_) {
    if (end.position) Place(end, end.position);
  }
}

void vxTwoPointObject::RefreshProjection() {
  const Guard guard{ObjectLock()};
  for (End& end : ends_) {
    if (end.position && end.position->GetChangeCount() != end.seen_changes) Place(end, end.position);
  }
  // This comes last, so that a moved single Position has the final word on the point.
  vxMapObject::RefreshProjection();
}

}  // namespace pelorus
