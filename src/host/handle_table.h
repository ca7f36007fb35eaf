// What a HANDLE stands for.
#pragma once

#include <memory>

#include "host/last_error.h"
#include "pelorus/host/handles.h"

namespace pelorus::host {

// A file, port, event, thread or process. Its handle holds one reference, and so does every call that is using it.
class KernelObject {
 public:
  virtual ~KernelObject() = default;

  // Runs in CloseHandle, while other threads may still be inside calls on the object.
  virtual void OnHandleClosed() {}
};

// A new handle. Its number is not used again soon, so a stale handle fails instead of reaching another object.
HANDLE OpenHandle(std::shared_ptr<KernelObject> object);

// Null for a handle that is not open.
std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle);

// The object of an open handle, if it is a T; otherwise null, with ERROR_INVALID_HANDLE.
template <class T>
std::shared_ptr<T> FromHandle(HANDLE handle) {
  auto object = std::dynamic_pointer_cast<T>(FindKernelObject(handle));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

}  // namespace pelorus::host
