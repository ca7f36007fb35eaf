/*
 * Converts between calendar parts, NMEA text, SYSTEMTIME records and a count of milliseconds since
 * the start of 1970. Sums and differences go through that count: ToMilliseconds rolls excess parts
 * over, and FromMilliseconds gives parts within their ranges. Parsing stores what the text says
 * without checking it against the calendar. vxDateTime wraps one set of parts and adds day
 * numbers, formats and the handling of null arguments.
 */
#include "core/time/date_time.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/number_text.h"
#include "core/numeric.h"

namespace pelorus {
namespace {

constexpr int32_t kEpochYear = 1970;
constexpr int32_t kLastYear = 30000;  // Leaves the months room to roll over within the standard calendar.
constexpr int64_t kMillisecondsPerDay = 86'400'000;
constexpr int32_t kEpochWeekday = 4;  // Days from Sunday to Thursday.

// From here on, the hour would not fit in 16 bits.
constexpr double kHugeTime = 32768 * 10000.0;

// Days from 1 January 1970 to the first of a month, which may lie outside 1 to 12.
int64_t DaysBefore(int32_t year, int16_t month) {
  using namespace std::chrono;
  // Month 14 of 2023 is January 2023 plus 13 months, February 2024. A 16-bit month adds at most
  // 2730 years to the clamped 30000, which stays below the 32767 that a chrono year can hold.
  const year_month first = std::chrono::year{std::clamp(year, -kLastYear, kLastYear)} / January + months{month - 1};
  return sys_days{first / 1}.time_since_epoch().count();
}

// As "%0<width>d", in which a minus sign takes the place of a digit.
std::string Padded(int32_t value, int width = 2) { return FormatInteger(value, value < 0 ? width - 1 : width); }

std::string Layout(const DateTimeParts& parts, DateTimeFormat format) {
  const auto date = [&](const char* mark) {
    return Padded(parts.year, 4) + mark + Padded(parts.month) + mark + Padded(parts.day);
  };
  const auto time = [&](const char* first_mark, const char* second_mark) {
    return Padded(parts.hour) + first_mark + Padded(parts.minute) + second_mark + Padded(parts.second);
  };
  switch (format) {
    case DateTimeFormat::kNmeaTime:
      return time("", "") + (parts.millisecond != 0 ? '.' + Padded(parts.millisecond, 3) : "");
    case DateTimeFormat::kNmeaDate: return Padded(parts.day) + Padded(parts.month) + Padded(parts.year % 100);
    case DateTimeFormat::kClock: return time(":", ".");
    case DateTimeFormat::kReadable: return date("-") + ' ' + time(":", ":");
    case DateTimeFormat::kCompact: return date("") + time("", "");
  }
  return {};
}

// A missing date is 1 January 1970.
DateTimeParts WithDate(DateTimeParts parts) {
  // Each part is filled in by itself: year 0 with month 5 and day 3 becomes 3 May 1970, and a date
  // in 1950 keeps its month and day but moves to 1970.
  parts.year = std::max(parts.year, kEpochYear);
  if (parts.month == 0) parts.month = 1;
  if (parts.day == 0) parts.day = 1;
  return parts;
}

Ref<vxDateTime> ReadClock(void (*read)(SYSTEMTIME*)) {
  SYSTEMTIME record{};
  read(&record);
  auto now = MakeRef<vxDateTime>();
  vxDateTime::FromSystemTime(record, *now);
  return now;
}

int64_t MillisecondsBetween(const vxDateTime* first, const vxDateTime* second) {
  return first && second ? second->Parts().ToMilliseconds() - first->Parts().ToMilliseconds() : 0;
}

// The ticks of a vxTimeSpan are whole milliseconds, so the division loses nothing. The result has
// a date even if `parts` has none: 23:30 plus an hour gives 00:30 on 2 January 1970.
Ref<vxDateTime> Shifted(const DateTimeParts& parts, int64_t ticks) {
  return MakeRef<vxDateTime>(DateTimeParts::FromMilliseconds(parts.ToMilliseconds() + ticks / kTicksPerMillisecond));
}

}  // namespace

void DateTimeParts::ParseNmeaTime(std::string_view text) {
  double value = ParseReal(text);
  // The negated comparison also catches a NaN, for which `<` is false. The limit keeps the hour at
  // 32767 or less.
  if (!(std::abs(value) < kHugeTime)) value = 0;
  // 092751.250 reads as 92751.25: hour 9, minute 927 % 100 = 27, and 92751.25 - 90000 - 2700
  // leaves 51.25 seconds.
  hour = TruncateToInt32(value / 10000);
  minute = TruncateToInt32(value / 100) % 100;
  const double seconds = value - hour * 10000 - minute * 100;
  second = TruncateToInt32(seconds);
  // A double holds a fraction such as .123 as slightly less.
  millisecond = TruncateToInt32((seconds - second) * 1000 + 0.000005);
}

void DateTimeParts::ParseNmeaDate(std::string_view text) {
  const int32_t number = ParseDecimal(text);
  // 230394 splits into day 23, month 2303 % 100 = 3 and year 94, which becomes 1994.
  day = static_cast<int16_t>(number / 10000);
  month = number / 100 % 100;
  year = number % 100;
  year += year >= 80 ? 1900 : 2000;
}

int64_t DateTimeParts::ToMilliseconds() const {
  const DateTimeParts dated = WithDate(*this);
  // The day is an offset from the first of the month, so 31 April counts as 1 May.
  const int64_t days = DaysBefore(dated.year, static_cast<int16_t>(dated.month)) + dated.day - 1;
  return (((days * 24 + hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
}

DateTimeParts DateTimeParts::FromMilliseconds(int64_t milliseconds) {
  // Rounds down, so that times before 1970 work: -1 is day -1 with 86399999 milliseconds, or
  // 23:59:59.999 on 31 December 1969. Truncation would give day 0 and a negative time of day.
  const int64_t days = FloorDivide(milliseconds, kMillisecondsPerDay);
  const auto of_day = static_cast<int32_t>(milliseconds - days * kMillisecondsPerDay);
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
  return {static_cast<int>(date.year()),
          static_cast<int32_t>(static_cast<unsigned>(date.month())),
          static_cast<int32_t>(static_cast<unsigned>(date.day())),
          of_day / 3'600'000,
          of_day / 60'000 % 60,
          of_day / 1000 % 60,
          of_day % 1000};
}

// A part beyond its range comes back changed from the round trip, as 31 April does. The right side
// needs WithDate because ToMilliseconds fills in a missing date too; a year before 1970 therefore
// does not fail the test.
bool DateTimeParts::IsOnCalendar() const { return FromMilliseconds(ToMilliseconds()) == WithDate(*this); }

vxDateTime::vxDateTime(const vxString* date, const vxString* time) {
  ParseNmeaDate(date);
  ParseNmeaTime(time);
}

Ref<vxDateTime> vxDateTime::Now() { return ReadClock(GetLocalTime); }

Ref<vxDateTime> vxDateTime::NowUtc() { return ReadClock(GetSystemTime); }

void vxDateTime::ParseNmeaDate(const vxString* text) {
  if (text) {
    parts_.ParseNmeaDate(text->View());
  } else {
    parts_.year = parts_.month = parts_.day = 0;
  }
}

void vxDateTime::ParseNmeaTime(const vxString* text) { parts_.ParseNmeaTime(text ? text->View() : ""); }

bool vxDateTime::IsLeapYear() const {
  // Year 0, as in a value without a date, counts as a leap year.
  return parts_.year % 4 == 0 && (parts_.year % 100 != 0 || parts_.year % 400 == 0);
}

int32_t vxDateTime::DayOfYear() const {
  if (parts_.month < 2 || parts_.month > 12) return parts_.day;
  // For 1 March 2024 this is 31 + 29 = 60 days, and the result is 61. The day is not validated, so
  // the sum may need saturating.
  const int64_t before = DaysBefore(parts_.year, static_cast<int16_t>(parts_.month)) - DaysBefore(parts_.year, 1);
  return SaturateToInt32(before + parts_.day);
}

int32_t vxDateTime::DayOfWeek() const {
  // Counts from the Sunday before 1 January 1970. That day itself gives 0 + 1 - 1 + 4 = 4 and so
  // returns 5, a Thursday. Rounding down keeps the remainder within 0 to 6 for earlier years,
  // which are not moved to 1970 here.
  const int64_t from_a_sunday = DaysBefore(parts_.year, 1) + DayOfYear() - 1 + kEpochWeekday;
  return static_cast<int32_t>(from_a_sunday - FloorDivide(from_a_sunday, 7) * 7) + 1;
}

Ref<vxString> vxDateTime::Format(DateTimeFormat format) const {
  return MakeRef<vxString>(Layout(parts_, format).c_str());
}

int32_t vxDateTime::DiffSeconds(const vxDateTime* first, const vxDateTime* second) {
  return static_cast<int32_t>(MillisecondsBetween(first, second) / 1000);
}

int32_t vxDateTime::DiffMilliseconds(const vxDateTime* first, const vxDateTime* second) {
  // 32 bits hold about 24.8 days of milliseconds; a longer difference wraps around.
  return static_cast<int32_t>(MillisecondsBetween(first, second));
}

Ref<vxDateTime> vxDateTime::Add(const vxTimeSpan* span) { return span ? Shifted(parts_, span->GetTicks()) : Ref{this}; }

Ref<vxDateTime> vxDateTime::Subtract(const vxTimeSpan* span) const {
  return span ? Shifted(parts_, -span->GetTicks()) : MakeRef<vxDateTime>(parts_);
}

void vxDateTime::ToSystemTime(const vxDateTime& value, SYSTEMTIME& record) {
  // Only the date is filled in. Other parts do not roll over, so an hour of 25 stays 25, and the
  // day of the week is left 0.
  const DateTimeParts parts = WithDate(value.parts_);
  const auto word = [](int32_t part) { return static_cast<WORD>(part); };
  record = {word(parts.year),   word(parts.month),      0, word(parts.day), word(parts.hour), word(parts.minute),
            word(parts.second), word(parts.millisecond)};
}

void vxDateTime::FromSystemTime(const SYSTEMTIME& record, vxDateTime& value) {
  value.parts_ = {record.wYear,   record.wMonth,  record.wDay,         record.wHour,
                  record.wMinute, record.wSecond, record.wMilliseconds};
}

}  // namespace pelorus
