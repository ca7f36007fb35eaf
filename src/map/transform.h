// The mapping between a map's world coordinates and the pixels of a view of it.
//
// Image pixels are those of the picture: x to the right, y down, (0, 0) at its top left. View pixels are image pixels
// turned about (0, 0) and zoomed. World coordinates are easting and northing in metres on a map with a grid, and
// longitude and latitude in radians on one with only a datum.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/numeric.h"
#include "pelorus/host/types.h"

namespace pelorus {

struct WorldPoint {
  double x = 0;
  double y = 0;
};

// A place in view or image pixels, with its fraction.
struct PixelPoint {
  double x = 0;
  double y = 0;
};

// Points laid out so that the processor can convert two or more at once.
struct PointBatch {
  static constexpr size_t kSize = 16;

  std::array<double, kSize> x{}, y{};
};

// The pixel that holds the point: rounded toward minus infinity, so that the pixels left of and above the origin are
// as wide as the others. It saturates; not a number counts as far off, so that it never lands on the picture.
constexpr int32_t WholePixel(double value) { return value > kInt32Min ? FloorToInt32(value) : kInt32Min; }
constexpr POINT WholePixel(PixelPoint point) { return {WholePixel(point.x), WholePixel(point.y)}; }

// A file may hold any other value, and then nothing converts.
enum class CalibrationModel : uint32_t { kNone = 0, kAffine = 1, kPolar = 2 };

// X = x0 + xx x + xy y and Y = y0 + yx x + yy y, for pixel (x, y).
struct AffineModel {
  double x0 = 0, y0 = 0;
  double xx = 0, xy = 0;
  double yx = 0, yy = 0;
};

// World X grows with the angle about a pole, and world Y with the distance from it.
struct PolarModel {
  double pole_x = 0;
  double pole_up = 0;  // Measured upwards: the pole's pixel row is its negative.
  double x_at_angle_0 = 0;
  double y_at_pole = 0;
  double radians_per_x = 0;
  double pixels_per_y = 0;
};

// What ties a picture's pixels to the world.
struct Calibration {
  CalibrationModel model = CalibrationModel::kNone;
  AffineModel affine;
  PolarModel polar;
};

// A calibration seen at one zoom and rotation. It is an immutable value: copy it, and convert on any thread without a
// lock. A degenerate calibration gives infinite results or not a number.
class MapTransform {
 public:
  MapTransform() = default;
  // View pixel (u, v) shows image pixel (x, y) when u = zoom (x cos r + y sin r) and v = zoom (y cos r - x sin r).
  MapTransform(const Calibration& calibration, double zoom, double rotation_radians);

  double Zoom() const { return zoom_; }
  double Rotation() const { return rotation_; }
  bool IsTransformed() const { return zoom_ != 1 || rotation_ != 0; }

  // World to view pixels; (0, 0) on a map that is not calibrated.
  PixelPoint CoordToPixel(WorldPoint world) const {
    if (view_.model == CalibrationModel::kAffine) [[likely]] {
      const PixelPoint solved = Solve(world);
      return solver_.pivot_is_x ? solved : PixelPoint{solved.y, solved.x};
    }
    return view_.model == CalibrationModel::kPolar ? PolarToPixel(world) : PixelPoint{};
  }

  // The same for several points, in place.
  void CoordsToPixels(PointBatch& batch) const;

  // View pixels to world. Within a pixel of a polar map's pole, X is 0.
  WorldPoint PixelToCoord(PixelPoint view) const;

  // Undoes the rotation and the zoom, whatever the calibration.
  PixelPoint ScreenToImagePixel(PixelPoint view) const {
    return {(view.x * cos_ - view.y * sin_) / zoom_, (view.x * sin_ + view.y * cos_) / zoom_};
  }

 private:
  // The affine model prepared for elimination, with the larger of xx and xy as the pivot.
  struct Solver {
    bool pivot_is_x = true;
    double pivot = 0, beside_pivot = 0, ratio = 0, divisor = 0;
  };

  // The pixel's coordinate along the pivot's axis, and then the other. Dividing, rather than multiplying by an inverse,
  // keeps whole pixels whole; callers truncate them.
  PixelPoint Solve(WorldPoint world) const {
    const double dx = world.x - view_.affine.x0;
    const double other = (world.y - view_.affine.y0 - dx * solver_.ratio) / solver_.divisor;
    return {(dx - other * solver_.beside_pivot) / solver_.pivot, other};
  }
  PixelPoint PolarToPixel(WorldPoint world) const;
  WorldPoint PixelToPolar(PixelPoint view) const;

  Calibration view_;  // In view pixels.
  Solver solver_;
  double zoom_ = 1, rotation_ = 0;
  double cos_ = 1, sin_ = 0;
};

}  // namespace pelorus
