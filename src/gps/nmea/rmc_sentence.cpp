/*
 * Reads RMC fields into the model's time, validity, position and motion, and writes them back by
 * the same field numbers, with the sign of the variation carried by a separate E or W field.
 */
#include "gps/nmea/rmc_sentence.h"

namespace pelorus {
namespace {

enum RmcField : int16_t {
  kTime = 1,
  kStatus = 2,
  // The first of four fields, 3 to 6, so the speed follows at 7.
  kCoordinates = 3,
  kKnots = 7,
  kCourse = 8,
  kDate = 9,
  kVariation = 10,
  kVariationSide = 11,
};

}  // namespace

void vxRmcSentence::Parse(const vxNmeaSentence* sentence, DatumId datum) {
  if (!BeginParse(sentence, NmeaSentenceType::kRmc)) return;
  ReadTime(sentence->Field(kTime), sentence->Field(kDate));
  SetValid(sentence->HasValidFix());
  ReadPosition(CoordinatesAt(*sentence, kCoordinates), datum);
  motion_ = ReadMotion(*sentence);
}

Motion vxRmcSentence::ReadMotion(const vxNmeaSentence& sentence) {
  const double variation = sentence.GetFieldDouble(kVariation);
  // The variation field holds a size and the next one its side: 3.1 with W becomes -3.1, which
  // Write turns back into 3.1 and W.
  const bool westerly = variation != 0 && sentence.Field(kVariationSide).starts_with('W');
  return {sentence.GetFieldDouble(kKnots), sentence.GetFieldDouble(kCourse), westerly ? -variation : variation};
}

void vxRmcSentence::Write(vxNmeaSentence& sentence) const {
  // Taken once, so that the time and date fields tell of the same moment even when the clock has
  // to be read.
  const auto time = TimeOrNow();
  sentence.SetCommandText("RMC");
  sentence.SetField(kTime, time->Format(DateTimeFormat::kNmeaTime));
  sentence.SetFieldText(kStatus, GetValid() ? "A" : "V");
  WriteCoordinates(sentence, kCoordinates);
  sentence.SetFieldDouble(kKnots, motion_.knots, 2);
  WriteCourse(sentence, kCourse, motion_.course);
  sentence.SetField(kDate, time->Format(DateTimeFormat::kNmeaDate));
  sentence.SetFieldDouble(kVariation, std::abs(motion_.magnetic_variation), 1);
  sentence.SetFieldText(kVariationSide, motion_.magnetic_variation >= 0 ? "E" : "W");
}

}  // namespace pelorus
