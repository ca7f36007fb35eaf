#include "core/threads/event.h"

#include "pelorus/host/handles.h"

namespace pelorus {

void vxEvent::SetHandle(HANDLE handle) {
  if (handle_ && handle_ != handle) CloseHandle(handle_);
  handle_ = handle;
}

Ref<vxObject> vxEvent::GetAttached() {
  ClearError();
  return attached_;
}

}  // namespace pelorus
