// The whole of the C layer's work, said once: handles, text and numbers are converted, and no exception gets out.
//
//   void Position_GetEasting(PelorusPosition* handle, double* metres) {
//     *metres = Call(handle, &vxPosition::GetEasting);
//   }
//
// The method's own signature decides each conversion:
//
//   the export has   the method takes                              the method returns   the export gets
//   const char16_t*  vxString*, Ref<vxString> or std::string_view  Ref<vxString>        a new BSTR, empty for null
//   a handle         T* or Ref<T>                                  Ref<T>               a handle with one reference
//   const double*    double                                        T*                   a borrowed handle
//   PelorusBool      bool, from the low byte                       bool                 0 or 1
//   an integer       a narrower integer or an enum, cut to it      an enum              its number
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>
#include <type_traits>
#include <utility>

#include "api/handles.h"
#include "core/ref.h"
#include "core/string.h"

namespace pelorus {
namespace detail {

// Holds a text argument for the length of a call.
struct TextArgument {
  operator vxString*() const { return text.get(); }
  operator Ref<vxString>() const { return text; }
  operator std::string_view() const { return text->View(); }

  Ref<vxString> text;
};

template <class Parameter, class Argument>
auto ToParameter(Argument argument) {
  using Pointee = std::remove_const_t<std::remove_pointer_t<Argument>>;
  if constexpr (std::is_same_v<Parameter, bool>) {
    return static_cast<uint8_t>(argument) != 0;
  } else if constexpr (std::is_same_v<Parameter, Argument>) {
    return argument;
  } else if constexpr (std::is_same_v<Pointee, char16_t>) {
    return TextArgument{vxString::FromWide(argument)};
  } else if constexpr (std::is_same_v<Parameter, double> && std::is_pointer_v<Argument>) {
    return *argument;
  } else if constexpr (kIsRef<Parameter>) {
    return Parameter{FromHandle<Pointee, typename Parameter::element_type>(argument)};
  } else if constexpr (std::is_convertible_v<Parameter, const vxObject*>) {
    return FromHandle<Pointee, std::remove_const_t<std::remove_pointer_t<Parameter>>>(argument);
  } else {
    return static_cast<Parameter>(argument);
  }
}

template <class Result>
auto ToExport(Result result) {
  if constexpr (std::is_same_v<Result, Ref<vxString>>) {
    return result ? result->NewBSTR() : SysAllocStringLen(nullptr, 0);
  } else if constexpr (kIsRef<Result>) {
    return ToHandle(result.Leak());
  } else if constexpr (std::is_convertible_v<Result, const vxObject*>) {
    return ToHandle(result);
  } else if constexpr (std::is_enum_v<Result> || std::is_same_v<Result, bool>) {
    return static_cast<int32_t>(result);
  } else {
    return result;
  }
}

template <class... Parameters, class Class, class Method, class... Arguments>
[[gnu::always_inline]] inline auto Invoke(Class& object, Method method, Arguments... arguments) {
  return (object.*method)(ToParameter<std::remove_cvref_t<Parameters>>(arguments)...);
}

}  // namespace detail

// Runs `body` on the handle's object and converts what it returns. The library throws only when memory or threads run
// out; that becomes the object's error, and the result is the neutral one.
//
// These templates are always inlined into the export, so that the method becomes a direct call, and an export costs
// the call of the method and nothing more.
template <class Handle, std::invocable<ClassBehind<Handle>&> Body>
[[gnu::always_inline]] inline auto Call(Handle* handle, Body body) {
  auto& object = *FromHandle(handle);
  using Result = decltype(body(object));
  try {
    if constexpr (std::is_void_v<Result>) {
      return body(object);
    } else {
      return detail::ToExport(body(object));
    }
  } catch (const std::exception&) {
    object.Fail(errors::kOutOfMemory);
    if constexpr (!std::is_void_v<Result>) return detail::ToExport(Result{});
  }
}

// Calls a method of the handle's object. (The formatter does not know attributes of lambdas.)
// clang-format off
template <class Handle, class Class, class Result, class... Parameters, class... Arguments>
[[gnu::always_inline]] inline auto Call(Handle* handle, Result (Class::*method)(Parameters...),
                                        Arguments... arguments) {
  return Call(handle, [&](Class& object) __attribute__((always_inline)) {
    return detail::Invoke<Parameters...>(object, method, arguments...);
  });
}

template <class Handle, class Class, class Result, class... Parameters, class... Arguments>
[[gnu::always_inline]] inline auto Call(Handle* handle, Result (Class::*method)(Parameters...) const,
                                        Arguments... arguments) {
  return Call(handle, [&](Class& object) __attribute__((always_inline)) {
    return detail::Invoke<Parameters...>(object, method, arguments...);
  });
}
// clang-format on

// The body of an export that writes a double through its last argument and also returns that.
inline double* Store(double* result, double value) {
  *result = value;
  return result;
}

// The body of a family's New: the handle of a new object, or null when memory runs out.
template <class Class, class... Arguments>
auto* New(Arguments&&... arguments) {
  try {
    return ToHandle(MakeRef<Class>(std::forward<Arguments>(arguments)...).Leak());
  } catch (const std::exception&) {
    return ToHandle<Class>(nullptr);
  }
}

// The body of a family's Delete.
inline void Delete(PelorusObject* handle) { Ref<vxObject>::Adopt(FromHandle(handle)); }

}  // namespace pelorus
