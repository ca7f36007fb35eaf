// Where the receiver was, and when.
#pragma once

#include <cstdint>

#include "core/time/date_time.h"
#include "geo/position.h"
#include "gps/nmea/position_model.h"

namespace pelorus {

enum class GpsFixType : int32_t { kNone = 0, kTwoDimensional = 2, kThreeDimensional = 3 };

// It does not change once it is made.
class vxGpsFix final : public vxObject {
 public:
  // From an RMC, GLL or GGA sentence; any other leaves it empty. What the sentence lacks comes from those before it:
  // the heights from the last GGA position, and the date from the previous fix. Either may be null.
  vxGpsFix(const vxNmeaSentence& sentence, DatumId datum, vxPosition* last_gga_position, const vxDateTime* previous);
  vxGpsFix(const vxGpsFix& other);

  GpsFixType GetFixType() const { return type_; }

  // A copy, and the fix's own.
  Ref<vxPosition> GetPosition() const { return position_ ? position_->Copy() : nullptr; }
  Ref<vxPosition> GetPositionRef() const { return position_; }

  // UTC. Year, month and day are 0 until the receiver has sent a date.
  Ref<vxDateTime> GetTime() const { return time_; }
  DateTimeParts GetTimeParts() const { return time_ ? time_->Parts() : DateTimeParts{}; }
  // Otherwise the time reads as midnight.
  bool HasTimeOfDay() const { return has_time_of_day_; }

 private:
  void Take(const vxPositionModel& model, const vxDateTime* previous);
  void TakeHeights(vxPosition* source);

  Ref<vxPosition> position_;
  Ref<vxDateTime> time_;
  GpsFixType type_ = GpsFixType::kNone;
  bool has_time_of_day_ = false;
};

}  // namespace pelorus
