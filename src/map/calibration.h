// Fitting a map's calibration to reference points.
#pragma once

#include <span>
#include <variant>

#include "core/errors.h"
#include "map/transform.h"

namespace pelorus {

// A place in the world, and the image pixel that shows it.
struct CalibrationPair {
  PixelPoint pixel;
  WorldPoint world;
};

// Three pairs fit any affine model, two an upright one, and one an upright model with world (0, 0) at pixel (0, 0).
std::variant<AffineModel, Error> FitAffine(std::span<const CalibrationPair> pairs);

// The pairs are the corners of a box in the world: 1 and 2 share X, as do 3 and 4; 1 and 3 share Y, as do 2 and 4.
// Their pixel rows are measured upwards.
std::variant<PolarModel, Error> FitPolar(std::span<const CalibrationPair, 4> pairs);

}  // namespace pelorus
