/* Messages to windows, of this process or of another. Each thread has a queue for the windows that it made. */
#ifndef PELORUS_HOST_MESSAGES_H
#define PELORUS_HOST_MESSAGES_H

#include "pelorus/host/types.h"

#define WM_NULL 0x0000u
#define WM_CREATE 0x0001u
#define WM_DESTROY 0x0002u
#define WM_CLOSE 0x0010u
#define WM_QUIT 0x0012u
#define WM_COPYDATA 0x004Au
#define WM_TIMER 0x0113u
#define WM_USER 0x0400u

#define PM_NOREMOVE 0u
#define PM_REMOVE 1u

#define SMTO_NORMAL 0u

typedef struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time; /* GetTickCount when it was posted. */
  POINT pt;
} MSG;

/* What the lParam of WM_COPYDATA points to. Up to 64 MiB reach another process. The message cannot be posted. */
typedef struct COPYDATASTRUCT {
  uintptr_t dwData;
  DWORD cbData;
  void* lpData;
} COPYDATASTRUCT;

typedef void (*TIMERPROC)(HWND window, UINT message, uintptr_t id, DWORD time);

/* Queues a message behind those posted before; for a NULL window, to the calling thread itself. It fails with
 * ERROR_INVALID_WINDOW_HANDLE when the window, its thread or its process is gone, and with ERROR_MESSAGE_SYNC_ONLY for
 * WM_COPYDATA. A window of another process refuses it with ERROR_NOT_ENOUGH_QUOTA while 10000 messages wait for the
 * window's thread, or while the process has as many connections waiting as its socket holds, and with
 * ERROR_NOT_ENOUGH_MEMORY when that process has no memory for it. A process that does not answer within 500 ms, such
 * as one that is stopped, finds the message in its socket when it goes on: the post succeeds, and the message is
 * queued then, however many others wait, unless the window is gone by then. */
PELORUS_API BOOL PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

/* Has the calling thread's GetMessageW give WM_QUIT, once nothing else is posted. */
PELORUS_API void PostQuitMessage(int32_t exit_code);

/* Has the window's procedure handle a message on the window's thread, and returns its result; 0 on failure. While it
 * waits, the calling thread handles what is sent to its own windows. */
PELORUS_API LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

/* The same, but returns whether it succeeded, and gives up with ERROR_TIMEOUT. A message that this process has begun to
 * handle is waited for to the end. `result` may be NULL; `flags` is not used. */
PELORUS_API LRESULT SendMessageTimeoutW(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT flags,
                                        UINT milliseconds, uintptr_t* result);

/* Waits for a posted message or, when there is none, a timer, and meanwhile handles sent messages. A NULL window and
 * the range 0 to 0 take all. Returns 0 for WM_QUIT, -1 if the window is not one of this thread's, and otherwise 1. */
PELORUS_API BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last);

/* The same without waiting; returns whether there was a message. Without PM_REMOVE it stays in the queue. */
PELORUS_API BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT flags);

/* Part of the usual message loop. There is no keyboard, so it has nothing to translate and returns FALSE. */
PELORUS_API BOOL TranslateMessage(const MSG* message);

/* Hands a message to its window's procedure, or to its timer's, and returns the result. */
PELORUS_API LRESULT DispatchMessageW(const MSG* message);

/* For messages that a procedure does not handle: WM_CLOSE destroys the window. Returns 0. */
PELORUS_API LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

/* Starts or restarts a window's timer, and returns nonzero. Its WM_TIMER carries `id` in wParam, and missed ones do not
 * pile up. `procedure` may be NULL. */
PELORUS_API uintptr_t SetTimer(HWND window, uintptr_t id, UINT milliseconds, TIMERPROC procedure);

/* Stops a timer. */
PELORUS_API BOOL KillTimer(HWND window, uintptr_t id);

/* Lets a window procedure tell a message that was sent or dispatched, and so may come from any process, (TRUE) from a
 * plain call of the procedure (FALSE). */
PELORUS_API BOOL HostMessage_IsBeingDelivered(HWND window, UINT message);

#endif /* PELORUS_HOST_MESSAGES_H */
