/*
 * Folds the rotation and the zoom into a copy of the calibration once, in the constructor, so that
 * later conversions go straight between world and view pixels. Affine points are solved by
 * elimination, and polar ones by angle and radius about the pole. The solver is derived from the
 * affine terms, so it has to be set up after they are turned and scaled.
 */
#include "map/transform.h"

#include <utility>

#include "geo/angle.h"

namespace pelorus {

MapTransform::MapTransform(const Calibration& calibration, double zoom, double rotation_radians)
    : view_{calibration},
      zoom_{zoom},
      rotation_{rotation_radians},
      cos_{std::cos(rotation_)},
      sin_{std::sin(rotation_)} {
  AffineModel& affine = view_.affine;
  PolarModel& polar = view_.polar;
  if (rotation_ != 0) {
    const auto turn = [this](double& a, double& b) {
      // Kept apart because the next line still needs the old a.
      const double turned_a = a * cos_ + b * sin_;
      b = b * cos_ - a * sin_;
      a = turned_a;
    };
    turn(affine.xx, affine.xy);
    turn(affine.yx, affine.yy);
    turn(polar.pole_up, polar.pole_x);
    polar.x_at_angle_0 -= rotation_ / polar.radians_per_x;
  }
  // World units per pixel shrink as the zoom grows, while the polar lengths below are in pixels
  // and grow with it. x0 and y0 stay, as pixel (0, 0) does not move.
  for (double* per_pixel : {&affine.xx, &affine.xy, &affine.yx, &affine.yy}) *per_pixel *= 1 / zoom_;
  for (double* pixels : {&polar.pole_x, &polar.pole_up, &polar.pixels_per_y}) *pixels *= zoom_;

  // After a quarter turn xx can be close to 0, and dividing by the larger term avoids blowing up
  // the error.
  if (std::abs(affine.xx) > std::abs(affine.xy)) {
    solver_ = {true, affine.xx, affine.xy, affine.yx / affine.xx, affine.yy - affine.xy * affine.yx / affine.xx};
  } else {
    solver_ = {false, affine.xy, affine.xx, affine.yy / affine.xy, affine.yx - affine.xx * affine.yy / affine.xy};
  }
}

void MapTransform::CoordsToPixels(PointBatch& batch) const {
  const auto convert_all = [&batch](auto convert) {
    PointBatch pixels;  // Apart from the input, so that the compiler sees that nothing overlaps.
    for (size_t i = 0; i < PointBatch::kSize; ++i) {
      const PixelPoint pixel = convert({batch.x[i], batch.y[i]});
      pixels.x[i] = pixel.x;
      pixels.y[i] = pixel.y;
    }
    batch = pixels;
  };
  if (view_.model != CalibrationModel::kAffine) return convert_all([this](WorldPoint at) { return CoordToPixel(at); });
  convert_all([this](WorldPoint at) { return Solve(at); });
  // Solve gives the pivot's axis first, which is y when xy is the pivot.
  if (!solver_.pivot_is_x) std::swap(batch.x, batch.y);
}

WorldPoint MapTransform::PixelToCoord(PixelPoint view) const {
  const AffineModel& affine = view_.affine;
  switch (view_.model) {
    case CalibrationModel::kNone:
    case CalibrationModel::kAffine:
      return {affine.x0 + view.x * affine.xx + view.y * affine.xy, affine.y0 + view.x * affine.yx + view.y * affine.yy};
    case CalibrationModel::kPolar: return PixelToPolar(view);
  }
  return {};
}

PixelPoint MapTransform::PolarToPixel(WorldPoint world) const {
  const PolarModel& polar = view_.polar;
  const double radius = (world.y - polar.y_at_pole) * polar.pixels_per_y;
  const double angle = (world.x - polar.x_at_angle_0) * polar.radians_per_x;
  return {radius * std::cos(angle) + polar.pole_x, -(radius * std::sin(angle) + polar.pole_up)};
}

WorldPoint MapTransform::PixelToPolar(PixelPoint view) const {
  const PolarModel& polar = view_.polar;
  const double right = view.x - polar.pole_x;
  const double up = -view.y - polar.pole_up;
  // So near the pole the angle means nothing, so X is fixed at 0.
  if (std::abs(right) < 1 && std::abs(up) < 1) return {0, polar.y_at_pole};

  // The angle is taken in the turn (r - pi, r + pi], so that a pixel of the picture has one X at every rotation r.
  double angle = std::atan2(up, right);
  // At rotation 1.571 an angle of -3.0 gives floor(7.713 / 6.283) = 1, and becomes 3.283.
  angle += 2 * kPi * std::floor((rotation_ + kPi - angle) / (2 * kPi));
  return {angle / polar.radians_per_x + polar.x_at_angle_0,
          std::hypot(right, up) / polar.pixels_per_y + polar.y_at_pole};
}

}  // namespace pelorus
