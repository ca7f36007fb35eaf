/*
 * Opens serial devices, turns a failed opening into an error and writes line settings to a device.
 * Whoever calls OpenPortDevice owns the handle and closes it. ApplyLineSettings edits the device's
 * present state, so fields that it does not touch keep their values.
 */
#include "gps/ports/port_device.h"

#include "gps/ports/com_port_names.h"
#include "pelorus/host/errors.h"
#include "pelorus/host/files.h"
#include "pelorus/host/handles.h"

namespace pelorus {
namespace {

constexpr Error kNoSuchPort{ErrorCode::kSerialPort, "Comm port does not exist"};
constexpr Error kPortInUse{ErrorCode::kSerialPort, "Comm port in use!"};
constexpr Error kCannotOpen{ErrorCode::kSerialPort, "Could not open comm port!"};

constexpr char kXon = '\x11';
constexpr char kXoff = '\x13';

}  // namespace

HANDLE OpenPortDevice(int32_t number, const vxString* prefix) {
  const auto name = MakeComPortName(number, true, prefix);
  // Share mode 0 makes the opening exclusive; a port held elsewhere gives ERROR_ACCESS_DENIED,
  // which OpenFailure reports as in use.
  HANDLE device = CreateFileW(name->GetWide(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW marks failure with a value that is not null, while the port classes test for null.
  return device == INVALID_HANDLE_VALUE ? nullptr : device;
}

const Error& OpenFailure(DWORD reason) {
  if (reason == ERROR_FILE_NOT_FOUND) return kNoSuchPort;
  return reason == ERROR_ACCESS_DENIED ? kPortInUse : kCannotOpen;
}

bool ApplyLineSettings(HANDLE device, const SerialLineSettings& settings) {
  DCB block{};
  block.DCBlength = sizeof block;
  if (!GetCommState(device, &block)) return false;
  block.BaudRate = static_cast<DWORD>(settings.baud_rate);
  block.fParity = TRUE;
  block.Parity = static_cast<BYTE>(settings.parity);
  block.ByteSize = static_cast<BYTE>(settings.data_bits);
  block.StopBits = static_cast<BYTE>(settings.stop_bits);

  block.fOutxCtsFlow = Includes(settings.handshake, SerialHandshake::kRtsCts);
  block.fRtsControl = settings.rts ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
  // The handshake overrides the wish: with kRtsCts the device drives RTS even if `rts` is false.
  if (block.fOutxCtsFlow) block.fRtsControl = RTS_CONTROL_HANDSHAKE;

  block.fOutxDsrFlow = FALSE;
  // Makes the device ignore bytes received while DSR is low; sending is not held back by DSR.
  block.fDsrSensitivity = Includes(settings.handshake, SerialHandshake::kDtrDsr);
  block.fDtrControl = settings.dtr ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
  if (block.fDsrSensitivity) block.fDtrControl = DTR_CONTROL_HANDSHAKE;

  block.fOutX = block.fInX = Includes(settings.handshake, SerialHandshake::kXonXoff);
  if (block.fOutX) {
    block.XonChar = kXon;
    block.XoffChar = kXoff;
  }

  // Zero bytes are kept, and a line error does not block further reads and writes until it is
  // cleared.
  block.fErrorChar = block.fNull = block.fAbortOnError = FALSE;
  block.ErrorChar = block.EvtChar = 0;
  block.wReserved = 0;
  return SetCommState(device, &block);
}

}  // namespace pelorus
