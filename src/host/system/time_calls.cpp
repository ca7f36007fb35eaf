/*
 * Reads the system's clocks: the calendar calls share ReadCalendar and differ only in how they
 * split the seconds, while the tick counts come from Clock.
 */
#include <ctime>

#include "host/deadline.h"
#include "pelorus/host/time.h"

using namespace pelorus::host;

namespace {

void ReadCalendar(tm* (*split)(const time_t*, tm*), SYSTEMTIME* time) {
  timespec now{};
  // A single reading supplies both the seconds and the milliseconds, so they belong to the same
  // moment.
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts{};
  split(&now.tv_sec, &parts);
  // A tm counts years from 1900 and months from 0, so 100 and 0 mean January 2000.
  time->wYear = static_cast<WORD>(parts.tm_year + 1900);
  time->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  time->wDay = static_cast<WORD>(parts.tm_mday);
  time->wHour = static_cast<WORD>(parts.tm_hour);
  time->wMinute = static_cast<WORD>(parts.tm_min);
  time->wSecond = static_cast<WORD>(parts.tm_sec);
  time->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1'000'000);
}

}  // namespace

// Wraps to 0 after 2^32 milliseconds, about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

uint64_t GetTickCount64() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

void GetSystemTime(SYSTEMTIME* time) { ReadCalendar(gmtime_r, time); }

void GetLocalTime(SYSTEMTIME* time) {
  tzset();  // A device that travels changes its zone while programs run.
  ReadCalendar(localtime_r, time);
}
