// Opening, closing and setting up a serial port. Its threads are in serial_port_threads.cpp.
#include "gps/ports/serial_port.h"

#include "core/system/reg_key.h"
#include "pelorus/host/errors.h"
#include "pelorus/host/handles.h"

namespace pelorus {
namespace {

constexpr Error PortError(std::string_view text) { return {ErrorCode::kSerialPort, text}; }

constexpr Error kPortIsOpen = PortError("Cannot set port is opened.");
constexpr Error kPortIsClosed = PortError("Cannot set Break when the port is closed");
constexpr Error kRtsIsHandshake = PortError("Cannot set RTS when RTS handshake is selected");
constexpr Error kDtrIsHandshake = PortError("Cannot set DTR when DTR handshake is selected");
constexpr Error kCannotSetRts = PortError("Error setting RTS");
constexpr Error kCannotSetDtr = PortError("Error setting DTR");
constexpr Error kCannotSetBreak = PortError("Error setting Break");
constexpr Error kCannotSetIr = PortError("Error setting IR");
constexpr Error kCannotReadDsr = PortError("Error reading DSR");
constexpr Error kCannotReadCts = PortError("Error reading CTS");
constexpr Error kCannotReadRing = PortError("Error reading RING");
constexpr Error kCannotReadRlsd = PortError("Error reading RLSD");

// The longest that a read waits on a silent line in the two modes that ApplyTimeouts sets up.
constexpr DWORD kReadTimeoutMs = 200;

constexpr int32_t kBluetoothPort = 8;
// The last part of the key is the port number, so it goes together with kBluetoothPort.
constexpr const char* kBluetoothPortKey = R"(\SOFTWARE\Widcomm\BtConfig\Autoconnect\0008)";

}  // namespace

void vxSerialPort::Open() {
  Guard guard = Enter();
  if (IsOpen()) return;
  SwitchBtBrowser(true);
  const bool opened = OpenDevice() && StartThreads();
  SwitchBtBrowser(false);
  // Close waits for threads that may themselves need the lock in Post, so it must not be held
  // here.
  guard.unlock();
  if (opened) return;
  // Saved first because Close clears the error; it is put back afterwards, so the caller finds a
  // closed port with the reason for the failure.
  const vxError reason{ErrNum(), ErrDesc()};
  Close();
  m_copy_err(&reason);
}

bool vxSerialPort::OpenDevice() {
  device_ = OpenPortDevice(number_, prefix_.get());
  if (!IsOpen()) {
    // Taken at once, before another host call can change it.
    const DWORD reason = GetLastError();
    const bool is_usual = reason == ERROR_FILE_NOT_FOUND || reason == ERROR_ACCESS_DENIED;
    return is_usual ? Fail(OpenFailure(reason)) : FailWithLastError(OpenFailure(reason));
  }
  if (!ApplyDcb() || !ApplyTimeouts()) return false;
  if (line_.dtr && line_.handshake == SerialHandshake::kNone) EscapeCommFunction(device_, SETDTR);  // If it has one.
  // Done before the threads start, so they meet no stale bytes. Purge takes the lock that Open
  // already holds, so the lock has to allow re-entry by its thread.
  Purge(true, true);
  return !infrared_ || Escape(SETIR, kCannotSetIr);
}

bool vxSerialPort::StartThreads() {
  // A thread that does not start hands its error to the port. The first failure keeps the later
  // threads from starting, and Open then closes the port, which stops those that run.
  const auto start = [this](vxThread& thread) { return thread.Start(*this) || m_copy_err(&thread) == 0; };
  return start(*read_thread_) && start(*write_thread_) && (!modem_.enabled || start(*modem_thread_));
}

// The handle is nulled under the lock, and from then on Post drops whatever it is given. The
// queues are emptied only after the threads have ended, so nothing can slip in behind. A port that
// is closed already still has its queues emptied and its error cleared.
void vxSerialPort::Close() {
  Guard guard{lock_};
  // Closing the handle ends the calls in which the threads wait.
  if (HANDLE device = device_.exchange(nullptr)) CloseHandle(device);
  guard.unlock();
  for (const auto& thread : {read_thread_, write_thread_, modem_thread_}) thread->Stop();

  guard.lock();
  for (Notices* notices : {&received_, &sent_, &modem_, &to_send_}) {
    notices->queue.Close();
    notices->event->Reset();
  }
  error_event_->Reset();
  ClearError();
}

bool vxSerialPort::ApplyDcb() {
  if (IsOpen() && !ApplyLineSettings(device_, line_)) return Fail(errors::kPortSettings);
  return true;
}

bool vxSerialPort::ApplyTimeouts() {
  if (!IsOpen()) return true;
  COMMTIMEOUTS timeouts{};
  GetCommTimeouts(device_, &timeouts);
  // With kAnyBytes the values MAXDWORD, MAXDWORD and 200 make a read return at once with what is
  // there, or wait up to 200 ms for a first byte. With kFullBuffer, 0, 0 and 200 make it wait
  // until the buffer is full or 200 ms have gone. Another mode keeps the device's own read
  // time-outs.
  if (const SerialReadMode mode = read_mode_;
      mode == SerialReadMode::kAnyBytes || mode == SerialReadMode::kFullBuffer) {
    timeouts.ReadIntervalTimeout = mode == SerialReadMode::kAnyBytes ? MAXDWORD : 0;
    timeouts.ReadTotalTimeoutMultiplier = timeouts.ReadIntervalTimeout;
    timeouts.ReadTotalTimeoutConstant = kReadTimeoutMs;
  }
  // With a write time-out of 50, a block of 100 bytes gets 100 * 1 + 50 = 150 ms.
  timeouts.WriteTotalTimeoutMultiplier = 1;
  timeouts.WriteTotalTimeoutConstant = write_timeout_ms_;
  if (!SetCommTimeouts(device_, &timeouts)) return Fail(errors::kPortTimeouts);
  return true;
}

bool vxSerialPort::Escape(DWORD function, const Error& failure) {
  if (IsOpen() && !EscapeCommFunction(device_, function)) return FailWithLastError(failure);
  return true;
}

void vxSerialPort::SetPort(int32_t number) {
  const Guard guard = Enter();
  if (IsOpen()) {
    Fail(kPortIsOpen);
  } else {
    number_ = number;
  }
}

void vxSerialPort::SetPrefix(Ref<vxString> prefix) {
  const Guard guard = Enter();
  prefix_ = std::move(prefix);
}

void vxSerialPort::SetRTS(bool on) {
  const Guard guard = Enter();
  if (Includes(line_.handshake, SerialHandshake::kRtsCts)) {
    Fail(kRtsIsHandshake);
    return;
  }
  Escape(on ? SETRTS : CLRRTS, kCannotSetRts);
  // Kept because every later ApplyDcb writes it to the device again; without it, a change of baud
  // rate would undo the caller's choice. It is stored even when the device refuses, and then the
  // error tells of that.
  line_.rts = on;
}

void vxSerialPort::SetDTR(bool on) {
  const Guard guard = Enter();
  if (Includes(line_.handshake, SerialHandshake::kDtrDsr)) {
    Fail(kDtrIsHandshake);
    return;
  }
  Escape(on ? SETDTR : CLRDTR, kCannotSetDtr);
  line_.dtr = on;
}

bool vxSerialPort::SetBreak(bool on) {
  const Guard guard = Enter();
  // A break is not remembered for the next Open, so a closed port is a failure here, unlike in
  // Escape, which would report success.
  if (!IsOpen()) return Fail(kPortIsClosed);
  return Escape(on ? SETBREAK : CLRBREAK, kCannotSetBreak);
}

void vxSerialPort::SetIR(bool on) {
  const Guard guard = Enter();
  // Remembered so that OpenDevice can switch infrared on at the next opening.
  infrared_ = on;
  Escape(on ? SETIR : CLRIR, kCannotSetIr);
}

bool vxSerialPort::GetDSR() { return ReadModemLine(MS_DSR_ON, kCannotReadDsr); }
bool vxSerialPort::GetCTS() { return ReadModemLine(MS_CTS_ON, kCannotReadCts); }
bool vxSerialPort::GetRing() { return ReadModemLine(MS_RING_ON, kCannotReadRing); }
bool vxSerialPort::GetRLSD() { return ReadModemLine(MS_RLSD_ON, kCannotReadRlsd); }

bool vxSerialPort::ReadModemLine(DWORD line, const Error& failure) {
  const Guard guard = Enter();
  // If the device cannot be read, the error is set and the answer comes from the last status that
  // was.
  if (DWORD status = 0; IsOpen() && GetCommModemStatus(device_, &status)) {
    modem_status_ = status;
  } else if (IsOpen()) {
    FailWithLastError(failure);
  }
  return (modem_status_ & line) != 0;
}

void vxSerialPort::SetWriteTimeout(uint32_t milliseconds) {
  const Guard guard = Enter();
  write_timeout_ms_ = milliseconds;
  ApplyTimeouts();
}

void vxSerialPort::Enable(Notices& notices, bool on) {
  const Guard guard = Enter();
  notices.enabled = on;
  // Post tests `enabled` under the same lock, so nothing is queued after this. The event is left
  // as it is, and a waiter may wake to an empty queue.
  if (!on) notices.queue.Close();
}

void vxSerialPort::Post(Notices& notices, Ref<vxObject> notice) {
  // Takes the lock without Enter, which would clear an error that a failing thread has left.
  const Guard guard{lock_};
  if (!notices.enabled || !IsOpen()) return;
  // Queued before the event is set, so that whoever wakes finds it.
  notices.queue.Push(std::move(notice));
  notices.event->Set();
}

void vxSerialPort::Write(Ref<vxDataBlock> block) { Post(to_send_, std::move(block)); }

void vxSerialPort::Purge(bool receive, bool transmit) {
  const Guard guard = Enter();
  if (!IsOpen()) return;
  if (receive) received_.queue.Close();
  if (transmit) to_send_.queue.Close();
  // No abort flags are passed, so a read or write under way goes on.
  PurgeComm(device_, (receive ? PURGE_RXCLEAR : 0) | (transmit ? PURGE_TXCLEAR : 0));
}

void vxSerialPort::SetSuppressBtBrowser(bool suppress) {
  const Guard guard = Enter();
  // Until this is first called, with either value, the port leaves the registry alone.
  switches_bt_browser_ = true;
  suppress_bt_browser_ = suppress;
}

void vxSerialPort::SwitchBtBrowser(bool opening) const {
  if (!switches_bt_browser_ || number_ != kBluetoothPort) return;
  const auto key = vxRegKey::LocalMachine()->OpenSubKey(kBluetoothPortKey);
  // Writes 0 only before an opening that is to be quiet. After the attempt, whether it worked or
  // not, Open has 1 written, whatever the value was before. A missing key is passed over.
  if (key) key->SetValue("BtBrowserEnabled", opening && suppress_bt_browser_ ? 0 : 1);
}

}  // namespace pelorus
