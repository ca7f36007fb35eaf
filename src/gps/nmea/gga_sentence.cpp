/*
 * Turns a GGA sentence into a position, a time and fix details, and writes them out again. Parse
 * leaves time and position to the base model and keeps the other values here. No altitude is
 * stored: both heights are computed from the current position, so they follow a later SetPosition.
 */
#include "gps/nmea/gga_sentence.h"

namespace pelorus {
namespace {

enum GgaField : int16_t {
  kTime = 1,
  kCoordinates = 2,
  kQuality = 6,
  kSatellites = 7,
  kHdop = 8,
  kAltitude = 9,
  kAltitudeUnit = 10,
  kSeparation = 11,
  kSeparationUnit = 12,
  kReferenceStation = 14,
};

}  // namespace

void vxGgaSentence::Parse(const vxNmeaSentence* sentence, DatumId datum) {
  if (!BeginParse(sentence, NmeaSentenceType::kGga)) return;
  ReadTime(sentence->Field(kTime));
  NmeaPositionFields fields = CoordinatesAt(*sentence, kCoordinates);
  fields.altitude = sentence->Field(kAltitude);
  // A sentence that ends before field 11 keeps the default separation; a field that is there but
  // blank passes on empty text.
  if (sentence->HasField(kSeparation)) fields.geoid_separation = sentence->Field(kSeparation);
  ReadPosition(fields, datum);
  has_altitude_ = !fields.altitude.empty();
  SetValid(sentence->HasValidFix());
  differential_ = sentence->Field(kQuality).starts_with('2');
  satellites_ = sentence->GetFieldShort(kSatellites);
  hdop_ = sentence->GetFieldDouble(kHdop);
}

void vxGgaSentence::Close() {
  vxPositionModel::Close();
  hdop_ = 0;
  satellites_ = 0;
  differential_ = has_altitude_ = false;
}

double vxGgaSentence::Height(AltitudeReference reference) const {
  const auto position = GetPositionRef();
  return position ? position->GetAltitude(reference) : 0;
}

void vxGgaSentence::Write(vxNmeaSentence& sentence) const {
  sentence.SetCommandText("GGA");
  sentence.SetField(kTime, TimeOrNow()->Format(DateTimeFormat::kNmeaTime));
  WriteCoordinates(sentence, kCoordinates);
  sentence.SetFieldText(kQuality, !GetValid() ? "0" : differential_ ? "2" : "1");
  sentence.SetFieldInt(kSatellites, satellites_);
  sentence.SetFieldDouble(kHdop, hdop_, 1);
  sentence.SetFieldDouble(kAltitude, GetAltitude(), 1);
  sentence.SetFieldText(kAltitudeUnit, "M");
  // Height above the ellipsoid less height above sea level: 592.3 - 545.4 gives 46.9. Without a
  // position both are 0.
  sentence.SetFieldDouble(kSeparation, Height(AltitudeReference::kEllipsoid) - GetAltitude(), 1);
  sentence.SetFieldText(kSeparationUnit, "M");
  sentence.SetFieldText(kReferenceStation, "");
}

}  // namespace pelorus
