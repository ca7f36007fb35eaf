/*
 * Maps the Win32 event and wait calls onto Waitable. Each call turns its handles into shared
 * pointers first, and these keep the objects alive through a wait even if another thread closes
 * the handles. Signalling accepts only an Event, whereas waiting takes any Waitable, threads
 * included.
 */
#include <array>

#include "host/threads/waitable.h"
#include "pelorus/host/threads.h"

using namespace pelorus::host;

namespace {

// Of all waitables, the kind that callers may signal.
class Event final : public Waitable {
 public:
  using Waitable::Waitable;
};

}  // namespace

HANDLE CreateEventW(void*, BOOL manual_reset, BOOL signalled, const WCHAR* name) {
  if (name) return Fail<HANDLE>(ERROR_NOT_SUPPORTED);
  // The sense is inverted: an event without manual reset is one that resets itself.
  auto event = std::make_shared<Event>(!manual_reset);
  if (signalled) event->Signal();
  return OpenHandle(std::move(event));
}

BOOL SetEvent(HANDLE handle) {
  const auto event = FromHandle<Event>(handle);
  if (event) event->Signal();
  return event != nullptr;
}

BOOL ResetEvent(HANDLE handle) {
  const auto event = FromHandle<Event>(handle);
  if (event) event->Reset();
  return event != nullptr;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  const auto object = FromHandle<Waitable>(handle);
  return object ? Waitable::WaitForAny({&object, 1}, milliseconds) : WAIT_FAILED;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_for_all, DWORD milliseconds) {
  // Waiting for all is refused, since WaitForAny ends at the first signal. The limit on `count`
  // keeps the loop inside the fixed array.
  if (!handles || count == 0 || count > MAXIMUM_WAIT_OBJECTS || wait_for_all) {
    return Fail(ERROR_INVALID_PARAMETER, WAIT_FAILED);
  }
  std::array<std::shared_ptr<Waitable>, MAXIMUM_WAIT_OBJECTS> objects;
  for (DWORD i = 0; i < count; ++i) {
    objects[i] = FromHandle<Waitable>(handles[i]);
    // One bad handle fails the call before the wait starts, so no signal has been used up.
    if (!objects[i]) return WAIT_FAILED;
  }
  return Waitable::WaitForAny({objects.data(), count}, milliseconds);
}
