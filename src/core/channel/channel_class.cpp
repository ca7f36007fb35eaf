#include "core/channel/channel_class.h"

#include <algorithm>
#include <vector>

#include "core/channel/channel_protocol.h"
#include "core/channel/hidden_window.h"

namespace pelorus {
namespace {

constexpr size_t kMostForwards = 20;

struct Forward {
  HWND window;
  WNDPROC procedure;
};

struct ClassState {
  vxCriticalSection lock;  // No procedure is called under it.
  bool registered = false;
  std::atomic<WNDPROC> foreign_procedure{nullptr};
  std::vector<Forward> forwards;
};

ClassState& State() {
  static Immortal<ClassState> state;
  return *state;
}

void TellForeignProcedure(HWND window, UINT message, WNDPROC own_procedure) {
  const WNDPROC foreign = State().foreign_procedure;
  if (foreign) foreign(window, message, 0, reinterpret_cast<LPARAM>(own_procedure));
}

WNDPROC ForwardOf(HWND window) {
  const Guard guard{State().lock};
  const auto found = std::ranges::find(State().forwards, window, &Forward::window);
  return found != State().forwards.end() ? found->procedure : nullptr;
}

void ChangeForwards(HWND window, UINT message, LPARAM lparam) {
  const Guard guard{State().lock};
  auto& forwards = State().forwards;
  if (message == VX_WM_REMOVEFORWARD) {
    std::erase_if(forwards, [&](const Forward& forward) { return forward.window == window; });
  } else if (forwards.size() < kMostForwards) {
    forwards.push_back({window, reinterpret_cast<WNDPROC>(lparam)});
  }
}

}  // namespace

void RegisterChannelClass(WNDPROC own_procedure) {
  ClassState& state = State();
  const Guard guard{state.lock};
  if (state.registered || state.foreign_procedure) return;
  state.registered = RegisterHiddenClass(kChannelClass, own_procedure) != 0;
  WNDCLASSW existing{};
  if (!state.registered && GetClassInfoW(GetModuleHandleW(nullptr), kChannelClass, &existing)) {
    state.foreign_procedure = existing.lpfnWndProc;
  }
}

HWND CreateChannelWindow(const char16_t* title, WNDPROC own_procedure) {
  HWND window = CreateHiddenWindow(kChannelClass, title, nullptr);
  if (window) TellForeignProcedure(window, VX_WM_ADDFORWARD, own_procedure);
  return window;
}

void DestroyChannelWindow(HWND window, WNDPROC own_procedure) {
  DestroyWindow(window);
  TellForeignProcedure(window, VX_WM_REMOVEFORWARD, own_procedure);
}

LRESULT ForwardChannelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COPYDATA:
      if (const WNDPROC procedure = ForwardOf(window)) procedure(window, message, wparam, lparam);
      return 0;
    case VX_WM_ADDFORWARD:
    case VX_WM_REMOVEFORWARD:
      // As a message it could come from any process, with any address for us to call.
      if (!HostMessage_IsBeingDelivered(window, message)) ChangeForwards(window, message, lparam);
      return 0;
    default: return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace pelorus
