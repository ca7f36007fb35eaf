#include "host/drawing/stroke.h"

#include <cmath>
#include <cstdlib>

namespace pelorus::host {
namespace {

// How a thin line moves along one axis, on which the raster covers 0 up to `limit`.
struct Course {
  Course(int32_t from, int32_t to, int64_t raster_limit)
      : start{from}, direction{to < from ? -1 : 1}, length{std::abs(int64_t{to} - from)}, limit{raster_limit} {}

  int64_t start, direction, length, limit;
};

// Draws a line that moves one pixel along `major` at each step, and at most one along `minor`. Only the steps that are
// visible along `major` are taken. `distance` is the length of the path before it.
template <class Plot>
void StepLine(const Course& major, const Course& minor, const Stroke& stroke, uint64_t distance, Plot plot) {
  const int64_t to_raster = major.direction > 0 ? -major.start : major.start - (major.limit - 1);
  const int64_t first = std::max<int64_t>(to_raster, 0);
  const int64_t end = std::min(to_raster + major.limit, major.length);
  if (first >= end) return;

  // Halfway between two pixels, the lower coordinate wins. The lengths are below 2^32, so the product fits.
  const auto steps = static_cast<uint64_t>(major.length), drift = static_cast<uint64_t>(minor.length);
  uint64_t remainder = static_cast<uint64_t>(first) * drift + (minor.direction > 0 ? steps - 1 : steps) / 2;
  int64_t across = minor.start;
  if (remainder >= steps) {
    across += minor.direction * static_cast<int64_t>(remainder / steps);
    remainder %= steps;
  }
  int64_t along = major.start + major.direction * first;
  for (int64_t step = first; step < end; ++step, along += major.direction) {
    if (across >= 0 && across < minor.limit && stroke.InksAt(distance + static_cast<uint64_t>(step))) {
      plot(static_cast<int32_t>(along), static_cast<int32_t>(across));
    }
    remainder += drift;
    const bool carry = remainder >= steps;
    remainder -= carry ? steps : 0;
    across += carry ? minor.direction : 0;
  }
}

bool Misses(const Box& box, POINT a, POINT b) {
  return std::max(a.x, b.x) < box.left || std::min(a.x, b.x) >= box.right || std::max(a.y, b.y) < box.top ||
         std::min(a.y, b.y) >= box.bottom;
}

template <class Plot>
void StrokeThin(const Box bounds, const Stroke stroke, POINT from, std::span<const POINT> rest, Plot plot) {
  uint64_t distance = 0;
  for (const POINT to : rest) {
    const Course x{from.x, to.x, bounds.right}, y{from.y, to.y, bounds.bottom};
    if (!Misses(bounds, from, to)) {
      if (x.length >= y.length) {
        StepLine(x, y, stroke, distance, plot);
      } else {
        StepLine(y, x, stroke, distance, [&](int32_t row, int32_t column) { plot(column, row); });
      }
    }
    distance += static_cast<uint64_t>(std::max(x.length, y.length));
    from = to;
  }
}

// Pixels are tested this far to the lower right of their centres. That settles those on the very edge of a wide line,
// which is thus exactly as many pixels wide as the pen.
constexpr double kNudge = 1.0 / 1024;

struct Interval {
  double low, high;
};

// The points (x, y) for which a * x + b * y lies in an interval.
class Band {
 public:
  Band(double a, double b, Interval values) : level_{a == 0} {
    const double scale = 1 / (level_ ? b : a);
    slope_ = -b * scale;
    range_ = {std::min(values.low * scale, values.high * scale), std::max(values.low * scale, values.high * scale)};
  }

  // What is left of a stretch of row y.
  Interval Cut(Interval stretch, double y) const {
    if (level_) return y >= range_.low && y <= range_.high ? stretch : Interval{0, 0};
    return {std::max(stretch.low, range_.low + slope_ * y), std::min(stretch.high, range_.high + slope_ * y)};
  }

 private:
  bool level_;
  double slope_;
  Interval range_;  // Of x in row 0; of y if the band is level.
};

// Paints the rows from `top` to `bottom` of a convex figure. `stretch_at` gives a row's extent, both relative to
// `origin`.
template <class StretchAt>
void PaintRows(const Painter& painter, POINT origin, int64_t top, int64_t bottom, StretchAt stretch_at) {
  const Box bounds = painter.Bounds();
  const auto column = [&](double x) {
    const double clamped = std::clamp(x + origin.x - kNudge, 0.0, static_cast<double>(bounds.right));
    const auto whole = static_cast<int32_t>(clamped);
    return whole + (whole < clamped ? 1 : 0);
  };
  for (int64_t y = std::max(top, bounds.top); y <= std::min(bottom, bounds.bottom - 1); ++y) {
    const Interval stretch = stretch_at(static_cast<double>(y - origin.y) + kNudge);
    const int32_t left = column(stretch.low), right = column(stretch.high);
    if (left < right) painter.Span(static_cast<int32_t>(y), left, right);
  }
}

void PaintDisc(const Painter& painter, POINT centre, int32_t width) {
  const double radius = width / 2.0;
  PaintRows(painter, centre, int64_t{centre.y} - width / 2, int64_t{centre.y} + (width - 1) / 2, [&](double y) {
    const double half = std::sqrt(radius * radius - y * y);
    return Interval{-half, half};
  });
}

// The rectangle between the discs at the two ends of a wide line.
void PaintShaft(const Painter& painter, POINT from, POINT to, int32_t width) {
  const double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y;
  const double length_squared = dx * dx + dy * dy;
  const double reach = width / 2.0 * std::sqrt(length_squared);
  const Band along{dx, dy, {0, length_squared}}, across{dy, -dx, {-reach, reach}};
  PaintRows(painter, from, int64_t{std::min(from.y, to.y)} - width / 2, int64_t{std::max(from.y, to.y)} + width / 2,
            [&](double y) {
              return across.Cut(along.Cut({-HUGE_VAL, HUGE_VAL}, y), y);
            });
}

void StrokeWide(const Painter& painter, int32_t width, POINT from, std::span<const POINT> rest) {
  const Box in_reach = painter.Bounds().Grown(width / 2 + 1);
  PaintDisc(painter, from, width);
  for (const POINT to : rest) {
    if ((from.x != to.x || from.y != to.y) && !Misses(in_reach, from, to)) {
      PaintShaft(painter, from, to, width);
      PaintDisc(painter, to, width);
    }
    from = to;
  }
}

}  // namespace

void StrokePath(const Painter& painter, const Stroke& stroke, std::span<const POINT> points, PathEnds ends) {
  if (points.size() < 2) return;
  const POINT start = ends == PathEnds::kClosed ? points.back() : points.front();
  if (stroke.width > 1) return StrokeWide(painter, stroke.width, start, points);
  painter.WithPlotter([&](auto plot) { StrokeThin(painter.Bounds(), stroke, start, points, plot); });
}

}  // namespace pelorus::host
