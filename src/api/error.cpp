#include <memory>

#include "api/call.h"
#include "pelorus/core.h"

using namespace pelorus;

PelorusShort Error_ErrNum(PelorusObject* handle) { return static_cast<int16_t>(Call(handle, &vxObject::ErrNum)); }

void Error_ErrDesc(PelorusObject* handle, BSTR* text) {
  // One holder for each thread, so that no thread frees the text that another is reading.
  thread_local std::unique_ptr<WCHAR, decltype(&SysFreeString)> holder{nullptr, &SysFreeString};
  holder.reset(Call(handle, [](const vxObject& object) { return vxString::FromBytes(object.ErrDesc()); }));
  *text = holder.get();
}
