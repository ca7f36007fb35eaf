// The requested and the applied view, and the conversions between points and positions.
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "geo/angle.h"
#include "viewer/viewer.h"

namespace pelorus {
namespace {

constexpr Error kInvalidZoom{ErrorCode::kOutOfRange, "Zoom value must be larger than zero."};
constexpr Error kNoMapForPosition{ErrorCode::kMapNotScaled, "Map must be scaled before using Point2Position."};
constexpr Error kNoMapForPoint{ErrorCode::kMapNotScaled, "Map must be scaled before using Position2Point."};
constexpr Error kNoTemplate{ErrorCode::kInvalidArgument, "DatumGridTemplate cannot be NULL."};

// Pictures are resampled in single precision, so the map is given values that single precision holds exactly. Objects
// then lie on the picture wherever the conversions say.
double MapZoom(double zoom) { return static_cast<float>(zoom); }

// NaN fails the first comparison, and the upper bound keeps the cast to float within range. The
// last test refuses a zoom that is positive but rounds to 0 in single precision, such as 1e-50.
bool IsValidZoom(double zoom) { return zoom > 0 && zoom <= std::numeric_limits<float>::max() && MapZoom(zoom) > 0; }

// In radians, within half a turn of 0.
double MapRotation(double degrees) {
  constexpr float kTurn = 2 * std::numbers::pi_v<float>;
  // Beyond this, single precision has too little left of the angle.
  constexpr double kMostDegrees = 360.0 * std::numeric_limits<int16_t>::max();
  // Reduced in double, before the narrowing below: 36,000,090 degrees becomes 90 here. fmod keeps
  // the sign.
  if (std::abs(degrees) > kMostDegrees) degrees = std::fmod(degrees, 360);

  auto radians = static_cast<float>(degrees * kPi / 180);
  if (std::abs(double{radians}) <= kPi) return radians;
  // After the whole turns at most one more has to come off: 450 degrees is 1.25 turns and becomes
  // a quarter here, while 270 is 0.75, has no whole turn to lose and becomes minus a quarter in
  // the last line.
  const float whole_turns = std::trunc(radians / kTurn) * kTurn;
  radians -= whole_turns;
  return std::abs(double{radians}) <= kPi ? radians : radians - std::copysign(kTurn, radians);
}

// A new position in the template's system, which holds the error if there is no such place.
Ref<vxPosition> PositionIn(vxPosition& system, double x, double y) {
  Ref<vxPosition> position = system.Copy();
  if (position->GetGrid() == GridId::kNone) {
    position->SetGeographic({.latitude = DegreesToRadians(y), .longitude = DegreesToRadians(x)});
  } else {
    position->SetProjected({.easting = x, .northing = y});
  }
  return position;
}

}  // namespace

vxViewer::View vxViewer::Requested() {
  ClearError();
  return Locked(requested_);
}

void vxViewer::SetZoom(double zoom) {
  if (!IsValidZoom(zoom)) return void(Fail(kInvalidZoom));
  Request(requested_.zoom, zoom);
}

void vxViewer::SetRotation(double degrees) {
  if (!std::isfinite(degrees)) return void(Fail(errors::kInvalidParameter));
  Request(requested_.degrees, degrees);
}

void vxViewer::SetSize(int32_t width, int32_t height) {
  const Guard guard{ObjectLock()};
  SetWidth(width);
  SetHeight(height);
}

// Two corners become a new centre and zoom. Corners in fully reversed order are swapped; if a side
// is still not positive, or is NaN, the call ends without an error and the view stays as it was.
void vxViewer::ZoomByBoundingBoxPoint(const vxPoint* point1, const vxPoint* point2) {
  ClearError();
  if (!point1 || !point2) return void(Fail(errors::kNullArgument));
  PixelPoint from{point1->GetDoubleX(), point1->GetDoubleY()}, to{point2->GetDoubleX(), point2->GetDoubleY()};
  if (from.x > to.x && from.y > to.y) std::swap(from, to);
  const double width = to.x - from.x, height = to.y - from.y;
  if (!(width > 0 && height > 0)) return;

  // Held from the conversion to the request, so that centre and zoom come from one state of the
  // view. Point2Position takes the same lock again, so the lock has to be re-entrant.
  const Guard guard{ObjectLock()};
  const vxPoint middle{from.x + width / 2, from.y + height / 2};
  Ref<vxPosition> centre = Point2Position(&middle);
  if (!centre) return;
  // The smaller ratio makes the whole box fit: in a view of 801 by 601 pixels, a box of 200 by 100
  // allows 4 and 6, so the zoom grows fourfold.
  const double zoom = requested_.zoom * std::min((GetWidth() - 1.0) / width, (GetHeight() - 1.0) / height);
  // An unusable zoom leaves the centre alone too, and SetZoom then reports it. The centre had to
  // be worked out earlier, while the old zoom was still the requested one.
  if (IsValidZoom(zoom)) SetPosition(std::move(centre));
  SetZoom(zoom);
}

void vxViewer::ZoomByBoundingBoxPosition(vxPosition* position1, vxPosition* position2) {
  if (!position1 || !position2) return void(Fail(errors::kNullArgument));
  const Guard guard{ObjectLock()};
  const Ref<vxPoint> point1 = Position2Point(position1), point2 = Position2Point(position2);
  if (point1 && point2) ZoomByBoundingBoxPoint(point1.get(), point2.get());
}

void vxViewer::ZoomByBoundingBoxDouble(double x1, double x2, double y1, double y2, vxPosition* system) {
  if (!system) return void(Fail(kNoTemplate));
  // Grid y grows to the north and pixel y downwards, so the top left corner takes x1 with y2.
  const Ref<vxPosition> top_left = PositionIn(*system, x1, y2), bottom_right = PositionIn(*system, x2, y1);
  if (m_copy_err(top_left.get()) || m_copy_err(bottom_right.get())) return;
  ZoomByBoundingBoxPosition(top_left.get(), bottom_right.get());
}

// View pixels do not depend on the centre or the offsets, which only choose the ones that show.
MapTransform vxViewer::RequestedTransform(const vxMap& map) const {
  // Must round zoom and angle as ApplyZoomAndRotation does; otherwise points would convert
  // differently from the picture that the map draws.
  return map.GetTransform(MapZoom(requested_.zoom), MapRotation(requested_.degrees));
}

Ref<vxPosition> vxViewer::Point2Position(const vxPoint* point) {
  ClearError();
  if (!point) return nullptr;
  const Guard guard{ObjectLock()};
  const Ref<vxMap> map = GetMap();
  if (!map) return Fail(kNoMapForPosition);
  const Ref<vxPosition> position = map->Unproject({point->GetDoubleX(), point->GetDoubleY()}, RequestedTransform(*map));
  return m_copy_err(position.get()) ? nullptr : position;
}

Ref<vxPoint> vxViewer::Position2Point(vxPosition* position) {
  ClearError();
  if (!position) return nullptr;
  const Guard guard{ObjectLock()};
  const Ref<vxMap> map = GetMap();
  if (!map) return Fail(kNoMapForPoint);
  const PixelPoint pixel = map->Project(*position->Copy(), RequestedTransform(*map));
  return MakeRef<vxPoint>(pixel.x, pixel.y);
}

void vxViewer::ApplyZoomAndRotation(vxMap& map) {
  map.SetViewerRotation(requested_.degrees);
  map.SetViewerZoom(requested_.zoom);
  if (const double radians = MapRotation(requested_.degrees); map.GetRotation() != radians) map.SetRotation(radians);
  if (const double zoom = MapZoom(requested_.zoom); map.GetZoom() != zoom) map.SetZoom(zoom);
}

// BeginPass calls this under the lock, before ScanChanges. The order matters: ReprojectAll looks
// at the map's transform, which zoom and rotation may just have changed, and the redraw_all_ it
// sets is taken up by ScanChanges in the same pass.
void vxViewer::ApplyRequestedView(vxMap& map) {
  ApplyZoomAndRotation(map);
  vxMapObject::SetOffsetX(requested_.offset_x);
  vxMapObject::SetOffsetY(requested_.offset_y);
  Reproject();
  ReprojectAll(false);
}

void vxViewer::ApplyPosition(Ref<vxPosition> position) {
  view_changed_ = true;
  vxMapObject::SetPosition(std::move(position));
}

void vxViewer::Reproject() {
  const Guard guard{ObjectLock()};
  ApplyPosition(requested_.centre);
}

void vxViewer::ReprojectAll(bool force) {
  const Guard guard{ObjectLock()};
  const Ref<vxMap> map = GetMap();
  if (!map || !(force || map->IsTransformChanged())) return;
  const vxLayer::Objects objects = layers_->GetAllObjects();
  map->SetTransformChanged(false);
  redraw_all_ = true;
  for (const Ref<vxMapObject>& object : objects) object->Reproject();
  Reproject();
}

}  // namespace pelorus
