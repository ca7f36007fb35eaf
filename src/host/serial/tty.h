// The settings and the lines of a terminal device. Each function returns ERROR_SUCCESS or the reason of its failure.
#pragma once

#include "pelorus/host/serial.h"

namespace pelorus::host {

// Makes the line pass every byte unchanged, at the rate that it has, and describes the result.
DWORD MakeRaw(int tty, DCB& settings);

// After a failure the line is as it was.
DWORD ApplySettings(int tty, const DCB& settings);

// One of SETRTS to CLRIR.
DWORD ControlLine(int tty, DWORD function);

// MS_ bits; ERROR_NOT_SUPPORTED for a device without modem lines.
DWORD ReadModemLines(int tty, DWORD& status);

// PURGE_ bits.
DWORD Discard(int tty, DWORD flags);

bool HasUnsentBytes(int tty);

}  // namespace pelorus::host
