#include "host/windows/message_queue.h"

#include <poll.h>
#include <pthread.h>

#include "pelorus/host/time.h"

namespace pelorus::host {
namespace {

using QueueHolder = std::shared_ptr<MessageQueue>;

thread_local const MSG* being_delivered = nullptr;

}  // namespace

Outcome Deliver(LockedDesktop& desktop, const MSG& message) {
  const Window* window = desktop->Find(message.hwnd);
  if (!window) return kNoSuchWindow;
  const WNDPROC procedure = window->kind.procedure;

  // Undone also when the procedure throws.
  struct Scope {
    ~Scope() {
      being_delivered = outer;
      desktop.lock();
    }
    LockedDesktop& desktop;
    const MSG* outer;
  };
  const Scope scope{desktop, std::exchange(being_delivered, &message)};
  desktop.unlock();
  return {ERROR_SUCCESS, procedure(message.hwnd, message.message, message.wParam, message.lParam)};
}

bool IsBeingDelivered(HWND window, UINT number) {
  return being_delivered && being_delivered->hwnd == window && being_delivered->message == number;
}

const std::shared_ptr<MessageQueue>& MessageQueue::OfThisThread() {
  // Not a thread_local: exit() would destroy the main thread's before the exit handlers, which may still use windows.
  static const pthread_key_t key = [] {
    pthread_key_t made{};
    pthread_key_create(&made, EndWithThread);
    return made;
  }();
  auto* holder = static_cast<QueueHolder*>(pthread_getspecific(key));
  if (!holder) {
    holder = new QueueHolder{std::make_shared<MessageQueue>()};
    pthread_setspecific(key, holder);
  }
  return *holder;
}

void MessageQueue::EndWithThread(void* holder) {
  const std::unique_ptr<QueueHolder> owner{static_cast<QueueHolder*>(holder)};
  MessageQueue& queue = **owner;
  const LockedDesktop desktop;
  queue.ended_ = true;
  for (const auto& sent : queue.sent_) sent->Answer(kNoSuchWindow);
  queue.sent_.clear();
  queue.posted_.clear();
  queue.bell_.reset();
}

bool MessageQueue::Post(MSG message) {
  if (ended_) return false;
  message.time = GetTickCount();
  posted_.push_back(message);
  Wake();
  return true;
}

bool MessageQueue::Send(std::shared_ptr<SentMessage> sent) {
  if (ended_) return false;
  sent_.push_back(std::move(sent));
  Wake();
  return true;
}

void MessageQueue::StartTimer(HWND window, uintptr_t id, UINT milliseconds, TIMERPROC procedure) {
  StopTimer(window, id);
  const std::chrono::milliseconds period{std::max<UINT>(milliseconds, 1)};
  timers_.push_back({window, id, period, Clock::now() + period, procedure});
  Wake();
}

bool MessageQueue::StopTimer(HWND window, uintptr_t id) {
  return std::erase_if(timers_, [&](const Timer& timer) { return timer.window == window && timer.id == id; }) != 0;
}

TIMERPROC MessageQueue::TimerProcedure(HWND window, uintptr_t id) const {
  for (const Timer& timer : timers_) {
    if (timer.window == window && timer.id == id) return timer.procedure;
  }
  return nullptr;
}

void MessageQueue::Forget(HWND window) {
  for (const auto& sent : sent_) {
    if (sent->message.hwnd == window) sent->Answer(kNoSuchWindow);
  }
  std::erase_if(sent_, [&](const auto& sent) { return sent->message.hwnd == window; });
  std::erase_if(posted_, [&](const MSG& message) { return message.hwnd == window; });
  std::erase_if(timers_, [&](const Timer& timer) { return timer.window == window; });
  Wake();
}

void MessageQueue::Wake() {
  woken_.notify_one();
  if (bell_) bell_->Ring();
}

void MessageQueue::HandleSentMessages(LockedDesktop& desktop) {
  while (!sent_.empty()) {
    const auto sent = std::move(sent_.front());
    sent_.pop_front();
    try {
      sent->Answer(Deliver(desktop, sent->message));
    } catch (...) {
      sent->Answer({ERROR_OPERATION_ABORTED});
      throw;
    }
  }
}

std::optional<MSG> MessageQueue::Next(const MessageFilter& filter, bool remove) {
  const auto posted = std::ranges::find_if(posted_, [&](const MSG& m) { return filter.Admits(m.hwnd, m.message); });
  if (posted != posted_.end()) {
    const MSG message = *posted;
    // Most messages are taken in order: popping the oldest is much cheaper than erasing by position.
    if (remove && posted == posted_.begin()) {
      posted_.pop_front();
    } else if (remove) {
      posted_.erase(posted);
    }
    return message;
  }
  if (exit_code_) {
    const MSG message{nullptr, WM_QUIT, static_cast<WPARAM>(*exit_code_), 0, GetTickCount(), {}};
    if (remove) exit_code_.reset();
    return message;
  }
  return DueTimer(filter, remove);
}

std::optional<MSG> MessageQueue::DueTimer(const MessageFilter& filter, bool remove) {
  const Deadline earliest = NextTimer(filter);
  if (!HasPassed(earliest)) return std::nullopt;
  Timer& timer = *std::ranges::find_if(
      timers_, [&](const Timer& t) { return t.due == earliest && filter.Admits(t.window, WM_TIMER); });
  // The timer keeps its beat, and skips the ticks that were missed.
  if (remove) timer.due += timer.period * ((Clock::now() - timer.due) / timer.period + 1);
  return MSG{timer.window, WM_TIMER, timer.id, 0, GetTickCount(), {}};
}

Deadline MessageQueue::NextTimer(const MessageFilter& filter) const {
  Deadline earliest = kNever;
  for (const Timer& timer : timers_) {
    if (filter.Admits(timer.window, WM_TIMER)) earliest = std::min(earliest, timer.due);
  }
  return earliest;
}

bool MessageQueue::WaitToRead(LockedDesktop& desktop, const Descriptor& socket, Deadline deadline) {
  if (!bell_ || !*bell_) bell_.emplace();
  bell_->Silence();
  pollfd watched[] = {{socket.get(), POLLIN, 0}, {bell_->get(), POLLIN, 0}};
  desktop.unlock();
  poll(watched, std::size(watched), PollTimeout(deadline));
  desktop.lock();
  return watched[0].revents != 0;
}

}  // namespace pelorus::host
