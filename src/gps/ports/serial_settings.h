// The codes of a serial line's settings, and their names for display.
#pragma once

#include <cstdint>

#include "core/containers/list.h"

namespace pelorus {

// These two have the host's values.
enum class SerialParity : int32_t { kNone = 0, kOdd = 1, kEven = 2, kMark = 3, kSpace = 4 };
enum class SerialStopBits : int32_t { kOne = 0, kOneAndOneHalf = 1, kTwo = 2 };

// Bits.
enum class SerialHandshake : int32_t { kNone = 0, kRtsCts = 1, kDtrDsr = 2, kHardware = 3, kXonXoff = 4 };

constexpr bool Includes(SerialHandshake bits, SerialHandshake bit) {
  return (static_cast<int32_t>(bits) & static_cast<int32_t>(bit)) != 0;
}

// When a read returns, if that is within 200 ms.
enum class SerialReadMode : int32_t { kAnyBytes = 1, kFullBuffer = 2 };

enum class SerialModemEvent : int32_t {
  kNone = 0,
  kDsrOn = 1,
  kDsrOff = 2,
  kCtsOn = 3,
  kCtsOff = 4,
  kRingOn = 5,
  kRingOff = 6,
  kRlsdOn = 7,
  kRlsdOff = 8,
};

// The standard rates, and 0 for "detect it".
bool IsValidBaudRate(int32_t rate);

// New lists of strings, the ID of each being its code.
Ref<vxList> BaudRateNames();
Ref<vxList> HandshakeNames();
Ref<vxList> ParityNames();
Ref<vxList> StopBitsNames();
Ref<vxList> DataBitsNames();

}  // namespace pelorus
