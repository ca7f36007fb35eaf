// The search for a receiver whose port or baud rate is not known.
#pragma once

#include <cstdint>
#include <optional>

#include "gps/nmea/nmea_assembler.h"
#include "gps/ports/serial_port.h"

namespace pelorus {

// A port set up for a receiver and opened, unless it holds an error. Without a rate it has the port's default.
Ref<vxSerialPort> OpenReceiverPort(int32_t number, std::optional<int32_t> baud_rate, Ref<vxString> prefix = nullptr);

// The port of the GPS Intermediate Driver's multiplexer; null when there is none, or it does not open.
Ref<vxSerialPort> OpenMultiplexerPort();

// An open port, and the bytes from it that are still to be made into sentences.
struct ScannedPort {
  Ref<vxSerialPort> port;
  Ref<vxNmeaAssembler> assembler;
};

// One pass, which listens to one port or, for number 0, to all at once, for two seconds at each of the usual rates.
// The first to give a sentence wins, and that sentence is used up. The others are closed. It ends early on `stop`.
std::optional<ScannedPort> ScanPorts(int32_t number, bool checksum_mandatory, const Ref<vxEvent>& stop);

}  // namespace pelorus
