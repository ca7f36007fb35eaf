/* Threads, events and waits. Time-outs are milliseconds on the clock of GetTickCount. */
#ifndef PELORUS_HOST_THREADS_H
#define PELORUS_HOST_THREADS_H

#include "pelorus/host/types.h"

#define INFINITE 0xFFFFFFFFu

#define MAXIMUM_WAIT_OBJECTS 64

#define WAIT_OBJECT_0 0u
#define WAIT_TIMEOUT 258u
#define WAIT_FAILED 0xFFFFFFFFu

typedef DWORD (*LPTHREAD_START_ROUTINE)(void* parameter);

/* Runs `routine` on a new thread; NULL on failure. The handle is signalled once the routine has returned, and closing
 * it leaves the thread running. `flags` must be 0, `id` may be NULL; `security` and `stack_size` are not used. */
PELORUS_API HANDLE CreateThread(void* security, size_t stack_size, LPTHREAD_START_ROUTINE routine, void* parameter,
                                DWORD flags, DWORD* id);

/* A number that tells the calling thread from the others of this process; never 0. */
PELORUS_API DWORD GetCurrentThreadId(void);

/* Suspends the calling thread. */
PELORUS_API void Sleep(DWORD milliseconds);

/* A new event; NULL on failure. Without `manual_reset`, the wait that it ends also resets it. `name` must be NULL;
 * `security` is not used. */
PELORUS_API HANDLE CreateEventW(void* security, BOOL manual_reset, BOOL signalled, const WCHAR* name);

/* Signals an event. A manual-reset one releases all who wait at this moment, even if ResetEvent follows at once. */
PELORUS_API BOOL SetEvent(HANDLE event);

/* Takes an event's signal back. */
PELORUS_API BOOL ResetEvent(HANDLE event);

/* Waits for an event or a thread: WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED. */
PELORUS_API DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

/* Waits for any of up to 64 events and threads: WAIT_OBJECT_0 plus the lowest index that is signalled, WAIT_TIMEOUT or
 * WAIT_FAILED. `wait_for_all` must be FALSE. */
PELORUS_API DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_for_all, DWORD milliseconds);

/* Sleeps while the 4 bytes at `address` equal those at `compare`, until WakeByAddressSingle is called for the address
 * or the time-out passes, and may also return early for no reason: callers look again. FALSE, with GetLastError
 * ERROR_TIMEOUT when the time ran out, or ERROR_INVALID_PARAMETER for a `size` other than 4. */
PELORUS_API BOOL WaitOnAddress(volatile void* address, void* compare, size_t size, DWORD milliseconds);

/* Wakes one thread that sleeps in WaitOnAddress on `address`, if any. */
PELORUS_API void WakeByAddressSingle(void* address);

/* Puts a full memory barrier on every thread of this process that is running, and on the calling one; a thread that is
 * not running passes one before it runs again. Where HostProcess_FlushesWriteBuffers is FALSE, it orders the calling
 * thread alone. */
PELORUS_API void FlushProcessWriteBuffers(void);

/* Whether FlushProcessWriteBuffers reaches every running thread: it does not where the kernel lacks the means (an
 * older kernel, or an emulator that does not pass the call on). The answer holds for the life of the process. */
PELORUS_API BOOL HostProcess_FlushesWriteBuffers(void);

#endif /* PELORUS_HOST_THREADS_H */
