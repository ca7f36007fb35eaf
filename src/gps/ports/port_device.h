// What both kinds of serial port ask of the host's device.
#pragma once

#include <cstdint>

#include "core/string.h"
#include "gps/ports/serial_settings.h"
#include "pelorus/host/serial.h"

namespace pelorus {

namespace errors {

inline constexpr Error kPortSettings{ErrorCode::kSerialPort, "Could not set DCB"};
inline constexpr Error kPortTimeouts{ErrorCode::kSerialPort, "Unexpected com port error."};
inline constexpr Error kPortRead{ErrorCode::kSerialPort, "Error reading data from serial port."};

}  // namespace errors

struct SerialLineSettings {
  int32_t baud_rate = 9600;
  int32_t data_bits = 8;
  SerialParity parity = SerialParity::kNone;
  SerialStopBits stop_bits = SerialStopBits::kOne;
  SerialHandshake handshake = SerialHandshake::kNone;
  // Whether each line is raised when no handshake drives it.
  bool rts = true;
  bool dtr = true;
};

// Null on failure, with the reason for GetLastError.
HANDLE OpenPortDevice(int32_t number, const vxString* prefix);

// The error that such a reason stands for.
const Error& OpenFailure(DWORD reason);

bool ApplyLineSettings(HANDLE device, const SerialLineSettings& settings);

}  // namespace pelorus
