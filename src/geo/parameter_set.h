// What user-defined datums and grids have in common.
#pragma once

#include "core/object.h"

namespace pelorus {

// An object of plain values, whose getters and setters all clear its error.
class ParameterSet : public vxObject {
 protected:
  template <class Value>
  Value Cleared(Value value) {
    ClearError();
    return value;
  }

  template <class Value>
  void Store(Value& field, Value value) {
    field = Cleared(value);
  }
};

}  // namespace pelorus
