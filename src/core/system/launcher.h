// Starting other programs.
#pragma once

#include "core/object.h"
#include "core/string.h"

namespace pelorus {

class vxLauncher final : public vxObject {
 public:
  // Starts the program, without a shell, and does not wait for it. A null file does nothing.
  void Launch(const vxString* file, const vxString* parameters = nullptr);
};

}  // namespace pelorus
