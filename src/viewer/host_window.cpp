/*
 * Searches the desktop's window tree in two ways. By text, it goes through the top-level windows
 * and searches below each one until a match stops the enumeration; by point, it steps from the
 * foreground window into one child after another. Neither search keeps state between calls.
 */
#include "viewer/host_window.h"

#include <algorithm>
#include <array>

#include "core/ascii.h"
#include "core/numeric.h"
#include "pelorus/host/windows.h"

namespace pelorus {
namespace {

constexpr int32_t kTextCapacity = 64;

struct Search {
  std::string_view text;
  HWND found = nullptr;
};

// Like all text here, by the low byte of each unit.
bool HasText(HWND window, std::string_view wanted) {
  // The call writes at most 63 units and a terminator, so longer text is compared by its first 63
  // units. A length of 0, from a window without text or a failed call, never matches.
  std::array<WCHAR, kTextCapacity> units{};
  const std::u16string_view text{units.data(),
                                 static_cast<size_t>(GetWindowTextW(window, units.data(), kTextCapacity))};
  return !text.empty() && std::ranges::equal(text, wanted, [](char16_t unit, char c) {
    return CharToLower(static_cast<char>(unit)) == CharToLower(c);
  });
}

// Depth first: a child is tested before its own descendants, and those before its next sibling.
// The parent itself is not tested, so a top-level window's own title does not count.
HWND FindDescendant(HWND parent, std::string_view text) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (HasText(child, text)) return child;
    if (HWND found = FindDescendant(child, text)) return found;
  }
  return nullptr;
}

BOOL EnumHostWindowProc(HWND window, LPARAM parameter) {
  Search& search = *reinterpret_cast<Search*>(parameter);
  search.found = FindDescendant(window, search.text);
  // FALSE ends the enumeration, so a later window cannot overwrite the match with null.
  return search.found == nullptr;
}

}  // namespace

HWND FindWindowByText(const vxString& text) {
  Search search{text.View()};
  EnumWindows(EnumHostWindowProc, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindWindowAt(POINT point) {
  HWND window = GetForegroundWindow();
  for (RECT place; window && GetWindowRect(window, &place);) {
    // The offset from the window's corner: screen point (150, 80) in a window at (100, 50) gives
    // (50, 30). The subtraction is done in 64 bits because the difference of two 32-bit values may
    // not fit in 32.
    const POINT inside{SaturateToInt32(int64_t{point.x} - place.left), SaturateToInt32(int64_t{point.y} - place.top)};
    HWND child = ChildWindowFromPoint(window, inside);
    // Null means that the point is outside the window, and the window itself that no child is
    // there; either way the last window reached is the result.
    if (!child || child == window) break;
    window = child;
  }
  return window;
}

}  // namespace pelorus
