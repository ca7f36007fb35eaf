/*
 * Builds a fix from one sentence and fills its gaps from earlier ones. The constructor picks the
 * model for the sentence type, and Take copies position, time and validity from it, borrowing the
 * previous fix's date when the sentence has none. RMC and GLL then borrow heights from the last
 * GGA position, which makes them three-dimensional.
 */
#include "gps/data/gps_fix.h"

#include "gps/nmea/gga_sentence.h"
#include "gps/nmea/gll_sentence.h"
#include "gps/nmea/rmc_sentence.h"

namespace pelorus {
namespace {

constexpr int64_t kHalfDayMs = 12 * 3'600'000;

int64_t MillisecondOfDay(const DateTimeParts& time) {
  return ((time.hour * int64_t{60} + time.minute) * 60 + time.second) * 1000 + time.millisecond;
}

// A time of day that falls back by more than 12 hours counts as a new day. From 23:59:59 to
// 00:00:01 it falls by 86,398,000 ms, above 43,200,000; a sentence that is one second late falls
// by only 1,000 and keeps its date.
bool MidnightLiesBetween(const DateTimeParts& earlier, const DateTimeParts& later) {
  return earlier.hour < 24 && MillisecondOfDay(earlier) - MillisecondOfDay(later) > kHalfDayMs;
}

// A date that is missing or impossible has no next day, and stays as it is.
DateTimeParts NextDay(const DateTimeParts& time) {
  const DateTimeParts date{time.year, time.month, time.day};
  if (date.month == 0 || date.day == 0 || !date.IsOnCalendar()) return date;
  // The time of day was left out of `date`, so this gives midnight of the next day, across month
  // and year ends too.
  return DateTimeParts::FromMilliseconds(date.ToMilliseconds() + 2 * kHalfDayMs);
}

}  // namespace

vxGpsFix::vxGpsFix(const vxNmeaSentence& sentence, DatumId datum, vxPosition* last_gga_position,
                   const vxDateTime* previous) {
  if (sentence.GetType() == NmeaSentenceType::kGga) {
    const vxGgaSentence model{&sentence, datum};
    Take(model, previous);
    // Heights alone make no fix: Take must have found valid coordinates first.
    if (type_ != GpsFixType::kNone && model.HasAltitude()) type_ = GpsFixType::kThreeDimensional;
  } else if (sentence.GetType() == NmeaSentenceType::kRmc) {
    Take(vxRmcSentence{&sentence, datum}, previous);
    TakeHeights(last_gga_position);
  } else if (sentence.GetType() == NmeaSentenceType::kGll) {
    Take(vxGllSentence{&sentence, datum}, previous);
    TakeHeights(last_gga_position);
  }
}

vxGpsFix::vxGpsFix(const vxGpsFix& other)
    : vxObject{},
      position_{other.GetPosition()},
      time_{other.time_},
      type_{other.type_},
      has_time_of_day_{other.has_time_of_day_} {}

void vxGpsFix::Take(const vxPositionModel& model, const vxDateTime* previous) {
  position_ = model.GetPositionRef();
  time_ = model.GetTime();
  has_time_of_day_ = model.HasTimeOfDay();
  if (model.GetValid() && model.HasCoordinates()) type_ = GpsFixType::kTwoDimensional;

  const DateTimeParts time = time_->Parts();
  if (time.year != 0 || !previous) return;
  DateTimeParts date = previous->Parts();
  // A missing time reads as midnight and would look like a new day after any afternoon fix, hence
  // the check for a time of day.
  if (has_time_of_day_ && MidnightLiesBetween(date, time)) date = NextDay(date);
  time_ = MakeRef<vxDateTime>(date.year, date.month, date.day, time.hour, time.minute, time.second, time.millisecond);
}

void vxGpsFix::TakeHeights(vxPosition* source) {
  if (type_ == GpsFixType::kNone || !source) return;
  const Guard guard{ObjectLock()};
  for (const auto reference : {AltitudeReference::kEllipsoid, AltitudeReference::kMeanSeaLevel}) {
    position_->SetAltitude(source->GetAltitude(reference), reference);
  }
  type_ = GpsFixType::kThreeDimensional;
}

}  // namespace pelorus
