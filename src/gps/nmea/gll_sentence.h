// GLL: a position and the time of day.
#pragma once

#include "gps/nmea/position_model.h"

namespace pelorus {

class vxGllSentence final : public vxPositionModel {
 public:
  vxGllSentence() = default;
  vxGllSentence(const vxNmeaSentence* sentence, DatumId datum) { Parse(sentence, datum); }

  void Parse(const vxNmeaSentence* sentence, DatumId datum);

 private:
  void Write(vxNmeaSentence& sentence) const override;
};

}  // namespace pelorus
