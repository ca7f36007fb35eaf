#include "host/serial/serial_device.h"
#include "host/serial/tty.h"
#include "pelorus/host/serial.h"

using namespace pelorus::host;

namespace {

// Runs `action` on the handle's port. If it returns anything, that is the code of its failure or ERROR_SUCCESS.
template <class Action>
BOOL WithPort(HANDLE handle, Action action) {
  const auto port = FromHandle<SerialDevice>(handle);
  if (!port) return FALSE;
  if constexpr (std::is_void_v<decltype(action(*port))>) {
    action(*port);
  } else if (const DWORD error = action(*port)) {
    return Fail(error);
  }
  return TRUE;
}

}  // namespace

BOOL GetCommState(HANDLE handle, DCB* settings) {
  if (!settings) return Fail(ERROR_INVALID_PARAMETER);
  return WithPort(handle, [&](SerialDevice& port) { *settings = port.GetSettings(); });
}

BOOL SetCommState(HANDLE handle, const DCB* settings) {
  if (!settings) return Fail(ERROR_INVALID_PARAMETER);
  return WithPort(handle, [&](SerialDevice& port) { return port.SetSettings(*settings); });
}

BOOL GetCommTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) {
  if (!timeouts) return Fail(ERROR_INVALID_PARAMETER);
  return WithPort(handle, [&](SerialDevice& port) { *timeouts = port.GetTimeouts(); });
}

BOOL SetCommTimeouts(HANDLE handle, const COMMTIMEOUTS* timeouts) {
  if (!timeouts) return Fail(ERROR_INVALID_PARAMETER);
  return WithPort(handle, [&](SerialDevice& port) { port.SetTimeouts(*timeouts); });
}

BOOL EscapeCommFunction(HANDLE handle, DWORD function) {
  return WithPort(handle, [&](SerialDevice& port) { return ControlLine(port.Tty(), function); });
}

BOOL PurgeComm(HANDLE handle, DWORD flags) {
  return WithPort(handle, [&](SerialDevice& port) { return Discard(port.Tty(), flags); });
}

BOOL GetCommModemStatus(HANDLE handle, DWORD* status) {
  if (!status) return Fail(ERROR_INVALID_PARAMETER);
  return WithPort(handle, [&](SerialDevice& port) -> DWORD {
    const DWORD error = ReadModemLines(port.Tty(), *status);
    return error == ERROR_NOT_SUPPORTED ? ERROR_SUCCESS : error;
  });
}

BOOL SetCommMask(HANDLE handle, DWORD mask) {
  return WithPort(handle, [&](SerialDevice& port) { port.WatchLines(mask); });
}

BOOL WaitCommEvent(HANDLE handle, DWORD* events, void*) {
  if (!events) return Fail(ERROR_INVALID_PARAMETER);
  return WithPort(handle, [&](SerialDevice& port) { return port.WaitForLines(*events); });
}
