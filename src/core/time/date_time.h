// The library's calendar value.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/object.h"
#include "core/string.h"
#include "core/time/time_span.h"
#include "pelorus/host/time.h"

namespace pelorus {

// A date and a time of day as a plain value. The parts are not validated, and the first three are 0 without a date.
struct DateTimeParts {
  // From hhmmss.sss. A text that is no number, or a huge one, reads as 0.
  void ParseNmeaTime(std::string_view text);
  // From ddmmyy, for the years 1980 to 2079. An empty text gives day 0 of month 0 of 2000.
  void ParseNmeaDate(std::string_view text);

  // Since the start of 1970, to which a missing or earlier year is moved. Parts beyond their ranges roll over.
  int64_t ToMilliseconds() const;
  static DateTimeParts FromMilliseconds(int64_t milliseconds);
  // Whether no part lies beyond its range. The date may be missing.
  bool IsOnCalendar() const;

  bool operator==(const DateTimeParts&) const = default;

  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t millisecond = 0;
};

enum class DateTimeFormat : int32_t {
  kNmeaTime = 0,  // 092751, or 092751.250 when there are milliseconds
  kNmeaDate = 1,  // 230394
  kClock = 2,     // 09:27.51
  kReadable = 3,  // 1994-03-23 09:27:51
  kCompact = 4,   // 19940323092751
};

// The parts as an object. Once it is shared nobody changes it, so threads need no lock. No method sets an error.
class vxDateTime final : public vxObject {
 public:
  vxDateTime() = default;
  explicit vxDateTime(const DateTimeParts& parts) : parts_{parts} {}
  vxDateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
             int32_t millisecond)
      : parts_{year, month, day, hour, minute, second, millisecond} {}
  // From NMEA fields. A null one leaves its parts 0.
  vxDateTime(const vxString* date, const vxString* time);
  explicit vxDateTime(const vxString* time) : vxDateTime{nullptr, time} {}
  vxDateTime(const vxDateTime& other) : vxDateTime{other.parts_} {}

  static Ref<vxDateTime> Now();
  static Ref<vxDateTime> NowUtc();
  // Milliseconds since the system started. It wraps, so compare only differences.
  static uint32_t TickCount() { return GetTickCount(); }

  void ParseNmeaDate(const vxString* text);
  void ParseNmeaTime(const vxString* text);
  void Clear() { parts_ = {}; }

  const DateTimeParts& Parts() const { return parts_; }
  int32_t GetYear() const { return parts_.year; }
  int32_t GetMonth() const { return parts_.month; }
  int32_t GetDay() const { return parts_.day; }
  int32_t GetHour() const { return parts_.hour; }
  int32_t GetMinute() const { return parts_.minute; }
  int32_t GetSecond() const { return parts_.second; }
  int32_t GetMillisecond() const { return parts_.millisecond; }

  bool IsLeapYear() const;
  // From 1.
  int32_t DayOfYear() const;
  // From 1, which is Sunday.
  int32_t DayOfWeek() const;

  // Empty for an unknown format.
  Ref<vxString> Format(DateTimeFormat format) const;
  Ref<vxString> ToString() override { return Format(DateTimeFormat::kReadable); }
  bool Equals(const vxDateTime* other) const { return other && parts_ == other->parts_; }

  // From the first to the second, truncated toward zero and cut to 32 bits; 0 if either is null.
  static int32_t DiffSeconds(const vxDateTime* first, const vxDateTime* second);
  static int32_t DiffMilliseconds(const vxDateTime* first, const vxDateTime* second);

  // For a null span, Add gives this very object and Subtract a copy.
  Ref<vxDateTime> Add(const vxTimeSpan* span);
  Ref<vxDateTime> Subtract(const vxTimeSpan* span) const;

  // A value without a date becomes that time on 1 January 1970.
  static void ToSystemTime(const vxDateTime& value, SYSTEMTIME& record);
  static void FromSystemTime(const SYSTEMTIME& record, vxDateTime& value);

 private:
  DateTimeParts parts_;
};

}  // namespace pelorus
