// Angles in degrees, minutes and seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pelorus {

// The size of an angle; the hemisphere is kept apart.
struct Dms {
  int16_t degrees = 0;
  int16_t minutes = 0;
  double seconds = 0;
};

// The seconds are rounded to thousandths, and never reach 60.
Dms RadiansToDms(double radians);

// Reads "ddmm.mmmm" or "dddmm.mmmm". A text without a number, or with a huge one, gives zeros.
Dms SplitNmeaAngle(std::string_view text);

// An angle that is split only when somebody asks.
class LazyDms {
 public:
  void Refresh(double radians) {
    radians_ = radians;
    split_.reset();
  }

  // For an angle that arrived split, and is to be given back unrounded.
  void Set(const Dms& split) { split_ = split; }

  Dms Get() {
    if (!split_) split_ = RadiansToDms(radians_);
    return *split_;
  }

 private:
  double radians_ = 0;
  std::optional<Dms> split_;
};

}  // namespace pelorus
