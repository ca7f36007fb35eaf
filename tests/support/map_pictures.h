// Compares what a window shows with the picture that a map was made from.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>

#include "support/map_library_writer.h"
#include "support/picture.h"

namespace pelorus::test {

// How many pixels differ from the source's, whose top left corner is at (left, top) of the shown picture.
inline int CountWrongPixels(const Picture& shown, const SourcePicture& source, int32_t left, int32_t top) {
  const uint32_t mask = source.depth == 16 ? 0xF8F8F8 : 0xFFFFFF;
  int wrong = 0;
  for (int32_t y = std::max(top, 0); y < std::min(shown.height, top + source.height); ++y) {
    for (int32_t x = std::max(left, 0); x < std::min(shown.width, left + source.width); ++x) {
      wrong += (shown.At(x, y) & mask) != source.ColorAt(x - left, y - top);
    }
  }
  return wrong;
}

// The mean difference of a channel from the source averaged over each pixel's area, moved by so many view pixels.
inline double MeanError(const Picture& shown, const SourcePicture& source, POINT corner, double zoom, double angle,
                        POINT shift) {
  constexpr int kSamples = 4, kStride = 7;
  const double cos = std::cos(angle) / zoom, sin = std::sin(angle) / zoom;
  double error = 0;
  int count = 0;
  for (int32_t at = 0; at < shown.width * shown.height; at += kStride, count += 3) {
    std::array<double, 3> mean{};
    for (int sample = 0; sample < kSamples * kSamples; ++sample) {
      const double u = corner.x + at % shown.width + shift.x + (sample % kSamples + 0.5) / kSamples;
      const double v = corner.y + at / shown.width + shift.y + (sample / kSamples + 0.5) / kSamples;
      const uint32_t color =
          source.ColorAt(static_cast<int32_t>(u * cos - v * sin), static_cast<int32_t>(u * sin + v * cos));
      for (int i = 0; i < 3; ++i) mean[i] += (color >> 8 * i & 0xFF) / double{kSamples * kSamples};
    }
    for (int i = 0; i < 3; ++i) error += std::abs(mean[i] - (shown.pixels[at] >> 8 * i & 0xFF));
  }
  return error / count;
}

// The same, allowing a shift of up to a pixel each way. `corner` is the view pixel at the top left.
inline double LeastMeanError(const Picture& shown, const SourcePicture& source, POINT corner, double zoom,
                             double angle) {
  double least = 255;
  for (const POINT shift : {POINT{0, 0}, {0, 1}, {-1, 1}, {1, 1}, {1, 0}, {-1, 0}}) {
    if (least >= 1.5) least = std::min(least, MeanError(shown, source, corner, zoom, angle, shift));
  }
  return least;
}

}  // namespace pelorus::test
