// The windows of this process, and their classes.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/process_wide.h"
#include "host/windows/frame_buffer.h"
#include "pelorus/host/messages.h"
#include "pelorus/host/windows.h"

namespace pelorus::host {

class MessageQueue;

// A handle has the ID of the window's process in its low bits, and a serial number above them.
inline constexpr int kProcessIdBits = 22;

inline int ProcessOf(HWND window) {
  return static_cast<int>(reinterpret_cast<uintptr_t>(window) & ((1u << kProcessIdBits) - 1));
}

inline constexpr const WCHAR* kBuiltInClass = u"static";

struct WindowClass {
  std::u16string name;  // In lower case.
  WNDPROC procedure;
};

struct Window {
  HWND handle = nullptr;
  HWND parent = nullptr;
  std::vector<HWND> children;  // Oldest first.
  WindowClass kind;
  std::u16string title;
  POINT corner{};  // From the parent's corner.
  int32_t width = 0;
  int32_t height = 0;
  bool visible = false;
  bool published = false;       // Other processes may find it.
  bool holds_endpoint = false;  // It keeps this process open to the others.
  bool ending = false;          // DestroyWindow has begun.
  std::shared_ptr<MessageQueue> queue;
  std::shared_ptr<FrameBuffer> frame_buffer;
};

// What FindWindowW looks for. A missing part matches anything.
struct WindowQuery {
  std::optional<std::u16string> class_name;
  std::optional<std::u16string> title;
};

// All of it, and every message queue, is guarded by one mutex, which is never held while a window procedure runs.
class Desktop {
 public:
  // 0 when the name is taken, or no atom is left.
  ATOM AddClass(std::u16string_view name, WNDPROC procedure);
  // By name or by atom; null when there is none.
  const WindowClass* FindClass(const WCHAR* name) const;
  // False while the class has windows.
  bool RemoveClass(const WindowClass& kind);

  // Gives the window a handle and a place among its siblings. Null when no handle is left.
  HWND Add(Window window);
  // Takes out a window whose children are gone, and drops the messages that wait for it.
  Window Remove(HWND handle);
  // Null, with ERROR_INVALID_WINDOW_HANDLE, when this process has no such window.
  Window* Find(HWND handle);
  // The same, but it leaves the last error alone.
  Window* Lookup(HWND handle);
  bool Has(HWND handle) const { return windows_.contains(handle); }
  HWND FindTopLevel(const WindowQuery& query, bool published_only);

  // For a null parent, the top-level windows, newest first.
  std::vector<HWND>& ChildrenOf(HWND parent);

  std::mutex mutex;

 private:
  static constexpr ATOM kFirstAtom = 0xC000;

  std::map<ATOM, WindowClass> classes_{{kFirstAtom, {kBuiltInClass, DefWindowProcW}}};
  std::unordered_map<HWND, Window> windows_;
  struct {
    HWND handle = nullptr;
    Window* window = nullptr;
  } last_found_;
  std::vector<HWND> top_level_;
  uintptr_t last_serial_ = 0;
};

// The desktop, for as long as its mutex is held: `const LockedDesktop desktop; desktop->Find(handle);`
class LockedDesktop : public std::unique_lock<std::mutex> {
 public:
  LockedDesktop() : unique_lock{ProcessWide<Desktop>().mutex} {}

  Desktop* operator->() const { return &ProcessWide<Desktop>(); }
};

}  // namespace pelorus::host
