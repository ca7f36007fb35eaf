// How a viewer finds the window that it paints.
#pragma once

#include "core/string.h"
#include "pelorus/host/types.h"

namespace pelorus {

// The first window of that text, in any case, among the descendants of the top-level windows; null if there is none.
HWND FindWindowByText(const vxString& text);

// The innermost window at a point of the screen, from the foreground window down; null if there is no such window.
HWND FindWindowAt(POINT point);

}  // namespace pelorus
