#include "host/windows/other_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include <string_view>

#include "host/windows/endpoint.h"
#include "host/windows/frame.h"
#include "host/windows/socket_folder.h"

namespace pelorus::host {
namespace {

// A living process answers these at once, whatever its windows are doing. The limits are for one that is suspended.
constexpr DWORD kLookUpTimeoutMs = 2000;
constexpr DWORD kPostTimeoutMs = 500;

bool Await(const Descriptor& socket, short events, Deadline deadline) {
  pollfd watched{socket.get(), events, 0};
  return Uninterrupted([&] { return poll(&watched, 1, PollTimeout(deadline)); }) > 0;
}

DWORD WriteAll(const Descriptor& socket, std::span<const uint8_t> bytes, Deadline deadline) {
  while (!bytes.empty()) {
    const ssize_t written = send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (written >= 0) {
      bytes = bytes.subspan(written);
    } else if (errno != EAGAIN && errno != EINTR) {
      return ERROR_INVALID_WINDOW_HANDLE;
    } else if (!Await(socket, POLLOUT, deadline)) {
      return ERROR_TIMEOUT;
    }
  }
  return ERROR_SUCCESS;
}

// The other side may well send to this thread before it answers.
bool AwaitHandlingSentMessages(const Descriptor& socket, Deadline deadline) {
  MessageQueue& queue = *MessageQueue::OfThisThread();
  LockedDesktop desktop;
  do {
    queue.HandleSentMessages(desktop);
    if (queue.WaitToRead(desktop, socket, deadline)) return true;
  } while (!HasPassed(deadline));
  return false;
}

// A request on its way: the connection on which it was written whole, or else the outcome that ended it.
struct Asked {
  Descriptor socket;
  Outcome outcome;
};

Asked Ask(const SocketFolder& folder, int process, const Request& request, Deadline deadline) {
  Descriptor socket = folder.Connect(process);
  if (!socket) return {{}, errno == EAGAIN ? Outcome{ERROR_NOT_ENOUGH_QUOTA} : kNoSuchWindow};
  if (const DWORD error = WriteAll(socket, EncodeRequest(request), deadline)) return {{}, {error}};
  return {std::move(socket), {}};
}

// No such window when no whole answer waits on the socket.
Outcome ReadAnswer(const Descriptor& socket) {
  AnswerFrame answer{};
  if (recv(socket.get(), &answer, sizeof answer, 0) != sizeof answer) return kNoSuchWindow;
  return {answer.error, static_cast<LRESULT>(answer.result)};
}

// Nothing when the owner of the window has not answered in time.
std::optional<Outcome> AskOwner(const Request& request, Deadline deadline) {
  const auto folder = SocketFolder::Open(false);
  if (!folder) return kNoSuchWindow;
  const Asked asked = Ask(*folder, ProcessOf(request.message.hwnd), request, deadline);
  if (!asked.socket) return asked.outcome;
  const bool answered = request.kind == RequestKind::kSend ? AwaitHandlingSentMessages(asked.socket, deadline)
                                                           : Await(asked.socket, POLLIN, deadline);
  if (!answered) return std::nullopt;
  return ReadAnswer(asked.socket);
}

// A window whose handle travels must be ready for the reply.
void OpenWindowsNamedIn(const MSG& message) {
  OpenToOtherProcesses(reinterpret_cast<HWND>(message.wParam));
  OpenToOtherProcesses(reinterpret_cast<HWND>(message.lParam));
}

// Whether the system has stopped the process, by a signal or for a debugger: it answers nothing until it goes on.
bool IsStopped(int process) {
  const Descriptor file{open(("/proc/" + std::to_string(process) + "/stat").c_str(), O_RDONLY | O_CLOEXEC)};
  char text[512];
  const ssize_t size = file ? Uninterrupted([&] { return read(file.get(), text, sizeof text); }) : -1;
  // The state follows the program's name, which is in parentheses and may hold any character.
  const std::string_view status{text, static_cast<size_t>(std::max<ssize_t>(size, 0))};
  const size_t name_end = status.rfind(')');
  if (name_end == std::string_view::npos || name_end + 2 >= status.size()) return false;
  const char state = status[name_end + 2];
  return state == 'T' || state == 't';
}

// One process asked for a window: it is awaited while it has a socket.
struct Lookup {
  int process;
  Descriptor socket;
  HWND found = nullptr;
};

// The window of the first process that has it, among those that answer. Nothing while a process before it may still.
std::optional<HWND> FirstFound(const std::vector<Lookup>& lookups) {
  for (const Lookup& lookup : lookups) {
    if (lookup.found) return lookup.found;
    if (lookup.socket) return std::nullopt;
  }
  return nullptr;
}

// Waits for the answers together, but not for a process that the system has stopped, nor beyond the deadline.
HWND AwaitFirstFound(std::vector<Lookup>& lookups, Deadline deadline) {
  const auto take_answer = [](Lookup& lookup) {
    const Outcome answer = ReadAnswer(lookup.socket);
    if (answer.error == ERROR_SUCCESS) lookup.found = reinterpret_cast<HWND>(answer.result);
    lookup.socket = {};
  };
  std::vector<pollfd> watched(lookups.size());
  for (int timeout = 0;; timeout = PollTimeout(deadline)) {
    for (size_t i = 0; i < lookups.size(); ++i) watched[i] = {lookups[i].socket.get(), POLLIN, 0};
    const bool failed = Uninterrupted([&] { return poll(watched.data(), watched.size(), timeout); }) < 0;
    for (size_t i = 0; i < lookups.size(); ++i) {
      if (watched[i].revents != 0) take_answer(lookups[i]);
    }
    for (Lookup& lookup : lookups) {
      if (!lookup.socket) continue;
      if (failed || HasPassed(deadline)) {
        lookup.socket = {};
      } else if (IsStopped(lookup.process)) {
        // It may have answered since the poll, before it stopped; once stopped, it answers nothing more.
        take_answer(lookup);
      }
    }
    if (const auto found = FirstFound(lookups)) return *found;
  }
}

}  // namespace

bool IsInAnotherProcess(HWND window) {
  // Asking for the process's ID is a system call, which a window of our own is spared.
  return ProcessOf(window) != 0 && !LockedDesktop()->Has(window) && IsOtherProcessHandle(window);
}

bool IsOtherProcessHandle(HWND window) { return ProcessOf(window) != 0 && ProcessOf(window) != getpid(); }

bool ExistsInAnotherProcess(HWND window) {
  const Request request{RequestKind::kExists, {window, WM_NULL, 0, 0, 0, {}}};
  const auto answer = AskOwner(request, DeadlineIn(kLookUpTimeoutMs));
  return !answer || answer->error != ERROR_INVALID_WINDOW_HANDLE;
}

HWND FindInOtherProcesses(const WindowQuery& query) {
  const auto folder = SocketFolder::Open(false);
  if (!folder) return nullptr;
  const Request request{.kind = RequestKind::kFind, .query = query};
  // Every process is asked before any is waited for, so that those that do not answer cost one wait together.
  const Deadline deadline = DeadlineIn(kLookUpTimeoutMs);
  std::vector<Lookup> lookups;
  for (const int process : folder->Processes()) {
    if (process != getpid()) lookups.push_back({process, Ask(*folder, process, request, deadline).socket});
  }
  return AwaitFirstFound(lookups, deadline);
}

Outcome PostToAnotherProcess(const MSG& message) {
  OpenWindowsNamedIn(message);
  // A suspended process finds the message in its socket when it goes on, and takes it then.
  return AskOwner({RequestKind::kPost, message}, DeadlineIn(kPostTimeoutMs)).value_or(Outcome{});
}

Outcome SendToAnotherProcess(const MSG& message, Deadline deadline) {
  OpenWindowsNamedIn(message);
  Request request{RequestKind::kSend, message};
  if (message.message == WM_COPYDATA) {
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(message.lParam);
    if (!block || (!block->lpData && block->cbData != 0) || block->cbData > kLargestPayload) {
      return {ERROR_INVALID_PARAMETER};
    }
    request.message.lParam = static_cast<LPARAM>(block->dwData);
    request.data = {static_cast<const uint8_t*>(block->lpData), block->cbData};
  }
  return AskOwner(request, deadline).value_or(Outcome{ERROR_TIMEOUT});
}

}  // namespace pelorus::host
