/*
 * Converts between VTG fields and the model's motion. The sentence has a true and a magnetic
 * course, while the model has one course and a variation, so reading takes the difference of the
 * two courses and writing subtracts the variation again. Both directions bring the result into one
 * range, so that courses on either side of north work out.
 */
#include "gps/nmea/vtg_sentence.h"

namespace pelorus {
namespace {

enum VtgField : int16_t {
  kTrueCourse = 1,
  kTrueMark = 2,
  kMagneticCourse = 3,
  kMagneticMark = 4,
  kKnots = 5,
  kKnotsMark = 6,
  kKilometresPerHour = 7,
  kKilometresPerHourMark = 8,
  kMode = 9,
};

// The same turn within (-180, 180].
double ShorterTurn(double degrees) {
  // std::remainder gives -180 to 180, so a course of 10 less a magnetic 350, which is -340,
  // becomes 20. Infinities and NaN count as no turn.
  const double turn = std::isfinite(degrees) ? std::remainder(degrees, 360) : 0;
  return turn == -180 ? 180 : turn;
}

}  // namespace

void vxVtgSentence::Parse(vxNmeaSentence* sentence) {
  Ref held{sentence};  // It may be the one that the model keeps, and is about to drop.
  if (!BeginParse(sentence, NmeaSentenceType::kVtg)) return;
  motion_ = ReadMotion(*sentence);
  SetValid(ReadValid(*sentence));
  // Comes last, because SetValid drops the kept sentence when the flag changes.
  Keep(std::move(held));
}

Motion vxVtgSentence::ReadMotion(const vxNmeaSentence& sentence) {
  const double course = sentence.GetFieldDouble(kTrueCourse);
  const double magnetic = sentence.GetFieldDouble(kMagneticCourse);  // Receivers that know none send 0.
  return {sentence.GetFieldDouble(kKnots), course, magnetic != 0 ? ShorterTurn(course - magnetic) : 0};
}

bool vxVtgSentence::ReadValid(const vxNmeaSentence& sentence) {
  const bool has_values = !sentence.Field(kTrueCourse).empty() || !sentence.Field(kKnots).empty();
  // An empty mode field passes; only one that starts with N rules the sentence out.
  return has_values && sentence.Field(kTrueMark).starts_with('T') && !sentence.Field(kMode).starts_with('N');
}

void vxVtgSentence::Write(vxNmeaSentence& sentence) const {
  const double magnetic = ShorterTurn(motion_.course - motion_.magnetic_variation);
  sentence.SetCommandText("VTG");
  WriteCourse(sentence, kTrueCourse, motion_.course);
  sentence.SetFieldText(kTrueMark, "T");
  // The result is above 0 and at most 360, since ReadMotion takes 0 for unknown. Course 5 with
  // variation 5 gives 360, and 5 - 360 = -355 turns back into 5.
  WriteCourse(sentence, kMagneticCourse, magnetic > 0 ? magnetic : magnetic + 360);
  sentence.SetFieldText(kMagneticMark, "M");
  sentence.SetFieldDouble(kKnots, motion_.knots, 2);
  sentence.SetFieldText(kKnotsMark, "N");
  sentence.SetFieldDouble(kKilometresPerHour, GetSpeed(SpeedUnit::kKilometresPerHour), 2);
  sentence.SetFieldText(kKilometresPerHourMark, "K");
}

}  // namespace pelorus
