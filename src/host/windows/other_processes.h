// Requests to the windows of other processes. Each is one short connection, so a caller needs no thread for them.
#pragma once

#include "host/windows/message_queue.h"

namespace pelorus::host {

// The desktop must be unlocked for all of these but IsOtherProcessHandle.

bool IsInAnotherProcess(HWND window);
// Whether the handle bears another process's ID: for a window that the desktop, which may be held, does not know.
bool IsOtherProcessHandle(HWND window);
bool ExistsInAnotherProcess(HWND window);
HWND FindInOtherProcesses(const WindowQuery& query);

// Returns once the message is in the window's queue, which is what keeps posts in order; or, for a process that does
// not answer in time, once it is in that process's socket, which takes it when it goes on.
Outcome PostToAnotherProcess(const MSG& message);

Outcome SendToAnotherProcess(const MSG& message, Deadline deadline);

}  // namespace pelorus::host
