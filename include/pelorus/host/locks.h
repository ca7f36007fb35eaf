/* Critical sections: locks that the holding thread may enter again. */
#ifndef PELORUS_HOST_LOCKS_H
#define PELORUS_HOST_LOCKS_H

#include "pelorus/host/types.h"

typedef struct CRITICAL_SECTION {
  uint64_t storage[8]; /* The host's own. */
} CRITICAL_SECTION;

/* Makes the record usable. It must not be moved afterwards. */
PELORUS_API void InitializeCriticalSection(CRITICAL_SECTION* section);

/* Waits until no other thread holds the section, and takes it. */
PELORUS_API void EnterCriticalSection(CRITICAL_SECTION* section);

/* Undoes one EnterCriticalSection of this thread. */
PELORUS_API void LeaveCriticalSection(CRITICAL_SECTION* section);

/* Ends the use of a section that nobody holds. */
PELORUS_API void DeleteCriticalSection(CRITICAL_SECTION* section);

#endif /* PELORUS_HOST_LOCKS_H */
