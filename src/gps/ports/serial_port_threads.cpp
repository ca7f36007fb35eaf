// The three threads of a serial port.
#include "core/threads/event_set.h"
#include "gps/ports/serial_port.h"
#include "pelorus/host/files.h"

namespace pelorus {
namespace {

constexpr Error kCannotWrite{ErrorCode::kSerialPort, "Error writing data to serial port."};
constexpr Error kCannotWait{ErrorCode::kSerialPort, "WaitCommEvent() Error."};

constexpr DWORD kReadBlockSize = 256;

struct ModemLine {
  DWORD bit;
  SerialModemEvent on, off;
};

// Order matters here, because TakeFirstChange reports the first line that differs: CTS comes
// before DSR, RING and RLSD.
constexpr ModemLine kModemLines[] = {
    {MS_CTS_ON, SerialModemEvent::kCtsOn, SerialModemEvent::kCtsOff},
    {MS_DSR_ON, SerialModemEvent::kDsrOn, SerialModemEvent::kDsrOff},
    {MS_RING_ON, SerialModemEvent::kRingOn, SerialModemEvent::kRingOff},
    {MS_RLSD_ON, SerialModemEvent::kRlsdOn, SerialModemEvent::kRlsdOff},
};

// The first line that differs from what has been reported. It then counts as reported, and the others wait their turn.
SerialModemEvent TakeFirstChange(DWORD status, DWORD& reported) {
  // With nothing reported and both CTS and DSR on in status, this call returns kCtsOn and the next
  // one returns kDsrOn.
  for (const ModemLine& line : kModemLines) {
    if (((status ^ reported) & line.bit) == 0) continue;
    // The bit is known to differ, so flipping it makes it equal to the one in status.
    reported ^= line.bit;
    return status & line.bit ? line.on : line.off;
  }
  return SerialModemEvent::kNone;
}

}  // namespace

// The loop of the matching thread runs inside this call, which returns only when that loop has
// ended.
void vxSerialPort::OnCallback(vxObject* source, vxObject*) {
  if (IsSameObject(source, read_thread_.get())) ReadThread();
  if (IsSameObject(source, write_thread_.get())) WriteThread();
  if (IsSameObject(source, modem_thread_.get())) ModemThread();
}

void vxSerialPort::ReadThread() {
  uint8_t buffer[kReadBlockSize];
  // The handle is fetched again on each pass, so the loop ends once device_ is null. A read that
  // succeeds without bytes leads back here too.
  while (HANDLE device = device_) {
    DWORD count = 0;
    if (!ReadFile(device, buffer, kReadBlockSize, &count, nullptr)) return ReportFailure(errors::kPortRead);
    // Bytes that arrive while received_ is disabled are read and dropped, not kept for later.
    if (count == 0 || !received_.enabled) continue;
    auto block = MakeRef<vxDataBlock>(std::span<const uint8_t>{buffer, count});
    if (listener_) {
      listener_->OnData(*this, *block);
    } else {
      Post(received_, std::move(block));
    }
  }
}

void vxSerialPort::WriteThread() {
  const vxEventSet events{write_thread_->GetStopEvent(), to_send_.event};
  while (events.WaitAny() == to_send_.event) {
    // The reset has to come before the queue is emptied. After it, a signal set between the last
    // Pop and the reset would be lost, and its block would wait for the next one.
    to_send_.event->Reset();
    while (const auto block = RefCast<vxDataBlock>(to_send_.queue.Pop())) {
      if (!Send(*block)) return ReportFailure(kCannotWrite);
    }
  }
}

bool vxSerialPort::Send(const vxDataBlock& block) {
  DWORD count = 0;
  // One write may take only part of the block: if 6 of 10 bytes go out, the next pass offers the
  // remaining 4.
  for (auto rest = block.Bytes(); !rest.empty(); rest = rest.subspan(count)) {
    HANDLE device = device_;
    if (!device || !WriteFile(device, rest.data(), static_cast<DWORD>(rest.size()), &count, nullptr)) return false;
  }
  if (!sent_.enabled) return true;
  if (listener_) {
    listener_->OnSent(*this, static_cast<int32_t>(count));
  } else {
    Post(sent_, MakeRef<vxVariant>(static_cast<int32_t>(count)));
  }
  return true;
}

void vxSerialPort::ModemThread() {
  DWORD reported = 0;
  // This is the starting point for later comparisons, so lines that are already on are not
  // reported as changes.
  GetCommModemStatus(device_, &reported);
  modem_status_ = reported;
  SetCommMask(device_, EV_CTS | EV_DSR | EV_RLSD | EV_RING);
  while (HANDLE device = device_) {
    DWORD changes = 0;
    if (!WaitCommEvent(device, &changes, nullptr)) return ReportFailure(kCannotWait);
    DWORD status = 0;
    // While modem_ is disabled, neither modem_status_ nor reported moves, so a change that lasts
    // is still found once it is enabled again.
    if (!modem_.enabled || !GetCommModemStatus(device, &status)) continue;
    modem_status_ = status;
    if (listener_) {
      listener_->OnModemStatus(*this, status);
    } else {
      Post(modem_, MakeRef<vxVariant>(static_cast<int32_t>(TakeFirstChange(status, reported))));
    }
  }
}

void vxSerialPort::ReportFailure(const Error& failure) {
  Guard guard{lock_};
  if (!IsOpen()) return;  // Close is ending the thread.
  FailWithLastError(failure);
  // The lock is given up first, so a slow OnError does not keep other threads waiting for it.
  guard.unlock();
  if (listener_) {
    listener_->OnError(*this);
  } else {
    error_event_->Set();
  }
}

}  // namespace pelorus
