// Comforts for code that calls the exported functions.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pelorus/pelorus.h"

namespace pelorus::test {

// A handle that is deleted at the end of the scope, and is passed like a plain one:
//   const Owned pen{Pen_New(), Pen_Delete};
template <class Handle>
class Owned {
 public:
  Owned(Handle* handle, void (*drop)(Handle*)) : handle_{handle, drop} {}

  Handle* get() const { return handle_.get(); }
  operator Handle*() const { return handle_.get(); }

 private:
  std::unique_ptr<Handle, void (*)(Handle*)> handle_;
};

// Between Latin-1 and UTF-16.
inline std::string Narrow(std::u16string_view units) { return {units.begin(), units.end()}; }

inline std::u16string Widen(std::string_view text) {
  std::u16string units;
  for (const char c : text) units += static_cast<unsigned char>(c);
  return units;
}

// The text of a BSTR that the caller owned, which is freed.
inline std::string TakeText(BSTR text) {
  const std::unique_ptr<WCHAR, decltype(&SysFreeString)> owner{text, SysFreeString};
  return text ? Narrow({text, SysStringLen(text)}) : "(null)";
}

// What a getter writes through its last parameter: `Get(Position_GetEasting, position)`. A BSTR comes as a std::string.
template <class Handle, class Value>
auto Get(void (*getter)(Handle*, Value*), std::type_identity_t<Handle*> handle) {
  Value value{};
  getter(handle, &value);
  if constexpr (std::is_same_v<Value, BSTR>) {
    return TakeText(value);
  } else {
    return value;
  }
}

// Calls a setter that takes its double by pointer: `Set(Position_SetEasting, position, 500000)`.
template <class Handle>
void Set(void (*setter)(Handle*, const double*), std::type_identity_t<Handle*> handle, double value) {
  setter(handle, &value);
}

// An object's error, such as "10003 Invalid parameter!"; empty when it has none.
inline std::string ErrorOf(PelorusObject* object) {
  BSTR text = nullptr;
  Error_ErrDesc(object, &text);
  return Error_ErrNum(object) == 0 ? "" : std::to_string(Error_ErrNum(object)) + ' ' + Narrow(text);
}

}  // namespace pelorus::test
