// Distances, bearings and moves.
#include <cmath>

#include "geo/errors.h"
#include "geo/great_circle.h"
#include "geo/position.h"

namespace pelorus {
namespace {

constexpr Error kUnknownDistanceMethod{ErrorCode::kInvalidArgument, "Unknown method to calculate distance."};
constexpr Error kUnknownBearingMethod{ErrorCode::kInvalidArgument, "Unknown method to calculate bearing."};
constexpr Error kUnknownMethod{ErrorCode::kInvalidArgument, "Unknown method."};

bool IsOnSphere(DistanceMethod method) {
  return method == DistanceMethod::kGreatCircle || method == DistanceMethod::kCentralAngle;
}

// Meant for the two spherical methods. On this radius one minute of arc, 0.000290888 radians,
// comes to about 1852 metres.
double UnitsPerRadian(DistanceMethod method) { return method == DistanceMethod::kGreatCircle ? kEarthRadius : 1; }

}  // namespace

// Works on a scratch copy, so the other position is neither converted nor marked as read. An error
// of the copy is passed on to this position.
std::optional<vxPosition::Ends<GeoPoint>> vxPosition::GeographicEnds(vxPosition& other) {
  const GeoPoint from = GetGeographic();
  if (Failed()) return std::nullopt;
  vxPosition copy;
  copy.Assign(other);
  copy.MakeSameDatum(this);
  // Still needed after MakeSameDatum, which returns early when the datums agree and then leaves a
  // stale latitude and longitude as they are.
  if (!copy.Failed()) copy.UpdateGeographic();
  if (m_copy_err(&copy)) return std::nullopt;
  return Ends<GeoPoint>{from, copy.coordinate_.geographic};
}

std::optional<vxPosition::Ends<GridPoint>> vxPosition::ProjectedEnds(vxPosition& other) {
  const GridPoint from = GetProjected();
  if (Failed()) return std::nullopt;
  vxPosition copy;
  copy.Assign(other);
  // A copy already in this grid and zone keeps its easting and northing, with no detour through
  // latitude and longitude.
  if (!copy.IsSameGrid(this)) copy.MakeSameGrid(this);
  // A change of grid or zone only marks easting and northing as stale; this works them out.
  if (!copy.Failed()) copy.UpdateGrid();
  // Where the zone could not be fixed, the copy may have gone to another.
  if (!copy.Failed() && DerivesZone(coordinate_.Grid()) && !copy.IsSameGrid(this)) copy.Fail(errors::kInvalidZone);
  if (m_copy_err(&copy)) return std::nullopt;
  return Ends<GridPoint>{from, copy.coordinate_.projected};
}

double vxPosition::Distance(vxPosition* other, DistanceMethod method) {
  const ScopedLock guard = Enter();
  if (!other) return Fail(errors::kNullPosition);
  if (IsOnSphere(method)) {
    const auto ends = GeographicEnds(*other);
    // A failure also yields 0, so only the error tells it from two equal points.
    return ends ? CentralAngle(ends->from, ends->to) * UnitsPerRadian(method) : 0;
  }
  if (method != DistanceMethod::kGrid) return Fail(kUnknownDistanceMethod);
  const auto ends = ProjectedEnds(*other);
  return ends ? std::hypot(ends->to.easting - ends->from.easting, ends->to.northing - ends->from.northing) : 0;
}

double vxPosition::Bearing(vxPosition* other, DistanceMethod method) {
  const ScopedLock guard = Enter();
  if (!other) return Fail(errors::kNullPosition);
  if (IsOnSphere(method)) {
    const auto ends = GeographicEnds(*other);
    // This is the direction at the start, as a great circle changes its bearing on the way. Both
    // spherical methods give the same answer.
    return ends ? InitialBearing(ends->from, ends->to) : 0;
  }
  if (method != DistanceMethod::kGrid) return Fail(kUnknownBearingMethod);
  const auto ends = ProjectedEnds(*other);
  if (!ends) return 0;
  // atan2 counts counterclockwise from east, a bearing clockwise from north: 100 metres due east
  // is angle 0 and bearing 90. Equal points give angle 0 too.
  return MathAngleToBearing(std::atan2(ends->to.northing - ends->from.northing, ends->to.easting - ends->from.easting));
}

void vxPosition::Move(double distance, double bearing, DistanceMethod method) {
  const ScopedLock guard = Enter();
  if (IsOnSphere(method)) {
    const GeoPoint to = Destination(GetGeographic(), distance / UnitsPerRadian(method), bearing);
    // Each setter clears the error first, so without these tests a failure of the step before
    // would be lost. SetLongitudeRads wraps the longitude, which Destination does not.
    if (!Failed()) SetLatitudeRads(to.latitude);
    if (!Failed()) SetLongitudeRads(to.longitude);
  } else if (method == DistanceMethod::kGrid) {
    const GridPoint from = GetProjected();
    const double angle = BearingToMathAngle(bearing);
    if (!Failed()) {
      // Bearing 90 is angle 0, which puts the whole distance into the easting. The first setter
      // makes the grid form the newer one, so the second converts nothing and the zone stays the
      // same.
      SetEasting(from.easting + distance * std::cos(angle));
      SetNorthing(from.northing + distance * std::sin(angle));
    }
  } else {
    Fail(kUnknownMethod);
  }
  // The setters have counted too, so a successful move raises the count by three. Compare counts
  // for being different, not for how far apart they are.
  CountChange();
}

}  // namespace pelorus
