// RMC: position, date and time, speed and course.
#pragma once

#include "gps/nmea/motion_model.h"
#include "gps/nmea/position_model.h"

namespace pelorus {

class vxRmcSentence final : public vxMotionModel<vxPositionModel> {
 public:
  vxRmcSentence() = default;
  vxRmcSentence(const vxNmeaSentence* sentence, DatumId datum) { Parse(sentence, datum); }

  void Parse(const vxNmeaSentence* sentence, DatumId datum);

  Ref<vxDateTime> GetDateTime() const { return GetTime(); }
  void SetDateTime(Ref<vxDateTime> time) { SetTime(std::move(time)); }

  // For those who need no position.
  static Motion ReadMotion(const vxNmeaSentence& sentence);

 private:
  void Write(vxNmeaSentence& sentence) const override;
};

}  // namespace pelorus
