// What CreateFileW opens, and ReadFile and WriteFile work on.
#pragma once

#include <cstdint>
#include <span>

#include "host/handle_table.h"

namespace pelorus::host {

// How far a read or write got, and why it stopped short if that is a failure.
struct Transfer {
  DWORD count = 0;
  DWORD error = ERROR_SUCCESS;
};

class Stream : public KernelObject {
 public:
  virtual Transfer Read(std::span<uint8_t> buffer) = 0;
  virtual Transfer Write(std::span<const uint8_t> bytes) = 0;
};

}  // namespace pelorus::host
