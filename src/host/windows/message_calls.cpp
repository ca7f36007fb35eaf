#include "host/last_error.h"
#include "host/windows/message_queue.h"
#include "host/windows/other_processes.h"

using namespace pelorus::host;

namespace {

// A message from one thread of this process to another.
struct SentByThread final : SentMessage {
  void Answer(Outcome answer) override {
    outcome = answer;
    sender->Wake();
  }

  const std::shared_ptr<MessageQueue> sender = MessageQueue::OfThisThread();
  std::optional<Outcome> outcome;
};

Outcome SendWithinProcess(const MSG& message, Deadline deadline) {
  const auto sent = std::make_shared<SentByThread>();
  sent->message = message;
  LockedDesktop desktop;
  const Window* window = desktop->Find(message.hwnd);
  if (!window) return kNoSuchWindow;
  const auto receiver = window->queue;
  if (receiver == sent->sender) return Deliver(desktop, message);
  if (!receiver->Send(sent)) return kNoSuchWindow;

  for (;;) {
    sent->sender->HandleSentMessages(desktop);
    if (sent->outcome) return *sent->outcome;
    if (HasPassed(deadline)) {
      if (receiver->Withdraw(sent)) return {ERROR_TIMEOUT};
      deadline = kNever;  // The procedure may be reading the caller's memory.
    }
    sent->sender->Wait(desktop, deadline);
  }
}

// Posts to this thread for a null window, and otherwise to a window of this process. Nothing when the handle names
// another process's window: finding ours first holds the desktop once, which is all that a post of our own costs.
std::optional<Outcome> PostWithinProcess(const MSG& message) {
  const LockedDesktop desktop;
  if (!message.hwnd) return MessageQueue::OfThisThread()->Post(message) ? Outcome{} : kNoSuchWindow;
  if (const Window* window = desktop->Lookup(message.hwnd))
    return window->queue->Post(message) ? Outcome{} : kNoSuchWindow;
  if (IsOtherProcessHandle(message.hwnd)) return std::nullopt;
  return kNoSuchWindow;
}

BOOL Succeeded(Outcome outcome) { return outcome.error == ERROR_SUCCESS ? TRUE : Fail(outcome.error); }

// Whether the thread of `queue` can get messages for that window, or for any when it is null.
bool Serves(const LockedDesktop& desktop, const MessageQueue& queue, HWND handle) {
  if (!handle) return true;
  const Window* window = desktop->Find(handle);
  return window && window->queue.get() == &queue;
}

}  // namespace

BOOL PostMessageW(HWND window, UINT number, WPARAM wparam, LPARAM lparam) {
  if (number == WM_COPYDATA) return Fail(ERROR_MESSAGE_SYNC_ONLY);
  const MSG message{window, number, wparam, lparam, 0, {}};
  const std::optional<Outcome> outcome = PostWithinProcess(message);
  return Succeeded(outcome ? *outcome : PostToAnotherProcess(message));
}

void PostQuitMessage(int32_t exit_code) {
  const LockedDesktop desktop;
  MessageQueue::OfThisThread()->Quit(exit_code);
}

LRESULT SendMessageW(HWND window, UINT number, WPARAM wparam, LPARAM lparam) {
  uintptr_t result = 0;
  SendMessageTimeoutW(window, number, wparam, lparam, SMTO_NORMAL, INFINITE, &result);
  return static_cast<LRESULT>(result);
}

LRESULT SendMessageTimeoutW(HWND window, UINT number, WPARAM wparam, LPARAM lparam, UINT, UINT milliseconds,
                            uintptr_t* result) {
  const MSG message{window, number, wparam, lparam, 0, {}};
  const auto send = IsInAnotherProcess(window) ? SendToAnotherProcess : SendWithinProcess;
  const Outcome outcome = send(message, DeadlineIn(milliseconds));
  if (result) *result = static_cast<uintptr_t>(outcome.result);
  return Succeeded(outcome);
}

BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last) {
  if (!message) return Fail(ERROR_INVALID_PARAMETER, -1);
  const MessageFilter filter{window, first, last};
  MessageQueue& queue = *MessageQueue::OfThisThread();
  for (LockedDesktop desktop;; queue.Wait(desktop, queue.NextTimer(filter))) {
    queue.HandleSentMessages(desktop);
    if (!Serves(desktop, queue, window)) return Fail(ERROR_INVALID_WINDOW_HANDLE, -1);
    if (const auto next = queue.Next(filter, true)) {
      *message = *next;
      return next->message != WM_QUIT;
    }
  }
}

BOOL PeekMessageW(MSG* message, HWND window, UINT first, UINT last, UINT flags) {
  if (!message) return Fail(ERROR_INVALID_PARAMETER);
  MessageQueue& queue = *MessageQueue::OfThisThread();
  LockedDesktop desktop;
  queue.HandleSentMessages(desktop);
  if (!Serves(desktop, queue, window)) return Fail(ERROR_INVALID_WINDOW_HANDLE);
  const auto next = queue.Next({window, first, last}, flags & PM_REMOVE);
  if (next) *message = *next;
  return next.has_value();
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* message) {
  if (!message || !message->hwnd) return 0;
  LockedDesktop desktop;
  const Window* window = desktop->Find(message->hwnd);
  if (window && message->message == WM_TIMER) {
    // The procedure comes from the timer, never from the message, which anybody could have posted.
    if (const TIMERPROC procedure = window->queue->TimerProcedure(message->hwnd, message->wParam)) {
      desktop.unlock();
      procedure(message->hwnd, WM_TIMER, message->wParam, message->time);
      return 0;
    }
  }
  return Deliver(desktop, MSG{*message}).result;
}

LRESULT DefWindowProcW(HWND window, UINT number, WPARAM, LPARAM) {
  if (number == WM_CLOSE) DestroyWindow(window);
  return 0;
}

uintptr_t SetTimer(HWND handle, uintptr_t id, UINT milliseconds, TIMERPROC procedure) {
  const LockedDesktop desktop;
  const Window* window = desktop->Find(handle);
  if (!window) return 0;
  window->queue->StartTimer(handle, id, milliseconds, procedure);
  return std::max<uintptr_t>(id, 1);
}

BOOL KillTimer(HWND handle, uintptr_t id) {
  const LockedDesktop desktop;
  const Window* window = desktop->Find(handle);
  if (!window) return FALSE;
  return window->queue->StopTimer(handle, id) ? TRUE : Fail(ERROR_INVALID_PARAMETER);
}

BOOL HostMessage_IsBeingDelivered(HWND window, UINT number) { return IsBeingDelivered(window, number); }
