// What the models of sentences with a position and a time share.
#pragma once

#include "core/time/date_time.h"
#include "geo/position.h"
#include "gps/nmea/sentence_model.h"

namespace pelorus {

class vxPositionModel : public vxSentenceModel {
 public:
  void Close() override;

  // A copy, and the model's own. Both are null until there is one.
  Ref<vxPosition> GetPosition() const { return position_ ? position_->Copy() : nullptr; }
  Ref<vxPosition> GetPositionRef() const { return position_; }
  void SetPosition(Ref<vxPosition> position);

  Ref<vxDateTime> GetTime() const { return time_; }
  void SetTime(Ref<vxDateTime> time);

  // Empty fields read as zeros. These tell whether the sentence that was parsed had them filled in.
  bool HasCoordinates() const { return has_coordinates_; }
  bool HasTimeOfDay() const { return has_time_of_day_; }

 protected:
  // Latitude, N or S, longitude and E or W are four fields in a row.
  static NmeaPositionFields CoordinatesAt(const vxNmeaSentence& sentence, int16_t first);
  void WriteCoordinates(vxNmeaSentence& sentence, int16_t first) const;

  void ReadPosition(const NmeaPositionFields& fields, DatumId datum);
  // Without a date, year, month and day are 0.
  void ReadTime(std::string_view time_of_day, std::string_view date = {});
  Ref<vxDateTime> TimeOrNow() const { return time_ ? time_ : vxDateTime::NowUtc(); }

 private:
  Ref<vxPosition> position_;
  Ref<vxDateTime> time_;
  bool has_coordinates_ = false;
  bool has_time_of_day_ = false;
};

}  // namespace pelorus
