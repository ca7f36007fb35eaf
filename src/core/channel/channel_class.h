// The window class of all channels. A process has only one of that name, even when several of its modules have
// channels: the procedure of the module that came first then forwards the data of the others.
#pragma once

#include "pelorus/host/windows.h"

namespace pelorus {

// Registers the class or, if another module has, notes that module's procedure.
void RegisterChannelClass(WNDPROC own_procedure);

// A window of the class whose data reach `own_procedure`; null on failure.
HWND CreateChannelWindow(const char16_t* title, WNDPROC own_procedure);
void DestroyChannelWindow(HWND window, WNDPROC own_procedure);

// The part of the class's procedure that serves other modules, for all that is not data for one of our own channels.
LRESULT ForwardChannelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace pelorus
