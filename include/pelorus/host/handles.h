/* What the handles of files, ports, events, threads and processes have in common. */
#ifndef PELORUS_HOST_HANDLES_H
#define PELORUS_HOST_HANDLES_H

#include "pelorus/host/types.h"

#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

/* Gives up a handle. What it stands for lives on until the calls that are using it have returned. */
PELORUS_API BOOL CloseHandle(HANDLE handle);

#endif /* PELORUS_HOST_HANDLES_H */
