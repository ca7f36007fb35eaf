/* The registry: keys that hold named values and further keys. Names ignore case, and "\" nests keys. These calls return
 * ERROR_SUCCESS or the reason for their failure; parameters without a name are not used.
 *
 * It is kept in the text file registry.txt under PELORUS_HOME, which is read at each call and may be edited by hand:
 *
 *   [HKEY_LOCAL_MACHINE\Software\Velkor\Muxwell]
 *   "InstallPath"="/opt/muxwell/"
 *   "Count"=dword:0000002a
 *   "Bytes"=hex(3):01,ff
 *
 * A line that is no value, such as one that begins with ";", is a remark, which the file keeps with its key. Every line
 * that begins with "[" is a heading, closed by a "]" with nothing behind it or a remark that begins with ";": the lines
 * under one that does not close, or that names no key, belong to no key and are kept behind all keys.
 *
 * Besides, each of the variables PELORUS_COM0-9, PELORUS_GPD0-9 and PELORUS_SER0-9 shows as a key under
 * HKEY_LOCAL_MACHINE\Drivers\Active. Unless the file names one, the first GPD (or else SER) device shows as the
 * "DriverInterface" of the GPS multiplexer. */
#ifndef PELORUS_HOST_REGISTRY_H
#define PELORUS_HOST_REGISTRY_H

#include "pelorus/host/types.h"

typedef struct HostKey* HKEY;

/* The roots, which are always open. */
#define HKEY_CLASSES_ROOT ((HKEY)(uintptr_t)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(uintptr_t)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(uintptr_t)0x80000002u)
#define HKEY_USERS ((HKEY)(uintptr_t)0x80000003u)

#define REG_NONE 0u
#define REG_SZ 1u /* UTF-16. Its size counts bytes, and the final NUL. */
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u

#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

/* Opens a key below `parent`, making it and those between where they are missing. `disposition` may be NULL. A name
 * that would not read back from the file, with a line feed or with a "]" and then a ";" (blanks may stand between),
 * gives ERROR_INVALID_PARAMETER. */
PELORUS_API LONG RegCreateKeyExW(HKEY parent, const WCHAR* name, DWORD, WCHAR*, DWORD, DWORD, void*, HKEY* key,
                                 DWORD* disposition);

/* Opens a key below `parent`; ERROR_FILE_NOT_FOUND when there is none. */
PELORUS_API LONG RegOpenKeyExW(HKEY parent, const WCHAR* name, DWORD, DWORD, HKEY* key);

/* Gives up a handle. For a root it does nothing. */
PELORUS_API LONG RegCloseKey(HKEY key);

/* Only checks the handle, since every change is on the disk when its call returns. */
PELORUS_API LONG RegFlushKey(HKEY key);

/* Deletes a key and its values; ERROR_ACCESS_DENIED while it has sub-keys. */
PELORUS_API LONG RegDeleteKeyW(HKEY parent, const WCHAR* name);

/* The name of a sub-key, counted from 0; ERROR_NO_MORE_ITEMS after the last. `length` comes in as the room in units,
 * and goes out as the name's length without its NUL. */
PELORUS_API LONG RegEnumKeyExW(HKEY key, DWORD index, WCHAR* name, DWORD* length, DWORD*, WCHAR*, DWORD*, void*);

/* The same for a value, with its type and data as RegQueryValueExW gives them. */
PELORUS_API LONG RegEnumValueW(HKEY key, DWORD index, WCHAR* name, DWORD* length, DWORD*, DWORD* type, BYTE* data,
                               DWORD* size);

/* Reads a value. `size` comes in as the room in bytes and goes out as the value's size, also with ERROR_MORE_DATA.
 * `type` and `data` may be NULL, and without `data` so may `size`. A NULL name is the empty one. */
PELORUS_API LONG RegQueryValueExW(HKEY key, const WCHAR* name, DWORD*, DWORD* type, BYTE* data, DWORD* size);

/* Adds or replaces a value. */
PELORUS_API LONG RegSetValueExW(HKEY key, const WCHAR* name, DWORD, DWORD type, const BYTE* data, DWORD size);

/* Deletes a value; ERROR_FILE_NOT_FOUND when there is none. */
PELORUS_API LONG RegDeleteValueW(HKEY key, const WCHAR* name);

/* Counts and measures what a key holds: names in units without the NUL, data in bytes. Any result may be NULL. */
PELORUS_API LONG RegQueryInfoKeyW(HKEY key, WCHAR*, DWORD*, DWORD*, DWORD* sub_keys, DWORD* longest_sub_key_name,
                                  DWORD*, DWORD* values, DWORD* longest_value_name, DWORD* largest_value, DWORD*,
                                  void*);

#endif /* PELORUS_HOST_REGISTRY_H */
