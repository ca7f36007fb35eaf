/*
 * Implements the window calls on top of the desktop, which holds the classes and windows of this
 * process under one mutex. Each call locks it for its own work, and unlocks it before it runs a
 * caller's code or asks another process. Creation describes a window, adds it and then delivers
 * WM_CREATE; destruction marks it, delivers WM_DESTROY, and removes the children before the window
 * itself. Only IsWindow and FindWindowW look beyond this process.
 */
#include <algorithm>

#include "host/last_error.h"
#include "host/windows/endpoint.h"
#include "host/windows/message_queue.h"
#include "host/windows/other_processes.h"

using namespace pelorus::host;

namespace {

// Bounds the pixel memory of a window: 16384 x 16384 pixels of four bytes are 1 GiB.
constexpr int32_t kLongestSide = 16384;

bool IsDrawableSize(int32_t width, int32_t height) {
  return width > 0 && height > 0 && width <= kLongestSide && height <= kLongestSide;
}

// A window as the arguments describe it, still without its class and handle.
Window Describe(const CREATESTRUCTW& request) {
  const auto style = static_cast<DWORD>(request.style);
  const bool message_only = request.hwndParent == HWND_MESSAGE;
  Window window;
  // Without WS_CHILD the given parent is dropped, and the window becomes a top-level one.
  window.parent = (style & WS_CHILD) && !message_only ? request.hwndParent : nullptr;
  window.title = request.lpszName ? request.lpszName : u"";
  window.corner = {request.x, request.y};
  window.width = std::max(request.cx, 0);
  window.height = std::max(request.cy, 0);
  window.visible = style & WS_VISIBLE;
  // Only a titled top-level window is opened to other processes, once its creation has succeeded.
  window.published = !window.parent && !message_only && !window.title.empty();
  window.queue = MessageQueue::OfThisThread();
  // A window that is hidden and has no parent, or whose size is not drawable, gets no frame
  // buffer.
  if ((window.visible || window.parent) && IsDrawableSize(window.width, window.height)) {
    window.frame_buffer = std::make_shared<FrameBuffer>();
    window.frame_buffer->width = window.width;
    window.frame_buffer->height = window.height;
    window.frame_buffer->pixels.resize(static_cast<size_t>(window.width) * window.height);
  }
  return window;
}

HWND Create(const CREATESTRUCTW& request) {
  Window window = Describe(request);
  // Read now, because the window is moved into the desktop below.
  const bool published = window.published;
  LockedDesktop desktop;
  const WindowClass* kind = desktop->FindClass(request.lpszClass);
  if (!kind) return Fail<HWND>(ERROR_CANNOT_FIND_WND_CLASS);
  if (window.parent) {
    const Window* parent = desktop->Find(window.parent);
    // A parent that is being destroyed takes no more children: DestroyWindow may already have
    // copied its list, and would miss a new one.
    if (!parent || parent->ending) return Fail<HWND>(ERROR_INVALID_WINDOW_HANDLE);
  }
  window.kind = *kind;
  HWND handle = desktop->Add(std::move(window));
  if (!handle) return nullptr;

  const Outcome created = Deliver(desktop, {handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&request), 0, {}});
  desktop.unlock();
  // The procedure refuses the window by returning -1. DestroyWindow locks the desktop itself, so
  // the lock is given up first.
  if (created.result == -1) {
    DestroyWindow(handle);
    return Fail<HWND>(ERROR_OPERATION_ABORTED);
  }
  if (published) OpenToOtherProcesses(handle);
  return handle;
}

// The far edges lie outside: a width of 10 admits x from 0 to 9.
bool Contains(const Window& window, int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < window.width && y < window.height;
}

LONG Saturate(int64_t coordinate) { return static_cast<LONG>(std::clamp<int64_t>(coordinate, INT32_MIN, INT32_MAX)); }

}  // namespace

HWND HostWindow_Create(const char16_t* title, int32_t width, int32_t height) {
  if (!IsDrawableSize(width, height)) return Fail<HWND>(ERROR_INVALID_PARAMETER);
  // HWND_MESSAGE keeps the window from being published despite its title, while WS_VISIBLE still
  // earns it a frame buffer.
  return CreateWindowExW(0, kBuiltInClass, title, WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE, nullptr, nullptr,
                         nullptr);
}

// The plain pointer does not keep the buffer alive, so it must not be used after the window is
// destroyed.
const uint32_t* HostWindow_GetPixels(HWND window) {
  const auto frame_buffer = FindFrameBuffer(window);
  return frame_buffer ? frame_buffer->pixels.data() : nullptr;
}

void HostWindow_Destroy(HWND window) { DestroyWindow(window); }

ATOM RegisterClassW(const WNDCLASSW* description) {
  // A value up to 65535 is an atom, not a string. A new class needs a real name, so atoms and null
  // are refused.
  const bool named = description && reinterpret_cast<uintptr_t>(description->lpszClassName) > UINT16_MAX;
  if (!named || !description->lpfnWndProc) return Fail<ATOM>(ERROR_INVALID_PARAMETER);
  return LockedDesktop()->AddClass(description->lpszClassName, description->lpfnWndProc);
}

BOOL UnregisterClassW(const WCHAR* class_name, HINSTANCE) {
  // One lock spans the search and the removal, so the class found cannot vanish in between.
  const LockedDesktop desktop;
  const WindowClass* kind = desktop->FindClass(class_name);
  if (!kind) return Fail(ERROR_CLASS_DOES_NOT_EXIST);
  return desktop->RemoveClass(*kind) ? TRUE : Fail(ERROR_CLASS_HAS_WINDOWS);
}

BOOL GetClassInfoW(HINSTANCE module, const WCHAR* class_name, WNDCLASSW* description) {
  if (!description) return Fail(ERROR_INVALID_PARAMETER);
  const LockedDesktop desktop;
  const WindowClass* kind = desktop->FindClass(class_name);
  if (!kind) return Fail(ERROR_CLASS_DOES_NOT_EXIST);
  *description = {0, kind->procedure, 0, 0, module, nullptr, nullptr, nullptr, nullptr, class_name};
  return TRUE;
}

HWND CreateWindowExW(DWORD extended_style, const WCHAR* class_name, const WCHAR* title, DWORD style, int32_t x,
                     int32_t y, int32_t width, int32_t height, HWND parent, HANDLE menu, HINSTANCE module,
                     void* parameter) {
  // CREATESTRUCTW lists its fields in nearly the reverse order of the arguments. Exhausted memory
  // becomes an error code here, as callers of this interface expect no exception.
  try {
    return Create({parameter, module, menu, parent, height, width, y, x, static_cast<LONG>(style), title, class_name,
                   extended_style});
  } catch (const std::bad_alloc&) {
    return Fail<HWND>(ERROR_NOT_ENOUGH_MEMORY);
  }
}

BOOL DestroyWindow(HWND handle) {
  LockedDesktop desktop;
  Window* window = desktop->Find(handle);
  if (!window) return FALSE;
  // Only the call that sets this mark removes the window, so that call may keep its pointer while unlocked.
  if (std::exchange(window->ending, true)) return TRUE;
  // A window of another thread is removed without WM_DESTROY, since its procedure belongs on its
  // own thread.
  if (window->queue == MessageQueue::OfThisThread()) Deliver(desktop, {handle, WM_DESTROY, 0, 0, 0, {}});

  // Copied only after WM_DESTROY, whose handler may have destroyed some children. The copy also
  // stays valid while each child's removal changes the list.
  const std::vector<HWND> children = window->children;
  desktop.unlock();
  for (HWND child : children) DestroyWindow(child);
  desktop.lock();
  const Window removed = desktop->Remove(handle);
  desktop.unlock();
  if (removed.holds_endpoint) ReleaseEndpoint();
  return TRUE;
}

BOOL IsWindow(HWND window) {
  // A process that does not answer in time counts as still having the window.
  return IsInAnotherProcess(window) ? ExistsInAnotherProcess(window) : LockedDesktop()->Find(window) != nullptr;
}

HWND FindWindowW(const WCHAR* class_name, const WCHAR* title) {
  WindowQuery query;
  if (title) query.title = title;
  LockedDesktop desktop;
  if (const WindowClass* kind = desktop->FindClass(class_name)) {
    query.class_name = kind->name;
  } else if (reinterpret_cast<uintptr_t>(class_name) > UINT16_MAX) {
    // A class unknown here may exist in another process, so its name is still searched for. An
    // unknown atom has no name to pass on, and fails.
    query.class_name = class_name;
  } else if (class_name) {
    return Fail<HWND>(ERROR_CANNOT_FIND_WND_CLASS);
  }
  if (HWND own = desktop->FindTopLevel(query, false)) return own;
  desktop.unlock();
  return FindInOtherProcesses(query);
}

BOOL EnumWindows(WNDENUMPROC visit, LPARAM parameter) {
  if (!visit) return Fail(ERROR_INVALID_PARAMETER);
  // The visitor gets a snapshot and runs unlocked, so it may create or destroy windows. Those gone
  // by their turn are skipped, and the first FALSE from the visitor ends the walk.
  const std::vector<HWND> windows = LockedDesktop()->ChildrenOf(nullptr);
  return std::ranges::all_of(windows, [&](HWND window) { return !IsWindow(window) || visit(window, parameter); });
}

HWND GetWindow(HWND handle, UINT relation) {
  const LockedDesktop desktop;
  const Window* window = desktop->Find(handle);
  if (!window) return nullptr;
  if (relation == GW_CHILD) return window->children.empty() ? nullptr : window->children.front();
  if (relation != GW_HWNDNEXT) return Fail<HWND>(ERROR_INVALID_PARAMETER);
  if (window->parent && !desktop->Find(window->parent)) return nullptr;
  const auto& siblings = desktop->ChildrenOf(window->parent);
  // Relies on the window being in its parent's list, or in the top-level list when it has no
  // parent.
  const auto next = std::ranges::find(siblings, handle) + 1;
  return next != siblings.end() ? *next : nullptr;
}

int32_t GetWindowTextW(HWND handle, WCHAR* text, int32_t capacity) {
  if (!text || capacity < 1) return Fail(ERROR_INVALID_PARAMETER);
  const LockedDesktop desktop;
  const Window* window = desktop->Find(handle);
  // One unit is left for the terminator: "Title" with a capacity of 4 gives "Tit" and returns 3.
  // An unknown window gives an empty text.
  const size_t length = window ? window->title.copy(text, capacity - 1) : 0;
  text[length] = 0;
  return static_cast<int32_t>(length);
}

HWND GetForegroundWindow() {
  const LockedDesktop desktop;
  // The first visible window in the desktop's top-level order stands for the foreground one.
  for (HWND handle : desktop->ChildrenOf(nullptr)) {
    if (desktop->Find(handle)->visible) return handle;
  }
  return nullptr;
}

BOOL GetWindowRect(HWND handle, RECT* rectangle) {
  if (!rectangle) return Fail(ERROR_INVALID_PARAMETER);
  const LockedDesktop desktop;
  const Window* window = desktop->Find(handle);
  if (!window) return FALSE;
  int64_t x = 0;
  int64_t y = 0;
  // Corners are relative to the parent, so they are summed up to the top: a child at (5, 5) in a
  // parent at (100, 50) starts at (105, 55). The sums are 64 bits wide and are clamped only at the
  // end.
  for (const Window* level = window; level; level = level->parent ? desktop->Find(level->parent) : nullptr) {
    x += level->corner.x;
    y += level->corner.y;
  }
  *rectangle = {Saturate(x), Saturate(y), Saturate(x + window->width), Saturate(y + window->height)};
  return TRUE;
}

HWND ChildWindowFromPoint(HWND handle, POINT point) {
  const LockedDesktop desktop;
  const Window* window = desktop->Find(handle);
  if (!window || !Contains(*window, point.x, point.y)) return nullptr;
  for (HWND child_handle : window->children) {
    const Window& child = *desktop->Find(child_handle);
    // The point is moved into the child's coordinates: (30, 20) with a corner at (25, 10) becomes
    // (5, 10). Widening first avoids overflow. The first child hit wins, and its own children are
    // not searched.
    if (Contains(child, int64_t{point.x} - child.corner.x, int64_t{point.y} - child.corner.y)) return child_handle;
  }
  return handle;
}
