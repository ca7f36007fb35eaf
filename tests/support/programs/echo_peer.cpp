// The other end of an inter-process channel, written from the wire format alone. It sends back every block that it
// gets, and ends when its peer closes. It prints "ready" once it can be reached.
// Usage: echo_peer listen|connect <channel name>
#include <cstdio>
#include <string>

#include "support/windows.h"

using namespace pelorus::test;

namespace {

constexpr const char16_t* kClass = u"vxInterProcess class";
constexpr UINT kOpen = 0x400;
constexpr UINT kClose = 0x401;
constexpr UINT kKeepAlive = 0x402;

HWND connection = nullptr;
HWND peer = nullptr;

LRESULT Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto sender = reinterpret_cast<HWND>(wparam);
  const auto own = reinterpret_cast<WPARAM>(connection);
  if (message == kOpen) peer = sender;
  if (message == kOpen && window != connection) PostMessageW(peer, kOpen, own, 0);
  if (message == WM_TIMER && peer) PostMessageW(peer, kKeepAlive, 0, 0);
  if (message == kClose) PostQuitMessage(0);
  if (message != WM_COPYDATA) return 0;
  SendMessageW(sender, WM_COPYDATA, own, lparam);
  return reinterpret_cast<const COPYDATASTRUCT*>(lparam)->cbData;
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 3) return 2;
  const std::string name = std::string{"vxInterProcess "} + arguments[2];
  const std::u16string title{name.begin(), name.end()};
  connection = MakeWindow(kClass, u"vxInterProcess ClientWin", Procedure);
  SetTimer(connection, 1, 1000, nullptr);
  if (std::string{arguments[1]} == "listen") {
    MakeWindow(kClass, title.c_str());
  } else {
    HWND listener = FindWindowW(kClass, title.c_str());
    if (!listener || !PostMessageW(listener, kOpen, reinterpret_cast<WPARAM>(connection), 0)) return 1;
  }
  std::puts("ready");
  std::fflush(stdout);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
