/*
 * Computes map projections from pairs of a pixel and its world position. FitAffine picks a method
 * by the number of pairs: one gives scales alone, two add an origin, and three add rotation and
 * shear. FitPolar takes four corners of a world-aligned box and finds the pole where its two sides
 * of constant x meet. Degenerate input is returned as an Error before anything is divided by zero.
 */
#include "map/calibration.h"

#include <optional>
#include <utility>

namespace pelorus {
namespace {

constexpr ErrorCode kInvalid = ErrorCode::kInvalidArgument;
constexpr Error kZeroPixel{kInvalid, "Point may not have zero X or Y value!"};
constexpr Error kTwoInLine{kInvalid, "Points may not have equal X or Y values!"};
constexpr Error kThreeInLine{kInvalid, "All Points may not have equal X or Y values!"};
constexpr Error kDependent{kInvalid, "Points may not be linear dependent!"};
constexpr Error kNoBox{kInvalid, "Invalid position values. Does not span a square."};
constexpr Error kFlatBox{kInvalid, "Invalid position values. n1 equals n2 or e1 equals e3."};
constexpr Error kNoDistance{kInvalid, "All positions must have a distance between"};
constexpr Error kBothUpright{kInvalid, "Map not polar. Equal x values."};
constexpr Error kParallel{kInvalid, "Map not polar. Calibration spans parallell lines"};
constexpr Error kNoAngle{kInvalid, "Map not polar. va equals vb."};

// Differences cancel the unknown origin, which leaves only the linear coefficients to solve for.
// Through restores the origin afterwards.
CalibrationPair operator-(const CalibrationPair& a, const CalibrationPair& b) {
  return {{a.pixel.x - b.pixel.x, a.pixel.y - b.pixel.y}, {a.world.x - b.world.x, a.world.y - b.world.y}};
}

// The model with its origin moved so that it passes through the pair.
AffineModel Through(const CalibrationPair& pair, AffineModel model) {
  model.x0 = pair.world.x - pair.pixel.x * model.xx - pair.pixel.y * model.xy;
  model.y0 = pair.world.y - pair.pixel.x * model.yx - pair.pixel.y * model.yy;
  return model;
}

// Pixel (0, 0) is taken as world (0, 0), so pixel (200, 100) at world (1000, 500) gives a scale of
// 5 on both axes.
std::variant<AffineModel, Error> FitOne(const CalibrationPair& pair) {
  if (pair.pixel.x == 0 || pair.pixel.y == 0) return kZeroPixel;
  return AffineModel{.xx = pair.world.x / pair.pixel.x, .yy = pair.world.y / pair.pixel.y};
}

std::variant<AffineModel, Error> FitTwo(const CalibrationPair& first, const CalibrationPair& second) {
  const auto [pixels, world] = second - first;
  if (pixels.x == 0 || pixels.y == 0 || world.x == 0 || world.y == 0) return kTwoInLine;
  // Pixels (10, 20) and (30, 60) at worlds (100, 400) and (200, 200) give xx = 100 / 20 = 5 and yy
  // = -200 / 40 = -5, and so an origin of (50, 500).
  return Through(first, {.xx = world.x / pixels.x, .yy = world.y / pixels.y});
}

std::variant<AffineModel, Error> FitThree(CalibrationPair first, const CalibrationPair& second, CalibrationPair third) {
  if (first.pixel.x == second.pixel.x && second.pixel.x == third.pixel.x) return kThreeInLine;
  // The elimination divides by the rows between the first two.
  if (first.pixel.y == second.pixel.y) std::swap(first, third);
  const CalibrationPair s = second - first;
  const CalibrationPair t = third - first;
  // Still zero after the swap only if all three share a row. Rows 10, 10, 50 become 50, 10, 10 and
  // pass with -40.
  if (s.pixel.y == 0) return kThreeInLine;
  // Zero when the points lie on one line: s = (10, 10) and t = (20, 20) give 20 - 20 * 10 / 10 =
  // 0.
  const double determinant = t.pixel.x - t.pixel.y * s.pixel.x / s.pixel.y;
  if (determinant == 0) return kDependent;

  AffineModel model;
  // Each world axis gives two equations, one for s and one for t. Eliminating the y coefficient
  // yields the x coefficient, which the next line puts back into the equation for s, so the order
  // matters.
  model.xx = (t.world.x - t.pixel.y * s.world.x / s.pixel.y) / determinant;
  model.xy = (s.world.x - s.pixel.x * model.xx) / s.pixel.y;
  model.yx = (t.world.y - t.pixel.y * s.world.y / s.pixel.y) / determinant;
  model.yy = (s.world.y - s.pixel.x * model.yx) / s.pixel.y;
  return Through(first, model);
}

double Distance(PixelPoint a, PixelPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Where the line through a and b meets the one through c and d. At most one of them is upright.
std::optional<PixelPoint> Intersection(PixelPoint a, PixelPoint b, PixelPoint c, PixelPoint d) {
  // Puts the sloped line first. Two upright lines would swap forever, which is why FitPolar
  // rejects them beforehand.
  if (a.x == b.x) return Intersection(c, d, a, b);
  const double slope = (b.y - a.y) / (b.x - a.x);
  const double intercept = a.y - slope * a.x;
  double x = c.x;
  if (c.x != d.x) {
    const double other_slope = (d.y - c.y) / (d.x - c.x);
    if (slope == other_slope) return std::nullopt;
    x = (c.y - other_slope * c.x - intercept) / (slope - other_slope);
  }
  return PixelPoint{x, slope * x + intercept};
}

}  // namespace

// The caller must pass one to three pairs: any count other than 1 or 2 is read as three.
std::variant<AffineModel, Error> FitAffine(std::span<const CalibrationPair> pairs) {
  if (pairs.size() == 1) return FitOne(pairs[0]);
  return pairs.size() == 2 ? FitTwo(pairs[0], pairs[1]) : FitThree(pairs[0], pairs[1], pairs[2]);
}

std::variant<PolarModel, Error> FitPolar(std::span<const CalibrationPair, 4> pairs) {
  const auto [p1, w1] = pairs[0];
  const auto [p2, w2] = pairs[1];
  const auto [p3, w3] = pairs[2];
  const auto [p4, w4] = pairs[3];
  // Points 1 and 2 must share a world x, as must 3 and 4; points 1 and 3 must share a world y, as
  // must 2 and 4. The comparison is exact.
  if (w1.y != w3.y || w2.y != w4.y || w1.x != w2.x || w3.x != w4.x) return kNoBox;
  if (w1.y == w2.y || w1.x == w3.x) return kFlatBox;
  const double d12 = Distance(p1, p2), d24 = Distance(p2, p4), d13 = Distance(p1, p3);
  if (d12 == 0 || d24 == 0 || d13 == 0 || Distance(p3, p4) == 0) return kNoDistance;
  if (p1.x == p2.x && p3.x == p4.x) return kBothUpright;
  const std::optional<PixelPoint> pole = Intersection(p1, p2, p3, p4);
  if (!pole) return kParallel;

  const double angle1 = std::atan2(p1.y - pole->y, p1.x - pole->x);
  const double angle3 = std::atan2(p3.y - pole->y, p3.x - pole->x);
  PolarModel model{.pole_x = pole->x, .pole_up = pole->y};
  model.radians_per_x = (angle1 - angle3) / (w1.x - w3.x);
  if (model.radians_per_x == 0) return kNoAngle;
  // Points 1 and 3 lie closer together than 2 and 4 when they are the ones nearer to the pole.
  model.pixels_per_y = (d13 < d24 ? -d12 : d12) / (w1.y - w2.y);
  // Continuing that example, a point 1 that is 50 pixels from the pole puts the pole at y = 80 -
  // 50 / -10 = 85.
  model.y_at_pole = w1.y - Distance(*pole, p1) / model.pixels_per_y;
  model.x_at_angle_0 = w1.x - angle1 / model.radians_per_x;
  return model;
}

}  // namespace pelorus
