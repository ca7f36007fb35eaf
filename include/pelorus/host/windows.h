/* Windows. They need no display: a window is an address for messages and, if it is visible, a block of pixels.
 *
 * A window belongs to the thread that made it, which alone receives its messages; any thread may destroy it. Its handle
 * means the same in all processes of the user that share PELORUS_HOME. Those can find a top-level window that has a
 * title, and can reach it and any window whose handle was passed to them in a message. Only while there is such a
 * window does the process keep a socket and a thread for them. Other calls than FindWindowW and IsWindow know only this
 * process's windows. */
#ifndef PELORUS_HOST_WINDOWS_H
#define PELORUS_HOST_WINDOWS_H

#include "pelorus/host/types.h"

#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_EX_NOACTIVATE 0x08000000u

/* As a parent: makes a top-level window that other processes do not find. */
#define HWND_MESSAGE ((HWND)(intptr_t)-3)

#define GW_HWNDNEXT 2u
#define GW_CHILD 5u

typedef WORD ATOM;

/* An atom, where the name of a class is expected. */
#define MAKEINTATOM(atom) ((const WCHAR*)(uintptr_t)(ATOM)(atom))

typedef LRESULT (*WNDPROC)(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
typedef BOOL (*WNDENUMPROC)(HWND window, LPARAM parameter);

/* Only the procedure and the class's name are used. */
typedef struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int32_t cbClsExtra, cbWndExtra;
  HINSTANCE hInstance;
  HANDLE hIcon, hCursor, hbrBackground;
  const WCHAR* lpszMenuName;
  const WCHAR* lpszClassName;
} WNDCLASSW;

/* The arguments of CreateWindowExW, to which the lParam of WM_CREATE points. */
typedef struct CREATESTRUCTW {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HANDLE hMenu;
  HWND hwndParent;
  int32_t cy, cx, y, x;
  LONG style;
  const WCHAR* lpszName;
  const WCHAR* lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTW;

/* ---- A window to draw into ---- */

/* A new black window at (0, 0), which becomes the foreground window; NULL unless both sides are 1 to 16384 pixels. */
PELORUS_API HWND HostWindow_Create(const char16_t* title, int32_t width, int32_t height);

/* The pixels, as 0x00RRGGBB, top row first and without padding, for as long as the window lasts; NULL if it has none.
 */
PELORUS_API const uint32_t* HostWindow_GetPixels(HWND window);

/* As DestroyWindow. */
PELORUS_API void HostWindow_Destroy(HWND window);

/* ---- Classes. Their names ignore case; "STATIC", whose procedure is DefWindowProcW, is always there ---- */

/* Adds a class to the process and returns its atom; 0 on failure, such as ERROR_CLASS_ALREADY_EXISTS. */
PELORUS_API ATOM RegisterClassW(const WNDCLASSW* description);

/* Removes a class that has no windows. */
PELORUS_API BOOL UnregisterClassW(const WCHAR* class_name, HINSTANCE module);

/* Gives the procedure of a class. */
PELORUS_API BOOL GetClassInfoW(HINSTANCE module, const WCHAR* class_name, WNDCLASSW* description);

/* ---- Windows ---- */

/* A new window, which gets WM_CREATE and may refuse it with -1; NULL on failure. With WS_CHILD it lies in `parent`, and
 * (x, y) counts from that window's corner. With WS_CHILD or WS_VISIBLE it has pixels of its own. */
PELORUS_API HWND CreateWindowExW(DWORD extended_style, const WCHAR* class_name, const WCHAR* title, DWORD style,
                                 int32_t x, int32_t y, int32_t width, int32_t height, HWND parent, HANDLE menu,
                                 HINSTANCE module, void* parameter);

/* Ends a window and its children, with their timers and waiting messages. Those of the calling thread get WM_DESTROY.
 */
PELORUS_API BOOL DestroyWindow(HWND window);

/* Whether the window exists, in this process or another. */
PELORUS_API BOOL IsWindow(HWND window);

/* A top-level window of this process or else of another, or NULL. Case is ignored, and NULL matches anything. The
 * other processes are asked together, and of those that answer, the first in the listing of their sockets that has
 * such a window gives it. A process that is stopped is not waited for, nor one that takes longer than 2000 ms. */
PELORUS_API HWND FindWindowW(const WCHAR* class_name, const WCHAR* title);

/* Calls `visit` for each top-level window, newest first, until it returns FALSE. */
PELORUS_API BOOL EnumWindows(WNDENUMPROC visit, LPARAM parameter);

/* The first child (GW_CHILD) or the next sibling (GW_HWNDNEXT), or NULL. Children come oldest first. */
PELORUS_API HWND GetWindow(HWND window, UINT relation);

/* Writes as much of the title as fits, and a NUL; returns the number of units before the NUL. */
PELORUS_API int32_t GetWindowTextW(HWND window, WCHAR* text, int32_t capacity);

/* The newest top-level window that is visible, or NULL. */
PELORUS_API HWND GetForegroundWindow(void);

/* Where the window lies on the screen. */
PELORUS_API BOOL GetWindowRect(HWND window, RECT* rectangle);

/* The first child under a point that counts from the window's corner; else the window itself, or NULL outside it. */
PELORUS_API HWND ChildWindowFromPoint(HWND window, POINT point);

#endif /* PELORUS_HOST_WINDOWS_H */
