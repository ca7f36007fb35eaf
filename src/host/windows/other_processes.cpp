#include "host/windows/other_processes.h"

#include <poll.h>
#include <sys/socket.h>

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

Outcome Ask(const SocketFolder& folder, int process, const Request& request, Deadline deadline) {
  const Descriptor socket = folder.Connect(process);
  if (!socket) return kNoSuchWindow;
  if (const DWORD error = WriteAll(socket, EncodeRequest(request), deadline)) return {error};
  const bool answered = request.kind == RequestKind::kSend ? AwaitHandlingSentMessages(socket, deadline)
                                                           : Await(socket, POLLIN, deadline);
  if (!answered) return {ERROR_TIMEOUT};
  AnswerFrame answer{};
  if (recv(socket.get(), &answer, sizeof answer, 0) != sizeof answer) return kNoSuchWindow;
  return {answer.error, static_cast<LRESULT>(answer.result)};
}

Outcome AskOwner(const Request& request, Deadline deadline) {
  const auto folder = SocketFolder::Open(false);
  return folder ? Ask(*folder, ProcessOf(request.message.hwnd), request, deadline) : kNoSuchWindow;
}

// A window whose handle travels must be ready for the reply.
void OpenWindowsNamedIn(const MSG& message) {
  OpenToOtherProcesses(reinterpret_cast<HWND>(message.wParam));
  OpenToOtherProcesses(reinterpret_cast<HWND>(message.lParam));
}

}  // namespace

bool IsInAnotherProcess(HWND window) {
  // Asking for the process's ID is a system call, which a window of our own is spared.
  return ProcessOf(window) != 0 && !LockedDesktop()->Has(window) && IsOtherProcessHandle(window);
}

bool IsOtherProcessHandle(HWND window) { return ProcessOf(window) != 0 && ProcessOf(window) != getpid(); }

bool ExistsInAnotherProcess(HWND window) {
  const Request request{RequestKind::kExists, {window, WM_NULL, 0, 0, 0, {}}};
  return AskOwner(request, DeadlineIn(kLookUpTimeoutMs)).error != ERROR_INVALID_WINDOW_HANDLE;
}

HWND FindInOtherProcesses(const WindowQuery& query) {
  const auto folder = SocketFolder::Open(false);
  if (!folder) return nullptr;
  const Request request{.kind = RequestKind::kFind, .query = query};
  for (const int process : folder->Processes()) {
    if (process == getpid()) continue;
    const Outcome found = Ask(*folder, process, request, DeadlineIn(kLookUpTimeoutMs));
    if (found.result != 0) return reinterpret_cast<HWND>(found.result);
  }
  return nullptr;
}

Outcome PostToAnotherProcess(const MSG& message) {
  OpenWindowsNamedIn(message);
  const Outcome outcome = AskOwner({RequestKind::kPost, message}, DeadlineIn(kPostTimeoutMs));
  // A suspended process finds the message in its socket when it goes on.
  return outcome.error == ERROR_TIMEOUT ? Outcome{} : outcome;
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
  return AskOwner(request, deadline);
}

}  // namespace pelorus::host
