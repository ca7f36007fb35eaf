#include "core/object.h"

#include <exception>

#include "core/immortal.h"
#include "core/string.h"

namespace pelorus {

int32_t NextObjectId() {
  static std::atomic<uint32_t> last_id{0};
  return static_cast<int32_t>(last_id.fetch_add(1, std::memory_order_relaxed) + 1);
}

vxCriticalSection& InitObjectLock() {
#if defined(__SANITIZE_THREAD__)
  static Immortal<vxCriticalSection> lock;
  return *lock;
#else
  return ObjectLock();
#endif
}

Ref<vxString> vxObject::ToString() { return nullptr; }

void vxObject::CloseForGood() noexcept {
  // Close may take a passing reference to its own object; dropping that must not end the object a second time.
  references_.store(1, std::memory_order_relaxed);
  try {
    Close();
  } catch (const std::exception&) {
    // Memory ran out, and nobody is left to tell. The destructor still frees the members.
  }
}

}  // namespace pelorus
