/*
 * Drives a serial device through direct host calls on one handle, which is null while the port is
 * closed. Open only obtains the handle; SetBaudRate then settles the line and the time-outs, so it
 * belongs before the first Read.
 */
#include "gps/ports/com_port.h"

#include "gps/ports/port_device.h"
#include "pelorus/host.h"

namespace pelorus {
namespace {

constexpr Error kUnknownRate{ErrorCode::kSerialPort, "Unknown baudrate!"};

}  // namespace

bool vxComPort::Open(int16_t number) {
  ClearError();
  if (!IsOpen()) device_ = OpenPortDevice(number, nullptr);
  if (!IsOpen()) return FailWithLastError(OpenFailure(GetLastError()));
  return true;
}

void vxComPort::Close() {
  // The handle is nulled as it is closed, so a second Close does nothing.
  if (IsOpen()) CloseHandle(std::exchange(device_, nullptr));
}

bool vxComPort::SetBaudRate(int32_t rate) {
  ClearError();
  if (!IsOpen()) return false;
  if (!ApplyLineSettings(device_, {.baud_rate = rate})) return Fail(kUnknownRate);
  // MAXDWORD with zero totals makes ReadFile return at once, so a Read of 0 bytes may just mean
  // that nothing has arrived.
  const COMMTIMEOUTS no_waiting{MAXDWORD, 0, 0, 0, 0};
  if (!SetCommTimeouts(device_, &no_waiting)) return Fail(errors::kPortTimeouts);
  EscapeCommFunction(device_, SETDTR);
  // Drops bytes that came in at the former rate.
  PurgeComm(device_, PURGE_TXCLEAR | PURGE_RXCLEAR);
  return true;
}

int32_t vxComPort::Read(std::span<uint8_t> buffer) {
  ClearError();
  DWORD count = 0;
  if (!ReadFile(device_, buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr)) {
    FailWithLastError(errors::kPortRead);
    Close();
  }
  return static_cast<int32_t>(count);
}

int32_t vxComPort::Write(std::span<const uint8_t> bytes) {
  ClearError();
  DWORD count = 0;
  WriteFile(device_, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr);
  return static_cast<int32_t>(count);
}

}  // namespace pelorus
