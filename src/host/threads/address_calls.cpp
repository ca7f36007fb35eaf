#include <linux/futex.h>
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "host/last_error.h"
#include "pelorus/host/threads.h"

using namespace pelorus::host;

namespace {

// Asks the kernel, once, to be ready to put a barrier on every running thread of the process.
bool FlushRegistered() {
  static const bool registered = syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
  return registered;
}

// Registered while the library loads, so that the answer of HostProcess_FlushesWriteBuffers is known from the start.
const bool registered_at_load = FlushRegistered();

}  // namespace

BOOL WaitOnAddress(volatile void* address, void* compare, size_t size, DWORD milliseconds) {
  if (size != sizeof(uint32_t)) return Fail<BOOL>(ERROR_INVALID_PARAMETER);
  timespec timeout{};
  timeout.tv_sec = static_cast<time_t>(milliseconds / 1000);
  timeout.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000;
  const uint32_t expected = *static_cast<const uint32_t*>(compare);
  const long result = syscall(SYS_futex, const_cast<void*>(address), FUTEX_WAIT_PRIVATE, expected,
                              milliseconds == INFINITE ? nullptr : &timeout, nullptr, 0);
  if (result != 0 && errno == ETIMEDOUT) return Fail<BOOL>(ERROR_TIMEOUT);
  return TRUE;
}

void WakeByAddressSingle(void* address) { syscall(SYS_futex, address, FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0); }

void FlushProcessWriteBuffers() {
  // Once registered, the call cannot fail; if it ever did, a caller that relies on it might miss another thread's
  // store, so the process stops rather than go on.
  if (FlushRegistered()) {
    if (syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0) std::abort();
  } else {
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wtsan"  // ThreadSanitizer sees no fences; the library's locks use none under it.
#endif
    std::atomic_thread_fence(std::memory_order_seq_cst);
#if defined(__SANITIZE_THREAD__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  }
}

BOOL HostProcess_FlushesWriteBuffers() { return FlushRegistered() ? TRUE : FALSE; }
