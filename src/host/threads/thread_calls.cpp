/*
 * Starts detached threads and numbers them. A Waitable shared by the handle and the thread stands
 * for the thread's end, so the handle may be closed while the thread still runs.
 */
#include <atomic>
#include <system_error>
#include <thread>

#include "host/threads/waitable.h"
#include "pelorus/host/threads.h"

using namespace pelorus::host;

namespace {

thread_local DWORD this_thread_id = 0;  // Threads that were not made here get theirs when they first ask.

DWORD NextThreadId() {
  static std::atomic<DWORD> last{0};
  const DWORD id = ++last;
  // 0 marks a thread without a number in GetCurrentThreadId, so it is skipped when the counter
  // wraps.
  return id != 0 ? id : ++last;
}

}  // namespace

HANDLE CreateThread(void*, size_t, LPTHREAD_START_ROUTINE routine, void* parameter, DWORD flags, DWORD* id) {
  if (!routine || flags != 0) return Fail<HANDLE>(ERROR_INVALID_PARAMETER);
  const auto ended = std::make_shared<Waitable>();
  const DWORD new_id = NextThreadId();
  // Stored before the thread starts, so the routine can already rely on it.
  if (id) *id = new_id;
  HANDLE handle = OpenHandle(ended);
  try {
    std::thread{[=] {
      this_thread_id = new_id;
      routine(parameter);
      ended->Signal();
    }}.detach();
    return handle;
  } catch (const std::exception&) {
    // No thread will ever signal this handle, so it is closed again.
    CloseHandle(handle);
    return Fail<HANDLE>(ERROR_NOT_ENOUGH_MEMORY);
  }
}

DWORD GetCurrentThreadId() {
  if (this_thread_id == 0) this_thread_id = NextThreadId();
  return this_thread_id;
}

void Sleep(DWORD milliseconds) {
  if (milliseconds == 0) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds{milliseconds});
}
