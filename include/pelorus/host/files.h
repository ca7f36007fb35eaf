/* Files. Both "/" and "\" separate folders, and a name that does not exist as spelt is looked up without regard to
 * case. A call that fails leaves its reason for GetLastError. */
#ifndef PELORUS_HOST_FILES_H
#define PELORUS_HOST_FILES_H

#include "pelorus/host/types.h"

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u

#define FILE_SHARE_READ 1u
#define FILE_SHARE_WRITE 2u

#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u

#define FILE_ATTRIBUTE_NORMAL 0x80u

#define FILE_BEGIN 0u
#define FILE_CURRENT 1u
#define FILE_END 2u

/* A moment as 100-nanosecond intervals since 1 January 1601, UTC. */
typedef struct FILETIME {
  DWORD dwLowDateTime, dwHighDateTime;
} FILETIME;

#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu

/* Opens a file, or a serial port (see serial.h); INVALID_HANDLE_VALUE on failure. `share` says what other handles of
 * this process may do with a file meanwhile. `security`, `attributes` and `model` are not used. */
PELORUS_API HANDLE CreateFileW(const WCHAR* name, DWORD access, DWORD share, void* security, DWORD disposition,
                               DWORD attributes, HANDLE model);

/* Reads up to `count` bytes. A file gives fewer only at its end, which is no failure. `overlapped` is not used. */
PELORUS_API BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* transferred, void* overlapped);

/* Writes `count` bytes. `transferred` is set also when the call fails part of the way. `overlapped` is not used. */
PELORUS_API BOOL WriteFile(HANDLE file, const void* buffer, DWORD count, DWORD* transferred, void* overlapped);

/* Moves to `distance` from FILE_BEGIN, FILE_CURRENT or FILE_END, also beyond the end, and returns the position.
 * One outside 0 to 2^31 - 1 gives INVALID_SET_FILE_POINTER and moves nothing. `distance_high` must be NULL. */
PELORUS_API DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distance_high, DWORD origin);

/* The size in bytes, or INVALID_FILE_SIZE, also for a file beyond 2^31 - 1 bytes. `size_high` must be NULL. */
PELORUS_API DWORD GetFileSize(HANDLE file, DWORD* size_high);

/* When the file was made, last read and last written; any of the three may be NULL. A system that does not record
 * when a file was made gives the time of its last change instead. */
PELORUS_API BOOL GetFileTime(HANDLE file, FILETIME* creation, FILETIME* last_access, FILETIME* last_write);

/* Cuts or extends the file so that it ends at the current position. */
PELORUS_API BOOL SetEndOfFile(HANDLE file);

/* Returns once everything written has reached the disk. */
PELORUS_API BOOL FlushFileBuffers(HANDLE file);

/* Deletes a file that this process does not have open. */
PELORUS_API BOOL DeleteFileW(const WCHAR* name);

/* Makes `shortcut` a symbolic link to `target`. */
PELORUS_API BOOL SHCreateShortcut(const WCHAR* shortcut, const WCHAR* target);

#endif /* PELORUS_HOST_FILES_H */
