/*
 * Rewrites an outline edge by edge. An edge with both ends beyond the same side of the area is
 * clamped onto the area and cut into steps, and any other edge is copied with its two ends.
 */
#include "mapshapes/detour.h"

#include <algorithm>
#include <cmath>

#include "core/numeric.h"

namespace pelorus {
namespace {

constexpr int32_t kStepsPerSide = 32;

bool AreBeyond(const ShapeRange& range, double a, double b) {
  // For a range of 0 to 10, ends at 12 and 15 are beyond it, but -5 and 15 are not, as that edge
  // may cross.
  return (a < range.min && b < range.min) || (a > range.max && b > range.max);
}

ShapePoint NearestIn(const ShapeRect& area, ShapePoint point) {
  return {std::clamp(point.x, area.x.min, area.x.max), std::clamp(point.y, area.y.min, area.y.max)};
}

}  // namespace

void DetourAround(const ShapeRect& area, std::span<const ShapePoint> outline, std::vector<ShapePoint>& result) {
  result.clear();
  const auto append = [&](ShapePoint point) {
    if (result.empty() || result.back() != point) result.push_back(point);
  };
  for (size_t edge = 0; edge + 1 < outline.size(); ++edge) {
    ShapePoint from = outline[edge], to = outline[edge + 1];
    int32_t steps = 1;
    if (AreBeyond(area.x, from.x, to.x) || AreBeyond(area.y, from.y, to.y)) {
      from = NearestIn(area, from);
      to = NearestIn(area, to);
      // Measured in sides of the area: a quarter of a side gives 9 steps, a whole one 33.
      const double share = std::abs(to.x - from.x) / area.x.Length() + std::abs(to.y - from.y) / area.y.Length();
      steps += std::min(TruncateToInt32(share * kStepsPerSide), kStepsPerSide);
    }
    append(from);
    for (int32_t step = 1; step < steps; ++step) {
      const double share = 1.0 * step / steps;
      append({std::lerp(from.x, to.x, share), std::lerp(from.y, to.y, share)});
    }
    // Added even if it repeats the last point, so an outline of two points or more never yields
    // fewer than two.
    result.push_back(to);
  }
}

}  // namespace pelorus
