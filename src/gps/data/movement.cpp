/*
 * Holds the motion read from one RMC or VTG sentence. Speed is kept in knots and converted only
 * when asked for, so the setter and the conversion must agree on that unit.
 */
#include "gps/data/movement.h"

#include "gps/nmea/rmc_sentence.h"
#include "gps/nmea/vtg_sentence.h"

namespace pelorus {

vxMovement::vxMovement(const vxNmeaSentence& sentence) {
  if (sentence.GetType() == NmeaSentenceType::kRmc) {
    motion_ = vxRmcSentence::ReadMotion(sentence);
    // RMC uses the sentence's own fix check, while VTG has a reader for its validity.
    valid_ = sentence.HasValidFix();
  } else if (sentence.GetType() == NmeaSentenceType::kVtg) {
    motion_ = vxVtgSentence::ReadMotion(sentence);
    valid_ = vxVtgSentence::ReadValid(sentence);
  }
}

double vxMovement::GetSpeed(SpeedUnit unit) {
  ClearError();
  if (!IsKnownSpeedUnit(unit)) return Fail(errors::kInvalidParameter);
  return ConvertSpeed(motion_.knots, SpeedUnit::kKnots, unit);
}

double vxMovement::GetHeading() {
  ClearError();
  return motion_.course;
}

double vxMovement::GetMagneticVariation() {
  ClearError();
  return motion_.magnetic_variation;
}

}  // namespace pelorus
