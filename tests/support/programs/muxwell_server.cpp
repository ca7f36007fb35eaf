// Stands in for the Muxwell server, and is written from the channel's wire format alone. Each client is sent a file, as
// one block. It prints "ready" once it can be reached, and ends when the file is gone.
// Usage: muxwell_server <file>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "support/windows.h"

using namespace pelorus::test;

namespace {

constexpr const char16_t* kClass = u"vxInterProcess class";
enum : UINT { kOpen = 0x400, kClose = 0x401, kKeepAlive = 0x402 };

std::map<HWND, HWND> clients;  // By our end of the connection.

void Serve(HWND client, const char* path) {
  HWND connection = MakeWindow(kClass, u"vxInterProcess ClientWin");
  clients[connection] = client;
  std::string bytes;
  std::getline(std::ifstream{path}, bytes, '\0');
  COPYDATASTRUCT block{1, static_cast<DWORD>(bytes.size()), bytes.data()};
  PostMessageW(client, kOpen, reinterpret_cast<WPARAM>(connection), 0);
  SendMessageW(client, WM_COPYDATA, reinterpret_cast<WPARAM>(connection), reinterpret_cast<LPARAM>(&block));
}

}  // namespace

int main(int count, char** arguments) {
  if (count != 2) return 2;
  HWND listener = MakeWindow(kClass, u"vxInterProcess _output");
  SetTimer(listener, 1, 200, nullptr);
  std::puts("ready");
  std::fflush(stdout);

  for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0 && access(arguments[1], F_OK) == 0;) {
    if (message.message == kOpen) Serve(reinterpret_cast<HWND>(message.wParam), arguments[1]);
    if (message.message == kClose && clients.erase(message.hwnd)) DestroyWindow(message.hwnd);
    if (message.message != WM_TIMER) continue;
    for (const auto& [connection, client] : clients) PostMessageW(client, kKeepAlive, 0, 0);
  }
  for (const auto& [connection, client] : clients) PostMessageW(client, kClose, 0, 0);
  return 0;
}
