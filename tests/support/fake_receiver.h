// A GPS receiver at the far end of a pseudo-terminal.
#pragma once

#include <string>
#include <string_view>
#include <thread>

#include "support/scratch.h"

namespace pelorus::test {

// The line starts as a terminal's does, with echo and line editing, so that whoever opens it has to make it raw.
class FakeReceiver {
 public:
  // Becomes a device such as "COM1". That sets an environment variable, so make all receivers before any thread.
  explicit FakeReceiver(const std::string& device);
  ~FakeReceiver();

  // Waits until the line has taken it all. What is sent before the port is opened is lost.
  void Send(std::string_view bytes) const;
  // Sends the bytes every few milliseconds from now on. Given a rate, they arrive garbled at any other.
  void Repeat(std::string bytes, int baud_rate = 0);
  void FallSilent() { repeater_ = {}; }

  // Waits for that many bytes from the port; fewer if they do not come.
  std::string Receive(size_t count) const;
  // What the port has been set to.
  int BaudRate() const;

  void Unplug();
  void PlugIn();

 private:
  const ScratchFolder folder_;  // Holds a link to the terminal, whose own name changes when it is plugged in again.
  const std::string variable_;
  int master_ = -1;
  std::jthread repeater_;
};

}  // namespace pelorus::test
