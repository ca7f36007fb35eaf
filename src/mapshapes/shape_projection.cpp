#include "mapshapes/shape_projection.h"

#include <algorithm>

#include "map/world.h"
#include "shapes/coordinate_system.h"

namespace pelorus {
namespace {

// An extent stays within this many pixels of the origin, so that its width and height fit in 32 bits.
constexpr int32_t kFarthest = kInt32Max / 2;

constexpr double kPoleLatitude = 90;
constexpr ShapeRange kAllLongitudes{-180, 180};

bool IsGeographic(const Ref<vxPosition>& system) { return system && system->GetGrid() == GridId::kNone; }

// The box around what `convert` makes of a box. Another system bends the edges, and far from its home folds the inside
// over them, so the corners are not enough: a lattice of points is tried.
template <class Convert>
std::optional<ShapeRect> BoxAround(const ShapeRect& box, Convert convert) {
  constexpr double kShares[] = {0, 0.25, 0.5, 0.75, 1};
  std::optional<ShapeRect> around;
  for (const double across : kShares) {
    for (const double up : kShares) {
      const std::optional<ShapePoint> point =
          convert({std::lerp(box.x.min, box.x.max, across), std::lerp(box.y.min, box.y.max, up)});
      if (!point || std::isunordered(point->x, point->y)) return std::nullopt;
      if (!around) around = ShapeRect::At(*point);
      around->Include(ShapeRect::At(*point));
    }
  }
  return around;
}

ShapeRect BoxOf(const RECT& pixels) {
  return {{1.0 * pixels.left, 1.0 * pixels.right}, {1.0 * pixels.top, 1.0 * pixels.bottom}};
}

}  // namespace

ShapeProjection::ShapeProjection(vxMap& map, Ref<vxPosition> system)
    : system_{std::move(system)},
      map_system_{map.GetDatumGridTemplate()},
      transform_{map.GetTransform()},
      placement_{map.GetCanvasPlacement()},
      same_system_{!system_ || pelorus::IsSameSystem(*map_system_, *system_)},
      in_degrees_{IsGeographic(system_)},
      map_in_radians_{IsGeographic(map_system_)},
      map_{&map} {}

void ShapeProjection::SetOrigin(vxPosition& origin, POINT offset) {
  // Where every other object at that position is drawn, also on a map that reaches past 180 degrees.
  const WorldPoint world = map_->NearerTurn(ToWorld(origin, *map_system_));
  if (system_) origin_ = world;
  const POINT start = system_ ? POINT{0, 0} : WholePixel(transform_.CoordToPixel(world));
  offset_ = {1.0 * start.x + offset.x, 1.0 * start.y + offset.y};
}

std::optional<WorldPoint> ShapeProjection::Convert(WorldPoint point, vxPosition& from, vxPosition& to) {
  const Guard guard{ObjectLock()};
  scratch_.Assign(from);
  if (scratch_.GetGrid() == GridId::kNone) {
    scratch_.SetGeographic({.latitude = point.y, .longitude = point.x});
  } else {
    scratch_.SetProjected({.easting = point.x, .northing = point.y});
  }
  if (scratch_.Failed()) return std::nullopt;
  WorldPoint converted = ToWorld(scratch_, to);
  if (scratch_.Failed()) return std::nullopt;
  if (!in_degrees_ || !map_in_radians_) return converted;
  // A datum shift of some metres must not carry a point across the map: along a pole, or over the 180th meridian.
  if (std::abs(point.y) >= kHalfPi) return point;
  converted.x += kTwoPi * std::round((point.x - converted.x) / kTwoPi);
  return converted;
}

bool ShapeProjection::Locate(std::span<const ShapePoint> points) {
  for (size_t i = 0; i < points.size(); ++i) {
    const ShapePoint point = points[i];
    const ShapePoint in_units = in_degrees_ ? ShapePoint{DegreesToRadians(point.x), DegreesToRadians(point.y)} : point;
    batch_.x[i] = in_units.x + origin_.x;
    batch_.y[i] = in_units.y + origin_.y;
  }
  // Leftovers, converted over and over, would end as numbers that are slow to compute with.
  for (size_t i = points.size(); i < PointBatch::kSize; ++i) batch_.x[i] = batch_.y[i] = 0;
  if (!same_system_ && !MoveIntoMapSystem(points)) return false;
  if (system_) transform_.CoordsToPixels(batch_);
  if (offset_.x == 0 && offset_.y == 0) return true;
  // Whole pixels first, rounded down as WholePixel rounds.
  for (size_t i = 0; i < points.size(); ++i) {
    batch_.x[i] = std::floor(batch_.x[i]) + offset_.x;
    batch_.y[i] = std::floor(batch_.y[i]) + offset_.y;
  }
  return true;
}

bool ShapeProjection::MoveIntoMapSystem(std::span<const ShapePoint> points) {
  for (size_t i = 0; i < points.size(); ++i) {
    if (in_degrees_) batch_.y[i] = DegreesToRadians(SnapToPole(points[i].y));
    const std::optional<WorldPoint> world = Convert({batch_.x[i], batch_.y[i]}, *system_, *map_system_);
    if (!world) return false;
    batch_.x[i] = world->x;
    batch_.y[i] = world->y;
  }
  return true;
}

std::optional<POINT> ShapeProjection::ToView(ShapePoint point) {
  std::optional<POINT> view;
  ForEachPixel({&point, 1}, [&](POINT pixel) { view = pixel; });
  return view;
}

std::optional<POINT> ShapeProjection::ToCanvas(ShapePoint point) {
  const std::optional<POINT> view = ToView(point);
  return view ? std::optional{placement_.ToCanvas(view->x, view->y)} : std::nullopt;
}

std::optional<ShapePoint> ShapeProjection::Unproject(PixelPoint view) {
  view = {view.x - offset_.x, view.y - offset_.y};
  if (!system_) return ShapePoint{view.x, view.y};
  std::optional<WorldPoint> world = transform_.PixelToCoord(view);
  if (same_system_) {
    world = {world->x - origin_.x, world->y - origin_.y};
  } else {
    if (map_in_radians_) world->y = std::clamp(world->y, -kHalfPi, kHalfPi);
    world = Convert(*world, *map_system_, *system_);
    if (!world) return std::nullopt;
  }
  return in_degrees_ ? ShapePoint{RadiansToDegrees(world->x), RadiansToDegrees(world->y)}
                     : ShapePoint{world->x, world->y};
}

std::optional<ShapePoint> ShapeProjection::ToShape(POINT view) {
  const PixelPoint pixel{1.0 * view.x, 1.0 * view.y};
  const bool beyond_pole = !same_system_ && map_in_radians_ && std::abs(transform_.PixelToCoord(pixel).y) > kHalfPi;
  return beyond_pole ? std::nullopt : Unproject(pixel);
}

RECT ShapeProjection::ExtentOf(const ShapeRect& box) {
  const std::optional<ShapeRect> extent = BoxAround(box, [this](ShapePoint point) {
    const std::optional<POINT> view = ToView(point);
    return view ? std::optional{ShapePoint{1.0 * view->x, 1.0 * view->y}} : std::nullopt;
  });
  if (!extent) return {-kFarthest, -kFarthest, kFarthest, kFarthest};
  const auto edge = [](double pixel) { return std::clamp(FloorToInt32(pixel), -kFarthest, kFarthest); };
  return {edge(extent->x.min), edge(extent->y.min), edge(extent->x.max), edge(extent->y.max)};
}

std::optional<ShapeRect> ShapeProjection::AreaOf(const RECT& pixels) {
  auto area = BoxAround(BoxOf(pixels), [this](ShapePoint pixel) { return Unproject({pixel.x, pixel.y}); });
  if (!area || !in_degrees_) return area;
  // A grid across the 180th meridian shows both ends of the world, right up to that line.
  if (!map_in_radians_ && area->x.Length() > kAllLongitudes.Length() / 2) area->x = kAllLongitudes;
  IncludePolesIn(pixels, *area);
  return area;
}

// Where a pole shows as a point, every longitude is in view.
void ShapeProjection::IncludePolesIn(const RECT& pixels, ShapeRect& area) {
  for (const double latitude : {-kPoleLatitude, kPoleLatitude}) {
    const auto pole = ToView({0, latitude}), again = ToView({kAllLongitudes.max, latitude});
    if (!pole || !again || std::hypot(1.0 * pole->x - again->x, 1.0 * pole->y - again->y) > 2) continue;
    if (BoxOf(pixels).Contains({1.0 * pole->x, 1.0 * pole->y})) area.Include({kAllLongitudes, {latitude, latitude}});
  }
}

}  // namespace pelorus
