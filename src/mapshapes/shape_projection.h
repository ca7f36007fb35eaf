// Between the coordinates of shapes and the pixels of a map's view.
#pragma once

#include <algorithm>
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

  // Calls `visit(view pixel)` for each point that is a number. False, with Failure(), at one that cannot be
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
  // Puts the view pixels of at most a batch of points into batch_.
  bool Locate(std::span<const ShapePoint> points);
  bool MoveIntoMapSystem(std::span<const ShapePoint> points);
  std::optional<ShapePoint> Unproject(PixelPoint view);
  std::optional<WorldPoint> Convert(WorldPoint point, vxPosition& from, vxPosition& to);
  void IncludePolesIn(const RECT& pixels, ShapeRect& area);

  const Ref<vxPosition> system_, map_system_;
  const MapTransform transform_;
  const CanvasPlacement placement_;
  const bool same_system_, in_degrees_, map_in_radians_;
  const Ref<vxMap> map_;
  WorldPoint origin_;
  PixelPoint offset_;
  PointBatch batch_;
  vxPosition scratch_;
};

template <class Visit>
bool ShapeProjection::ForEachPixel(std::span<const ShapePoint> points, Visit visit) {
  for (; !points.empty(); points = points.subspan(std::min(points.size(), PointBatch::kSize))) {
    const auto some = points.first(std::min(points.size(), PointBatch::kSize));
    if (!Locate(some)) return false;
    for (size_t i = 0; i < some.size(); ++i) {
      const double x = batch_.x[i], y = batch_.y[i];
      if (std::abs(x) + std::abs(y) < kInt32Max) [[likely]] {
        const auto x_whole = static_cast<int32_t>(x), y_whole = static_cast<int32_t>(y);
        // Rounded down as WholePixel rounds, without a branch.
        visit(POINT{x_whole - int32_t{x_whole > x}, y_whole - int32_t{y_whole > y}});
      } else if (!std::isunordered(x, y)) {
        visit(WholePixel({x, y}));
      }
    }
  }
  return true;
}

}  // namespace pelorus
