/*
 * Hands out handles for shared objects and finds the objects again. One mutex guards the table,
 * but objects are told of closing, and released, outside it.
 */
#include "host/handle_table.h"

#include <mutex>
#include <unordered_map>

#include "host/process_wide.h"

namespace pelorus::host {
namespace {

struct HandleTable {
  std::mutex mutex;
  std::unordered_map<HANDLE, std::shared_ptr<KernelObject>> objects;
  uintptr_t last = 0;
};

std::shared_ptr<KernelObject> RemoveHandle(HANDLE handle) {
  auto& table = ProcessWide<HandleTable>();
  const std::lock_guard guard{table.mutex};
  // Extracting moves the object out, so it is not destroyed under the lock.
  auto entry = table.objects.extract(handle);
  return entry ? std::move(entry.mapped()) : nullptr;
}

}  // namespace

HANDLE OpenHandle(std::shared_ptr<KernelObject> object) {
  auto& table = ProcessWide<HandleTable>();
  const std::lock_guard guard{table.mutex};
  for (;;) {
    table.last += 4;  // Never INVALID_HANDLE_VALUE, which is odd.
    const auto handle = reinterpret_cast<HANDLE>(table.last);
    // Handles run 4, 8, 12 and so on. Once the counter wraps, null and handles still open are
    // passed over.
    if (!handle || table.objects.contains(handle)) continue;
    table.objects.emplace(handle, std::move(object));
    return handle;
  }
}

std::shared_ptr<KernelObject> FindKernelObject(HANDLE handle) {
  auto& table = ProcessWide<HandleTable>();
  const std::lock_guard guard{table.mutex};
  const auto found = table.objects.find(handle);
  // The caller shares ownership, so closing the handle in another thread does not destroy an
  // object in use.
  return found == table.objects.end() ? nullptr : found->second;
}

}  // namespace pelorus::host

using namespace pelorus::host;

BOOL CloseHandle(HANDLE handle) {
  const auto object = RemoveHandle(handle);
  if (!object) return Fail(ERROR_INVALID_HANDLE);
  // The handle is already invalid here, so a second close fails and does not notify the object
  // twice.
  object->OnHandleClosed();
  return TRUE;
}
