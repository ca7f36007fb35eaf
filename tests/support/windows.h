// Windows as another program would make them, from the host's calls alone.
#pragma once

#include "pelorus/host.h"

namespace pelorus::test {

// A top-level window. Its class is registered with `procedure`, unless it exists already.
inline HWND MakeWindow(const char16_t* class_name, const char16_t* title, WNDPROC procedure = DefWindowProcW) {
  WNDCLASSW description{};
  description.lpfnWndProc = procedure;
  description.lpszClassName = class_name;
  RegisterClassW(&description);
  return CreateWindowExW(0, class_name, title, WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
}

// Dispatches what is waiting for this thread's windows.
inline void DispatchWaitingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

}  // namespace pelorus::test
