// Windows that exist only to receive messages, and the objects behind them.
#pragma once

#include <unordered_map>

#include "core/immortal.h"
#include "core/object.h"
#include "pelorus/host/system.h"
#include "pelorus/host/windows.h"

namespace pelorus {

// The class's atom, or 0.
inline ATOM RegisterHiddenClass(const char16_t* name, WNDPROC procedure) {
  WNDCLASSW description{};
  description.lpfnWndProc = procedure;
  description.hInstance = GetModuleHandleW(nullptr);
  description.lpszClassName = name;
  return RegisterClassW(&description);
}

// The parent is null for a window that other processes are to find, and otherwise HWND_MESSAGE.
inline HWND CreateHiddenWindow(const char16_t* class_name, const char16_t* title, HWND parent) {
  constexpr int32_t kSide = 100;
  return CreateWindowExW(WS_EX_NOACTIVATE, class_name, title, WS_POPUP, 0, 0, kSide, kSide, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// The process-wide list in which a window procedure finds the object of a window. It holds a reference to each, so an
// owner must close such an object, and not just drop it.
template <class T>
class WindowInstances {
 public:
  static void Add(HWND window, Ref<T> instance) {
    const Guard guard{List().lock};
    List().instances.emplace(window, std::move(instance));
  }

  // Null when there is none.
  static Ref<T> Find(HWND window) {
    const Guard guard{List().lock};
    const auto found = List().instances.find(window);
    return found != List().instances.end() ? found->second : nullptr;
  }

  // The list's reference, which may be the last one.
  static Ref<T> Remove(HWND window) {
    const Guard guard{List().lock};
    auto entry = List().instances.extract(window);
    return entry ? std::move(entry.mapped()) : nullptr;
  }

  static void Release() {
    Guard guard{List().lock};
    const auto released = std::exchange(List().instances, {});
    guard.unlock();
  }

 private:
  struct State {
    vxCriticalSection lock;  // A leaf: no instance is released under it.
    std::unordered_map<HWND, Ref<T>> instances;
  };

  static State& List() {
    static Immortal<State> state;
    return *state;
  }
};

}  // namespace pelorus
