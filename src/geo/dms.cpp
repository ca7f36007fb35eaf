/*
 * Splits an angle into degrees, minutes and seconds, either from radians or from the packed digits
 * of NMEA text.
 */
#include "geo/dms.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "core/numeric.h"
#include "geo/angle.h"

namespace pelorus {
namespace {

int16_t TruncateToInt16(double value) {
  return static_cast<int16_t>(std::clamp<int32_t>(TruncateToInt32(value), INT16_MIN, INT16_MAX));
}

}  // namespace

Dms RadiansToDms(double radians) {
  const double size = RadiansToDegrees(std::abs(radians));
  double degrees = std::trunc(size);
  double minutes = std::trunc((size - degrees) * 60);
  double seconds = size * 3600 - degrees * 3600 - minutes * 60;
  // Adding half a thousandth before the cut rounds to the nearest: 59.9996 becomes 60, which
  // carries into the minutes, and from 59 minutes on into the degrees.
  seconds = std::trunc((seconds + 0.0005) * 1000) / 1000;
  if (seconds >= 60) {
    seconds -= 60;
    ++minutes;
  }
  if (minutes >= 60) {
    minutes -= 60;
    ++degrees;
  }
  return {TruncateToInt16(degrees), TruncateToInt16(minutes), seconds};
}

Dms SplitNmeaAngle(std::string_view text) {
  constexpr double kHugeAngle = 32768 * 100.0;  // From here on, the degrees would not fit in 16 bits.
  double value = ParseReal(text);
  if (std::abs(value) >= kHugeAngle) value = 0;
  // For 4807.038 the whole part is 4807, which gives 48 degrees and 7 minutes; the remaining 0.038
  // minutes make 2.28 seconds.
  const int32_t whole = TruncateToInt32(value);
  const int32_t degrees = whole / 100;
  return {TruncateToInt16(degrees), static_cast<int16_t>(whole % 100), (value - whole) * 60};
}

}  // namespace pelorus
