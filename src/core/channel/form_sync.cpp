#include "core/channel/form_sync.h"

#include "core/channel/hidden_window.h"
#include "core/system/guid.h"

namespace pelorus {
namespace {

constexpr Error kCannotRegister{ErrorCode::kCannotCreate, "Error register window class"};
constexpr Error kCannotCreate{ErrorCode::kCannotCreate, "Could not create window"};

using Instances = WindowInstances<vxFormSync>;

std::atomic<ATOM> class_atom{0};

}  // namespace

void vxFormSync::RegisterClass() {
  if (class_atom != 0) return;
  const Guard guard{ObjectLock()};
  if (class_atom != 0) return;
  // A name of its own keeps the class apart from that of any other copy of this code in the process.
  vxGuid name;
  name.Generate();
  class_atom = RegisterHiddenClass(name.GetText()->GetWide(), WindowProc);
  if (class_atom == 0) FailWithLastError(kCannotRegister);
}

void vxFormSync::Create() {
  ClearError();
  const Guard guard{lock_};
  if (HasWindow()) return;
  window_ = CreateHiddenWindow(MAKEINTATOM(class_atom), u"vxFormSync", HWND_MESSAGE);
  if (HasWindow()) {
    Instances::Add(window_, Ref{this});
  } else {
    Fail(kCannotCreate);
  }
}

void vxFormSync::Close() {
  ClearError();
  Guard guard{lock_};
  HWND window = window_.exchange(nullptr);
  const auto dropped = std::exchange(pending_, {});
  guard.unlock();
  if (!window) return;
  DestroyWindow(window);
  Instances::Remove(window);
}

void vxFormSync::Post(Ref<vxObject> callback, Ref<vxObject> first, Ref<vxObject> second) {
  Guard guard{lock_};
  if (!HasWindow()) return;
  const int32_t call_id = NextObjectId();
  pending_.emplace(call_id, Call{std::move(callback), std::move(first), std::move(second)});
  if (PostMessageW(window_, VX_WM_CALLBACK, 0, call_id)) return;
  guard.unlock();
  Take(call_id);
}

void vxFormSync::ReleaseInstances() { Instances::Release(); }

LRESULT vxFormSync::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message != VX_WM_CALLBACK) return DefWindowProcW(window, message, wparam, lparam);
  if (const auto instance = Instances::Find(window)) instance->Dispatch(static_cast<int32_t>(lparam));
  return 0;
}

void vxFormSync::Dispatch(int32_t call_id) {
  const Call call = Take(call_id);
  if (call.callback) call.callback->OnCallback(call.first.get(), call.second.get());
}

// Empty for a call that Close has dropped.
vxFormSync::Call vxFormSync::Take(int32_t call_id) {
  const Guard guard{lock_};
  auto entry = pending_.extract(call_id);
  return entry ? std::move(entry.mapped()) : Call{};
}

}  // namespace pelorus
