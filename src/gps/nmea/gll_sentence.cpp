/*
 * Reads position, time and fix status from a GLL sentence and writes them back, with coordinates
 * in fields 1 to 4.
 */
#include "gps/nmea/gll_sentence.h"

namespace pelorus {
namespace {

enum GllField : int16_t { kCoordinates = 1, kTime = 5, kStatus = 6 };

}  // namespace

void vxGllSentence::Parse(const vxNmeaSentence* sentence, DatumId datum) {
  if (!BeginParse(sentence, NmeaSentenceType::kGll)) return;
  ReadPosition(CoordinatesAt(*sentence, kCoordinates), datum);
  ReadTime(sentence->Field(kTime));
  SetValid(sentence->HasValidFix());
}

void vxGllSentence::Write(vxNmeaSentence& sentence) const {
  sentence.SetCommandText("GLL");
  WriteCoordinates(sentence, kCoordinates);
  sentence.SetField(kTime, TimeOrNow()->Format(DateTimeFormat::kNmeaTime));
  // HasValidFix looks for this "A" in field 6 when the sentence is parsed again.
  sentence.SetFieldText(kStatus, GetValid() ? "A" : "V");
}

}  // namespace pelorus
