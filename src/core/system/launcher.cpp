#include "core/system/launcher.h"

#include "pelorus/host/handles.h"
#include "pelorus/host/system.h"

namespace pelorus {
namespace {

constexpr Error kCannotLaunch{ErrorCode::kCannotCreate, "Failed to launch application"};

}  // namespace

void vxLauncher::Launch(const vxString* file, const vxString* parameters) {
  ClearError();
  if (!file) return;
  SHELLEXECUTEINFO request{};
  request.cbSize = sizeof request;
  request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  request.lpFile = file->GetWide();
  request.lpParameters = parameters ? parameters->GetWide() : nullptr;
  request.nShow = SW_SHOWNORMAL;
  if (ShellExecuteEx(&request)) {
    CloseHandle(request.hProcess);
  } else {
    FailWithLastError(kCannotLaunch);
  }
}

}  // namespace pelorus
