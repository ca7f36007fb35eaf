// What waits for one thread: sent messages, posted messages and timers.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "host/deadline.h"
#include "host/windows/bell.h"
#include "host/windows/desktop.h"
#include "pelorus/host/errors.h"

namespace pelorus::host {

// How a request to a window ended.
struct Outcome {
  DWORD error = ERROR_SUCCESS;
  LRESULT result = 0;
};

inline constexpr Outcome kNoSuchWindow{ERROR_INVALID_WINDOW_HANDLE};

// A message whose sender is waiting.
struct SentMessage {
  virtual ~SentMessage() = default;

  // Tells the sender. It runs once, under the desktop's mutex, and does not block.
  virtual void Answer(Outcome outcome) = 0;

  MSG message{};
};

// Which posted messages and timers a caller wants. Zeros take all.
struct MessageFilter {
  bool Admits(HWND to, UINT number) const {
    return (!window || window == to) && ((first == 0 && last == 0) || (number >= first && number <= last));
  }

  HWND window;
  UINT first;
  UINT last;
};

// Calls a window's procedure, with the desktop unlocked meanwhile.
Outcome Deliver(LockedDesktop& desktop, const MSG& message);

// Whether the innermost Deliver of this thread is for that message.
bool IsBeingDelivered(HWND window, UINT number);

// All methods but OfThisThread need the desktop's mutex.
class MessageQueue {
 public:
  // Made on first use. It ends with its thread, though windows may still refer to it.
  static const std::shared_ptr<MessageQueue>& OfThisThread();

  // For any thread. Post and Send are false when the queue's thread has ended.
  bool Post(MSG message);
  bool Send(std::shared_ptr<SentMessage> sent);
  // Takes back a sent message. False when its handling has begun.
  bool Withdraw(const std::shared_ptr<SentMessage>& sent) { return std::erase(sent_, sent) != 0; }
  size_t Backlog() const { return posted_.size() + sent_.size(); }
  void StartTimer(HWND window, uintptr_t id, UINT milliseconds, TIMERPROC procedure);
  bool StopTimer(HWND window, uintptr_t id);
  TIMERPROC TimerProcedure(HWND window, uintptr_t id) const;
  // Drops everything that waits for a window.
  void Forget(HWND window);
  void Wake();

  // For the queue's own thread.
  void Quit(int32_t exit_code) { exit_code_ = exit_code; }
  void HandleSentMessages(LockedDesktop& desktop);
  // A posted message, else WM_QUIT, else a timer that is due.
  std::optional<MSG> Next(const MessageFilter& filter, bool remove);
  Deadline NextTimer(const MessageFilter& filter) const;
  // Sleeps until Wake or the deadline.
  void Wait(LockedDesktop& desktop, Deadline deadline) { WaitUntil(woken_, desktop, deadline); }
  // The same, but it also ends when the socket can be read, and returns whether it can.
  bool WaitToRead(LockedDesktop& desktop, const Descriptor& socket, Deadline deadline);

 private:
  struct Timer {
    HWND window;
    uintptr_t id;
    Clock::duration period;
    Deadline due;
    TIMERPROC procedure;
  };

  static void EndWithThread(void* holder);
  std::optional<MSG> DueTimer(const MessageFilter& filter, bool remove);

  std::deque<std::shared_ptr<SentMessage>> sent_;
  std::deque<MSG> posted_;
  std::vector<Timer> timers_;
  std::optional<int32_t> exit_code_;
  bool ended_ = false;
  std::condition_variable woken_;
  std::optional<Bell> bell_;  // Only a thread that sends to other processes needs one.
};

}  // namespace pelorus::host
