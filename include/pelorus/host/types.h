/* The basic types of the host layer. Integers have the same width everywhere; handles are as wide as a pointer. */
#ifndef PELORUS_HOST_TYPES_H
#define PELORUS_HOST_TYPES_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

/* Marks a function that one of the two libraries exports. */
#ifdef __cplusplus
#define PELORUS_API extern "C" __attribute__((visibility("default")))
#else
#define PELORUS_API extern __attribute__((visibility("default")))
#endif

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t LONG;
typedef int32_t BOOL;
typedef char16_t WCHAR;

typedef void* HANDLE;
typedef struct HostModule* HMODULE;
typedef HMODULE HINSTANCE;
typedef struct HostWindow* HWND;
typedef struct HostDeviceContext* HDC;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;

typedef struct POINT {
  LONG x, y;
} POINT;

/* The right and bottom edges lie outside the rectangle. */
typedef struct RECT {
  LONG left, top, right, bottom;
} RECT;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define MAX_PATH 260

#endif /* PELORUS_HOST_TYPES_H */
