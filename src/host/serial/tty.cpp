/*
 * Drives a terminal device through ioctl requests, translating between DCB settings and the
 * kernel's termios2. MakeRaw and ApplySettings both load the current line, let RawLine build a new
 * one from the DCB, and store it. ApplySettings also reads the line back, since success from the
 * driver does not prove the rate, and restores the old line if the rate is too far off. The other
 * functions each wrap a request or two for modem lines, breaks and queues. Nothing is remembered
 * between calls, and nothing here closes the descriptor.
 */
#include "host/serial/tty.h"

// The kernel's own definitions: the C library's <termios.h> has no way to name a rate by its number.
#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>

#include "host/last_error.h"

namespace pelorus::host {
namespace {

struct NamedRate {
  DWORD rate;
  tcflag_t code;
};

// Searched in both directions: RateOf looks up the code, RawLine the rate. A rate that is missing
// here, such as 250000, is stored as BOTHER with its number in c_ospeed.
constexpr NamedRate kNamedRates[] = {
    {110, B110},       {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

constexpr DWORD kSlowestRate = 50;
constexpr DWORD kFastestRate = 12'000'000;
constexpr DWORD kDefaultRate = 9600;
constexpr int64_t kRateTolerancePercent = 3;

// By the values of DCB::ByteSize from 5, and of DCB::Parity.
constexpr BYTE kSmallestByteSize = 5;
constexpr tcflag_t kByteSizes[] = {CS5, CS6, CS7, CS8};
// CMSPAR makes the parity bit constant: 1 with PARODD, 0 without it.
constexpr tcflag_t kParities[] = {0, PARENB | PARODD, PARENB, PARENB | CMSPAR | PARODD, PARENB | CMSPAR};

template <class Argument>
DWORD Control(int tty, unsigned long request, Argument argument) {
  if (ioctl(tty, request, argument) == 0) return ERROR_SUCCESS;
  // These three errors are read as "no such request here", so callers can test for one code
  // instead of several.
  return errno == ENOTTY || errno == EINVAL || errno == ENOSYS ? ERROR_NOT_SUPPORTED : CodeFromErrno(errno);
}

// A termios2 is a termios followed by the rates as numbers. The older requests work everywhere, so the newer ones are
// kept for rates without a name.
DWORD Load(int tty, termios2& line) {
  // The shorter TCGETS does not fill the two rate fields, so they keep the zeros with which each
  // caller initialises the structure.
  return Control(tty, TCGETS2, &line) == ERROR_SUCCESS ? ERROR_SUCCESS : Control(tty, TCGETS, &line);
}

DWORD Store(int tty, const termios2& line) {
  // BOTHER sends the kernel to c_ospeed for the rate, a field that only TCSETS2 carries.
  return Control(tty, (line.c_cflag & CBAUD) == BOTHER ? TCSETS2 : TCSETS, &line);
}

DWORD RateOf(const termios2& line) {
  const auto named = std::ranges::find(kNamedRates, line.c_cflag & CBAUD, &NamedRate::code);
  // A code outside the table, BOTHER included, leaves the number in c_ospeed. If that is 0,
  // IsPossibleRate refuses it and MakeRaw falls back to 9600.
  return named != std::end(kNamedRates) ? named->rate : line.c_ospeed;
}

bool IsPossibleRate(DWORD rate) { return rate >= kSlowestRate && rate <= kFastestRate; }

bool ArePossible(const DCB& settings) {
  // RawLine indexes its tables without checks and relies on these: ByteSize 5 to 8 becomes index 0
  // to 3, and Parity must be 0 to 4.
  return IsPossibleRate(settings.BaudRate) && settings.ByteSize >= kSmallestByteSize &&
         settings.ByteSize < kSmallestByteSize + std::size(kByteSizes) && settings.Parity < std::size(kParities) &&
         settings.StopBits <= TWOSTOPBITS;
}

termios2 RawLine(termios2 line, const DCB& settings) {
  const auto named = std::ranges::find(kNamedRates, settings.BaudRate, &NamedRate::rate);
  line.c_ispeed = line.c_ospeed = settings.BaudRate;
  // Assigned, not added, so the old size, parity, stop bits and flow control all go and only HUPCL
  // survives. CLOCAL keeps a missing carrier from blocking or ending the line, and CREAD turns the
  // receiver on.
  line.c_cflag = (line.c_cflag & HUPCL) | CLOCAL | CREAD | (named != std::end(kNamedRates) ? named->code : BOTHER);
  line.c_cflag |= kByteSizes[settings.ByteSize - kSmallestByteSize] | kParities[settings.Parity];
  // Both 1.5 and 2 stop bits end here, as termios has a single flag for more than one.
  if (settings.StopBits != ONESTOPBIT) line.c_cflag |= CSTOPB;
  // CRTSCTS covers both directions, so asking for a handshake on either line turns it on for both.
  if (settings.fOutxCtsFlow || settings.fRtsControl == RTS_CONTROL_HANDSHAKE) line.c_cflag |= CRTSCTS;

  line.c_iflag = line.c_oflag = line.c_lflag = 0;
  // As neither IGNPAR nor PARMRK is set, a byte with wrong parity is read as 0.
  if (settings.fParity && settings.Parity != NOPARITY) line.c_iflag |= INPCK;
  // IXON lets the other end pause our output; IXOFF lets the driver pause the other end when its
  // input queue fills.
  if (settings.fOutX) line.c_iflag |= IXON;
  if (settings.fInX) line.c_iflag |= IXOFF;
  line.c_cc[VSTART] = static_cast<cc_t>(settings.XonChar);
  line.c_cc[VSTOP] = static_cast<cc_t>(settings.XoffChar);
  // With these, a read that finds nothing says EAGAIN, and one that gives 0 bytes means a hang-up.
  line.c_cc[VMIN] = 1;
  line.c_cc[VTIME] = 0;
  return line;
}

// A driver that cannot make a rate reports success, and takes another.
bool RunsAt(int tty, DWORD rate) {
  termios2 line{};
  if (Load(tty, line) != ERROR_SUCCESS) return false;
  // Multiplied out to stay in whole numbers: for 115200 the margin is 3456, so 111744 to 118656
  // passes. The 64-bit type lets the difference go below zero.
  return std::abs(int64_t{RateOf(line)} - rate) * 100 <= rate * kRateTolerancePercent;
}

DWORD SetModemLine(int tty, int line, bool on) { return Control(tty, on ? TIOCMBIS : TIOCMBIC, &line); }

}  // namespace

DWORD MakeRaw(int tty, DCB& settings) {
  termios2 line{};
  if (const DWORD error = Load(tty, line)) return error;
  // The description is written first and the line derived from it, so the two agree. A failed Load
  // has already returned, with `settings` untouched.
  settings = {};
  settings.DCBlength = sizeof settings;
  settings.BaudRate = IsPossibleRate(RateOf(line)) ? RateOf(line) : kDefaultRate;
  settings.fBinary = TRUE;
  settings.fDtrControl = DTR_CONTROL_ENABLE;
  settings.fRtsControl = RTS_CONTROL_ENABLE;
  settings.ByteSize = 8;
  settings.XonChar = '\x11';
  settings.XoffChar = '\x13';
  return Store(tty, RawLine(line, settings));
}

DWORD ApplySettings(int tty, const DCB& settings) {
  if (!ArePossible(settings)) return ERROR_INVALID_PARAMETER;
  termios2 before{};
  if (const DWORD error = Load(tty, before)) return error;
  if (const DWORD error = Store(tty, RawLine(before, settings))) return error;
  if (!RunsAt(tty, settings.BaudRate)) {
    Store(tty, before);
    return ERROR_INVALID_PARAMETER;
  }
  // Pseudo-terminals and some adapters have neither line.
  SetModemLine(tty, TIOCM_DTR, settings.fDtrControl != DTR_CONTROL_DISABLE);
  // Any mode but DISABLE raises the line, the handshake included. Both results are dropped, so a
  // failure here does not undo the settings.
  SetModemLine(tty, TIOCM_RTS, settings.fRtsControl != RTS_CONTROL_DISABLE);
  return ERROR_SUCCESS;
}

DWORD ControlLine(int tty, DWORD function) {
  switch (function) {
    case SETRTS:
    case CLRRTS: return SetModemLine(tty, TIOCM_RTS, function == SETRTS);
    case SETDTR:
    case CLRDTR: return SetModemLine(tty, TIOCM_DTR, function == SETDTR);
    case SETBREAK: return Control(tty, TIOCSBRK, 0);
    case CLRBREAK: return Control(tty, TIOCCBRK, 0);
    case SETIR: return ERROR_NOT_SUPPORTED;
    // SETIR is always refused, so there is no such mode to leave and clearing it succeeds.
    case CLRIR: return ERROR_SUCCESS;
    default: return ERROR_INVALID_PARAMETER;
  }
}

DWORD ReadModemLines(int tty, DWORD& status) {
  int lines = 0;
  const DWORD error = Control(tty, TIOCMGET, &lines);
  status = (lines & TIOCM_CTS ? MS_CTS_ON : 0) | (lines & TIOCM_DSR ? MS_DSR_ON : 0) |
           (lines & TIOCM_RNG ? MS_RING_ON : 0) | (lines & TIOCM_CAR ? MS_RLSD_ON : 0);
  return error;
}

DWORD Discard(int tty, DWORD flags) {
  // Input goes first, and if that fails the output queue is left alone. Flags with neither CLEAR
  // bit do nothing and succeed.
  const DWORD error = flags & PURGE_RXCLEAR ? Control(tty, TCFLSH, TCIFLUSH) : ERROR_SUCCESS;
  return error == ERROR_SUCCESS && (flags & PURGE_TXCLEAR) ? Control(tty, TCFLSH, TCOFLUSH) : error;
}

bool HasUnsentBytes(int tty) {
  int count = 0;
  // A failed request also gives false, so false does not prove that the queue is empty.
  return Control(tty, TIOCOUTQ, &count) == ERROR_SUCCESS && count > 0;
}

}  // namespace pelorus::host
