// The socket and the thread through which other processes reach this one's windows. They exist only while a window
// needs them.
#pragma once

#include "pelorus/host/types.h"

namespace pelorus::host {

// The desktop must be unlocked for both.

// Keeps the endpoint open for as long as this window lasts. Anything but a window of this process is ignored. Where no
// socket can be made, the window still works within the process.
void OpenToOtherProcesses(HWND window);

// For a destroyed window that held the endpoint.
void ReleaseEndpoint();

}  // namespace pelorus::host
