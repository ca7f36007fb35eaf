#include "host/serial/serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>

#include "host/serial/tty.h"
#include "host/system/folders.h"
#include "host/unicode.h"

namespace pelorus::host {
namespace {

constexpr std::u16string_view kDevicePath = uR"(\\.\)";
constexpr size_t kPrefixLength = 3;

// How long a closing port may go on sending. Left to itself, close() would wait half a minute for a stalled line.
constexpr DWORD kLastSendMs = 100;

// The kernel's wait for a modem line cannot be ended from another thread, so the lines are looked at this often.
constexpr DWORD kLineCheckMs = 20;

Deadline TotalDeadline(DWORD per_byte, DWORD constant, size_t count) {
  const uint64_t total = uint64_t{per_byte} * count + constant;
  return total == 0 || total >= INFINITE ? kNever : DeadlineIn(static_cast<DWORD>(total));
}

// When a read gives up: in all, and after a byte.
struct ReadLimits {
  Deadline deadline;
  DWORD pause_ms;
};

ReadLimits LimitsOfRead(const COMMTIMEOUTS& timeouts, size_t count) {
  const DWORD interval = timeouts.ReadIntervalTimeout;
  const DWORD per_byte = timeouts.ReadTotalTimeoutMultiplier;
  const DWORD constant = timeouts.ReadTotalTimeoutConstant;
  if (interval == MAXDWORD && (per_byte == MAXDWORD || (per_byte == 0 && constant == 0))) {
    return {DeadlineIn(constant), 0};
  }
  return {TotalDeadline(per_byte, constant, count), interval != 0 ? interval : INFINITE};
}

DWORD EventsOf(DWORD changed_lines) {
  return (changed_lines & MS_CTS_ON ? EV_CTS : 0) | (changed_lines & MS_DSR_ON ? EV_DSR : 0) |
         (changed_lines & MS_RING_ON ? EV_RING : 0) | (changed_lines & MS_RLSD_ON ? EV_RLSD : 0);
}

}  // namespace

std::optional<std::string> SerialDevice::NameIn(std::u16string_view file_name) {
  const bool has_path = file_name.starts_with(kDevicePath);
  const bool has_colon = file_name.ends_with(u':');
  if (!has_path && !has_colon) return std::nullopt;
  if (has_path) file_name.remove_prefix(kDevicePath.size());
  if (has_colon) file_name.remove_suffix(1);

  const std::string name = FoldCase(ToUtf8(file_name));
  if (name.size() <= kPrefixLength || name.find_first_not_of("0123456789", kPrefixLength) != name.npos) {
    return std::nullopt;
  }
  for (const std::string prefix : {"COM", "GPD", "SER"}) {
    if (name.starts_with(FoldCase(prefix))) return prefix + name.substr(kPrefixLength);
  }
  return std::nullopt;
}

std::shared_ptr<SerialDevice> SerialDevice::Open(const std::string& name) {
  const auto fail = [](DWORD code) { return Fail<std::shared_ptr<SerialDevice>>(code); };
  const std::string path = Environment("PELORUS_" + name);
  Descriptor tty{Uninterrupted([&] { return open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); })};
  if (!tty) return fail(errno == ENOTDIR || errno == EISDIR ? ERROR_FILE_NOT_FOUND : CodeFromErrno(errno));
  if (!isatty(tty.get())) return fail(ERROR_FILE_NOT_FOUND);
  // Unlike TIOCEXCL, this lock binds root too, and cannot outlive its holder.
  if (flock(tty.get(), LOCK_EX | LOCK_NB) != 0) return fail(ERROR_ACCESS_DENIED);
  DCB settings;
  if (const DWORD error = MakeRaw(tty.get(), settings)) return fail(error);
  Descriptor wake_up{eventfd(0, EFD_CLOEXEC)};
  if (!wake_up) return fail(CodeFromErrno(errno));
  return std::make_shared<SerialDevice>(std::move(tty), std::move(wake_up), settings);
}

SerialDevice::SerialDevice(Descriptor tty, Descriptor wake_up, const DCB& settings)
    : tty_{std::move(tty)}, wake_up_{std::move(wake_up)}, settings_{settings} {}

SerialDevice::~SerialDevice() {
  if (!HasUnsentBytes(Tty())) return;
  Sleep(kLastSendMs);
  Discard(Tty(), PURGE_TXCLEAR);
}

void SerialDevice::OnHandleClosed() {
  const std::lock_guard guard{mutex_};
  closed_ = true;
  eventfd_write(wake_up_.get(), 1);
  watch_changed_.notify_all();
  flock(Tty(), LOCK_UN);  // The port is free now, and not only when the last call has left.
}

// Repeats a read or a write until it moves something. No bytes and no error mean that the time is up.
template <class Move>
Transfer SerialDevice::MoveSome(short readiness, Deadline deadline, Move move) {
  pollfd waits[] = {{Tty(), readiness, 0}, {wake_up_.get(), POLLIN, 0}};
  while (!closed_) {
    const ssize_t count = Uninterrupted(move);
    if (count > 0) return {static_cast<DWORD>(count)};
    const bool hung_up = (waits[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
    if (count == 0 || errno != EAGAIN || hung_up) return {0, ERROR_GEN_FAILURE};
    if (HasPassed(deadline)) return {};
    const int ready = poll(waits, std::size(waits), PollTimeout(deadline));
    if (ready == 0) return {};
    if (ready < 0 && errno != EINTR) return {0, CodeFromErrno(errno)};
  }
  return {0, ERROR_OPERATION_ABORTED};
}

Transfer SerialDevice::Read(std::span<uint8_t> buffer) {
  const ReadLimits limits = LimitsOfRead(GetTimeouts(), buffer.size());
  Deadline deadline = limits.deadline;
  DWORD done = 0;
  while (done < buffer.size()) {
    const auto rest = buffer.subspan(done);
    const Transfer step = MoveSome(POLLIN, deadline, [&] { return read(Tty(), rest.data(), rest.size()); });
    // The bytes that came before a hang-up are good, and the next call will meet it again.
    if (step.count == 0) return {done, done > 0 && !closed_ ? ERROR_SUCCESS : step.error};
    done += step.count;
    deadline = std::min(limits.deadline, DeadlineIn(limits.pause_ms));
  }
  return {done};
}

Transfer SerialDevice::Write(std::span<const uint8_t> bytes) {
  const COMMTIMEOUTS timeouts = GetTimeouts();
  const Deadline deadline =
      TotalDeadline(timeouts.WriteTotalTimeoutMultiplier, timeouts.WriteTotalTimeoutConstant, bytes.size());
  DWORD done = 0;
  while (done < bytes.size()) {
    const auto rest = bytes.subspan(done);
    const Transfer step = MoveSome(POLLOUT, deadline, [&] { return write(Tty(), rest.data(), rest.size()); });
    if (step.count == 0) return {done, step.error};
    done += step.count;
  }
  return {done};
}

DCB SerialDevice::GetSettings() {
  const std::lock_guard guard{mutex_};
  return settings_;
}

DWORD SerialDevice::SetSettings(const DCB& settings) {
  const std::lock_guard guard{mutex_};
  const DWORD error = closed_ ? ERROR_INVALID_HANDLE : ApplySettings(Tty(), settings);
  if (error == ERROR_SUCCESS) settings_ = settings;
  return error;
}

COMMTIMEOUTS SerialDevice::GetTimeouts() {
  const std::lock_guard guard{mutex_};
  return timeouts_;
}

void SerialDevice::SetTimeouts(const COMMTIMEOUTS& timeouts) {
  const std::lock_guard guard{mutex_};
  timeouts_ = timeouts;
}

void SerialDevice::WatchLines(DWORD mask) {
  const std::lock_guard guard{mutex_};
  watch_mask_ = mask;
  ++watch_count_;
  ReadModemLines(Tty(), lines_seen_);
  watch_changed_.notify_all();
}

DWORD SerialDevice::WaitForLines(DWORD& events) {
  std::unique_lock lock{mutex_};
  events = 0;
  if (watch_mask_ == 0) return ERROR_INVALID_PARAMETER;
  for (const DWORD watch = watch_count_; !closed_;) {
    if (watch != watch_count_) return ERROR_SUCCESS;
    DWORD lines = 0;
    const DWORD error = ReadModemLines(Tty(), lines);
    if (error != ERROR_SUCCESS && error != ERROR_NOT_SUPPORTED) return error;
    events = EventsOf(lines ^ std::exchange(lines_seen_, lines)) & watch_mask_;
    if (events != 0) return ERROR_SUCCESS;
    WaitUntil(watch_changed_, lock, error == ERROR_NOT_SUPPORTED ? kNever : DeadlineIn(kLineCheckMs));
  }
  return ERROR_OPERATION_ABORTED;
}

}  // namespace pelorus::host
