/*
 * Copies the three dilutions between the object and fields 15 to 17 of a GSA sentence, in either
 * direction; a sentence of another type is neither read nor written.
 */
#include "gps/data/quality.h"

namespace pelorus {
namespace {

enum GsaField : int16_t { kPdop = 15, kHdop = 16, kVdop = 17 };

}  // namespace

vxQuality::vxQuality(const vxNmeaSentence& sentence) {
  if (sentence.GetType() != NmeaSentenceType::kGsa) return;
  pdop_ = sentence.GetFieldDouble(kPdop);
  hdop_ = sentence.GetFieldDouble(kHdop);
  vdop_ = sentence.GetFieldDouble(kVdop);
}

void vxQuality::WriteToSentence(vxNmeaSentence& sentence) const {
  if (sentence.GetType() != NmeaSentenceType::kGsa) return;
  sentence.SetFieldDouble(kPdop, pdop_, 1);
  sentence.SetFieldDouble(kHdop, hdop_, 1);
  sentence.SetFieldDouble(kVdop, vdop_, 1);
}

}  // namespace pelorus
