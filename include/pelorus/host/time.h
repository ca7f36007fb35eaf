/* Clocks. */
#ifndef PELORUS_HOST_TIME_H
#define PELORUS_HOST_TIME_H

#include "pelorus/host/types.h"

typedef struct SYSTEMTIME {
  WORD wYear, wMonth;
  WORD wDayOfWeek; /* 0 is Sunday. */
  WORD wDay, wHour, wMinute, wSecond, wMilliseconds;
} SYSTEMTIME;

/* Milliseconds since the system started, whatever is done to the calendar clock. It wraps after 49.7 days. */
PELORUS_API DWORD GetTickCount(void);

/* The same count, which in this width never wraps. */
PELORUS_API uint64_t GetTickCount64(void);

/* The date and time in UTC. */
PELORUS_API void GetSystemTime(SYSTEMTIME* time);

/* The date and time in the local time zone. */
PELORUS_API void GetLocalTime(SYSTEMTIME* time);

#endif /* PELORUS_HOST_TIME_H */
