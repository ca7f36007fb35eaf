/*
 * Holds the position and time of a sentence model and moves them between objects and sentence
 * fields. ReadPosition and ReadTime build new objects from field text, while the setters take the
 * caller's object and mark the model changed. WriteCoordinates goes the other way.
 */
#include "gps/nmea/position_model.h"

namespace pelorus {

void vxPositionModel::Close() {
  vxSentenceModel::Close();
  position_ = nullptr;
  time_ = nullptr;
  has_coordinates_ = has_time_of_day_ = false;
}

void vxPositionModel::SetPosition(Ref<vxPosition> position) {
  position_ = std::move(position);
  MarkChanged();
}

void vxPositionModel::SetTime(Ref<vxDateTime> time) {
  time_ = std::move(time);
  MarkChanged();
}

// With first = 2 the fields are 2 to 5. The views point into text that the sentence holds, so use
// them before it changes.
NmeaPositionFields vxPositionModel::CoordinatesAt(const vxNmeaSentence& sentence, int16_t first) {
  return {.latitude = sentence.Field(first),
          .longitude = sentence.Field(first + 2),
          .north_south = sentence.Field(first + 1),
          .east_west = sentence.Field(first + 3)};
}

void vxPositionModel::WriteCoordinates(vxNmeaSentence& sentence, int16_t first) const {
  constexpr auto kFormat = CoordinateTextFormat::kNmea;
  const GeoPoint point = position_ ? position_->GetGeographic() : GeoPoint{};
  sentence.SetField(first, position_ ? position_->GetLatitudeString(kFormat) : MakeRef<vxString>("0000.00000"));
  sentence.SetFieldText(first + 1, point.latitude >= 0 ? "N" : "S");
  sentence.SetField(first + 2, position_ ? position_->GetLongitudeString(kFormat) : MakeRef<vxString>("00000.00000"));
  sentence.SetFieldText(first + 3, point.longitude >= 0 ? "E" : "W");
}

void vxPositionModel::ReadPosition(const NmeaPositionFields& fields, DatumId datum) {
  position_ = MakeRef<vxPosition>(fields, datum);
  // Tells whether both texts were present, not whether they could be read.
  has_coordinates_ = !fields.latitude.empty() && !fields.longitude.empty();
}

void vxPositionModel::ReadTime(std::string_view time_of_day, std::string_view date) {
  DateTimeParts parts;
  parts.ParseNmeaTime(time_of_day);
  // GGA and GLL pass no date, and parts then keeps its default one.
  if (!date.empty()) parts.ParseNmeaDate(date);
  time_ = MakeRef<vxDateTime>(parts);
  has_time_of_day_ = !time_of_day.empty();
}

}  // namespace pelorus
