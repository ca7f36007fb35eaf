// Between the coordinates of shapes and the pixels of a map's view.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "geo/position.h"
#include "map/map.h"
#include "shapes/bounds.h"

namespace pelorus {

// It works from the map's transform as that was when it was made. For one thread at a time.
class ShapeProjection {
 public:
  // `system` names the shapes' datum or grid; it is null for shapes in pixels. The map must have a system.
  ShapeProjection(vxMap& map, Ref<vxPosition> system);

  // Whether coordinates need no change of datum or grid, as pixels do not.
  bool IsSameSystem() const { return same_system_; }
  bool IsInPixels() const { return !system_; }

  // Makes coordinates count from a position, which is converted in place, and moves the result by an offset in pixels.
  // The systems must be the same.
  void SetOrigin(vxPosition& origin, POINT offset);

  // Calls `visit(index, view pixel)` for each point that is a number. False, with Failure(), at one that cannot be
  // converted.
  template <class Visit>
  bool ForEachPixel(std::span<const ShapePoint> points, Visit visit);

  // Nothing where there is no such place.
  std::optional<POINT> ToView(ShapePoint point);
  std::optional<POINT> ToCanvas(ShapePoint point);
  std::optional<ShapePoint> ToShape(POINT view);
  const vxError& Failure() const { return scratch_; }
  const CanvasPlacement& Placement() const { return placement_; }

  // The view pixels that a box covers, or all there are if some of it cannot be converted.
  RECT ExtentOf(const ShapeRect& box);
  // The box around what these view pixels show; nothing if some of them cannot be converted.
  std::optional<ShapeRect> AreaOf(const RECT& pixels);

 private:
  // Where a point lies before the offset is added.
  std::optional<PixelPoint> Locate(ShapePoint point);
  PixelPoint LocateInSameSystem(ShapePoint point) const {
    const WorldPoint world = ToWorldUnits(point);
    return transform_.CoordToPixel({world.x + origin_.x, world.y + origin_.y});
  }
  WorldPoint ToWorldUnits(ShapePoint point) const {
    return in_degrees_ ? WorldPoint{DegreesToRadians(point.x), DegreesToRadians(point.y)}
                       : WorldPoint{point.x, point.y};
  }
  POINT Offset(POINT pixel) const {
    return {SaturateToInt32(pixel.x + offset_x_), SaturateToInt32(pixel.y + offset_y_)};
  }
  std::optional<ShapePoint> Unproject(PixelPoint view);
  std::optional<WorldPoint> Convert(WorldPoint point, vxPosition& from, vxPosition& to);
  void IncludePolesIn(const RECT& pixels, ShapeRect& area);

  const Ref<vxPosition> system_, map_system_;
  const MapTransform transform_;
  const CanvasPlacement placement_;
  const bool same_system_, in_degrees_, map_in_radians_;
  WorldPoint origin_;
  int64_t offset_x_ = 0, offset_y_ = 0;
  vxPosition scratch_;
};

template <class Visit>
bool ShapeProjection::ForEachPixel(std::span<const ShapePoint> points, Visit visit) {
  const bool direct = same_system_ && system_;
  for (size_t index = 0; index < points.size(); ++index) {
    const std::optional<PixelPoint> pixel = direct ? LocateInSameSystem(points[index]) : Locate(points[index]);
    if (!pixel) return false;
    if (!std::isunordered(pixel->x, pixel->y)) visit(index, Offset(WholePixel(*pixel)));
  }
  return true;
}

}  // namespace pelorus
