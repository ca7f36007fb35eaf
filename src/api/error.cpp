#include <utility>

#include "api/call.h"
#include "pelorus/core.h"

using namespace pelorus;

namespace {

// One text for each thread, so that no thread frees what another is reading. It is a plain pointer, which is never
// destroyed: exit handlers and static destructors run after the thread's own destructors, and may still ask.
thread_local BSTR held_text = nullptr;

void Hold(BSTR text) { SysFreeString(std::exchange(held_text, text)); }

struct FreeWithThread {
  ~FreeWithThread() { Hold(nullptr); }
};

}  // namespace

PelorusShort Error_ErrNum(PelorusObject* handle) { return static_cast<int16_t>(Call(handle, &vxObject::ErrNum)); }

void Error_ErrDesc(PelorusObject* handle, BSTR* text) {
  thread_local const FreeWithThread free_with_thread;
  Hold(Call(handle, [](const vxObject& object) { return vxString::FromBytes(object.ErrDesc()); }));
  *text = held_text;
}
