/*
 * Plays a serial device by holding the master side of a pseudo-terminal, with an environment
 * variable that names a link to the other side. Plugging in again makes a new terminal behind the
 * same link path, so the variable stays right. Bytes leave through Send or from the thread that
 * Repeat starts, and both use master_, as do the reading calls.
 */
#include "support/fake_receiver.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "support/eventually.h"

namespace pelorus::test {
namespace {

constexpr std::chrono::milliseconds kRepeatPause{5};

// False after kPatienceMs, and also when poll reports only something else, such as a hang-up.
bool Await(int descriptor, short readiness) {
  pollfd wait{descriptor, readiness, 0};
  return poll(&wait, 1, kPatienceMs) > 0 && (wait.revents & readiness) != 0;
}

}  // namespace

FakeReceiver::FakeReceiver(const std::string& device) : variable_{"PELORUS_" + device} {
  setenv(variable_.c_str(), (folder_ / "tty").c_str(), 1);
  PlugIn();
}

FakeReceiver::~FakeReceiver() {
  Unplug();
  unsetenv(variable_.c_str());
}

void FakeReceiver::PlugIn() {
  // Without O_NONBLOCK a full line could block the repeating thread in write, and FallSilent would
  // wait for it.
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  char name[64];
  if (master_ < 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
    throw std::runtime_error{"cannot make a pseudo-terminal"};
  }
  std::filesystem::create_symlink(name, folder_ / "tty");
}

void FakeReceiver::Unplug() {
  // Assigning an empty jthread requests a stop and joins, so the thread is gone before its
  // descriptor is closed.
  FallSilent();
  std::filesystem::remove(folder_ / "tty");
  // The -1 lets the destructor unplug again after a test has done so.
  if (master_ >= 0) close(std::exchange(master_, -1));
}

void FakeReceiver::Send(std::string_view bytes) const {
  while (!bytes.empty()) {
    if (!Await(master_, POLLOUT)) throw std::runtime_error{"nobody reads the port"};
    // The line may take only part, and the loop then waits to send the rest.
    if (const ssize_t count = write(master_, bytes.data(), bytes.size()); count > 0) bytes.remove_prefix(count);
  }
}

void FakeReceiver::Repeat(std::string bytes, int baud_rate) {
  FallSilent();
  repeater_ = std::jthread{[this, bytes, baud_rate](const std::stop_token& stop) {
    const std::string garbled(bytes.size(), '\xF8');
    for (; !stop.stop_requested(); std::this_thread::sleep_for(kRepeatPause)) {
      // The rate is read anew in each round, so a port that changes to the right one gets the true
      // bytes from then on.
      const std::string& sent = baud_rate == 0 || BaudRate() == baud_rate ? bytes : garbled;
      // Like a real one, it does not care whether anybody listens.
      [[maybe_unused]] const ssize_t count = write(master_, sent.data(), sent.size());
    }
  }};
}

std::string FakeReceiver::Receive(size_t count) const {
  std::string bytes(count, '\0');
  size_t done = 0;
  while (done < count && Await(master_, POLLIN)) {
    if (const ssize_t more = read(master_, &bytes[done], count - done); more > 0) done += more;
  }
  return bytes.substr(0, done);
}

int FakeReceiver::BaudRate() const {
  termios2 line{};
  if (ioctl(master_, TCGETS2, &line) == 0) return static_cast<int>(line.c_ospeed);
  // Emulators may know only the older request, which gives a code.
  ioctl(master_, TCGETS, &line);
  // These bits hold a code such as B9600, not the number 9600. A rate outside this list gives 0.
  for (const auto& [code, rate] : {std::pair<tcflag_t, int>{B4800, 4800}, {B9600, 9600}, {B57600, 57600}}) {
    if ((line.c_cflag & CBAUD) == code) return rate;
  }
  return 0;
}

}  // namespace pelorus::test
