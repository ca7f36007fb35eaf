// A window whose messages pile up until it is told to take them, as those of a busy application do. It has two
// top-level windows: "sink", whose thread takes nothing until a message WM_USER comes to "tap". Then it takes what
// waits for "sink", and at WM_USER + 1 it prints "took N in order" for the N messages WM_USER before it, whose wParams
// must be 0, 1, 2 and so on, or "took N out of order", and ends. It prints "ready" once it can be reached.
// Usage: message_sink
#include <cstdio>
#include <future>
#include <thread>

#include "support/windows.h"

using namespace pelorus::test;

namespace {

void TakeWhenTold(std::promise<void>& made, std::future<void> told) {
  HWND sink = MakeWindow(u"sink", u"sink");
  made.set_value();
  told.wait();
  size_t taken = 0;
  bool in_order = true;
  MSG message;
  while (GetMessageW(&message, sink, 0, 0) > 0 && message.message != WM_USER + 1) {
    if (message.message != WM_USER) continue;
    in_order = in_order && message.wParam == taken;
    ++taken;
  }
  std::printf("took %zu %s\n", taken, in_order ? "in order" : "out of order");
  std::fflush(stdout);
}

}  // namespace

int main() {
  std::promise<void> made;
  std::promise<void> told;
  std::thread sink{TakeWhenTold, std::ref(made), told.get_future()};
  made.get_future().wait();
  HWND tap = MakeWindow(u"tap", u"tap");
  std::puts("ready");
  std::fflush(stdout);

  MSG message;
  while (GetMessageW(&message, tap, 0, 0) > 0 && message.message != WM_USER) {
  }
  told.set_value();
  sink.join();
  return 0;
}
