// For tests of the library's own classes, what interface.h has for handles.
#pragma once

#include <string>

#include "core/error.h"

namespace pelorus::test {

// An object's error, such as "10003 Invalid parameter!"; empty when it has none.
inline std::string ErrorOf(const vxError& object) {
  return object.Failed() ? std::to_string(object.ErrNum()) + ' ' + object.ErrDesc() : "";
}

}  // namespace pelorus::test
