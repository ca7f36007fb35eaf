// VTG: speed and course.
#pragma once

#include "gps/nmea/motion_model.h"

namespace pelorus {

class vxVtgSentence final : public vxMotionModel<vxSentenceModel> {
 public:
  vxVtgSentence() = default;
  explicit vxVtgSentence(vxNmeaSentence* sentence) { Parse(sentence); }

  // Compose gives this very sentence until a value changes.
  void Parse(vxNmeaSentence* sentence);

  // The variation lies in (-180, 180].
  static Motion ReadMotion(const vxNmeaSentence& sentence);
  static bool ReadValid(const vxNmeaSentence& sentence);

 private:
  void Write(vxNmeaSentence& sentence) const override;
};

}  // namespace pelorus
