#include "host/windows/endpoint.h"

#include <poll.h>
#include <sys/socket.h>

#include <thread>

#include "host/system/folders.h"
#include "host/windows/frame.h"
#include "host/windows/socket_folder.h"

namespace pelorus::host {
namespace {

// Other processes that wait for their answers cannot fill this one's memory through a window that takes no messages.
constexpr size_t kLongestBacklog = 10000;
constexpr size_t kReadSize = 64 << 10;
constexpr int kAcceptRetryMs = 100;

// One connection: it gathers a request, and answers it. Dropping it unanswered tells the caller that it failed.
class Caller final : public SentMessage {
 public:
  explicit Caller(Descriptor socket) : socket_{std::move(socket)} {}

  int Socket() const { return socket_.get(); }

  // Reads what has come. False once there is nothing more to wait for. Memory grows only with the bytes that do come.
  bool ReadMore() {
    for (;;) {
      const size_t had = frame_.size();
      const auto size = RequestSize(frame_);
      if (!size || *size == had) return false;
      frame_.resize(std::min(*size, had + kReadSize));
      const ssize_t count = recv(socket_.get(), &frame_[had], frame_.size() - had, 0);
      frame_.resize(had + std::max<ssize_t>(count, 0));
      if (count <= 0) return count < 0 && (errno == EAGAIN || errno == EINTR);
    }
  }

  // Decodes the request, and makes its message ready for a window procedure.
  std::optional<Request> TakeRequest() {
    auto request = DecodeRequest(frame_);
    if (!request) return std::nullopt;
    message = request->message;
    if (message.message == WM_COPYDATA) {
      const auto size = static_cast<DWORD>(request->data.size());
      block_ = {static_cast<uintptr_t>(message.lParam), size, size != 0 ? &frame_[kRequestHeaderSize] : nullptr};
      message.lParam = reinterpret_cast<LPARAM>(&block_);
    }
    return request;
  }

  void Answer(Outcome outcome) override { Tell(outcome); }

  // False when the caller has hung up already.
  bool Tell(Outcome outcome) {
    const AnswerFrame answer{outcome.error, 0, outcome.result};
    return send(socket_.get(), &answer, sizeof answer, MSG_NOSIGNAL) == sizeof answer;
  }

  // After an answer: true once the caller has hung up without reading it, false once it has hung up after reading
  // it, and nothing while it is still there. A socket closed with bytes unread tells its peer so.
  std::optional<bool> HungUpUnanswered() {
    uint8_t rest[64];
    const ssize_t count = recv(socket_.get(), rest, sizeof rest, MSG_DONTWAIT);
    if (count > 0 || (count < 0 && (errno == EAGAIN || errno == EINTR))) return std::nullopt;
    return count < 0;
  }

  // Set while a post that a full queue refused waits to learn whether the caller read the refusal.
  bool post_refused = false;

 private:
  Descriptor socket_;
  std::vector<uint8_t> frame_;
  COPYDATASTRUCT block_{};
};

// The outcome of a lookup, a question for a window or a sent message; nothing when the window's thread is to give it.
std::optional<Outcome> Serve(const LockedDesktop& desktop, const Request& request,
                             const std::shared_ptr<Caller>& caller) {
  if (request.kind == RequestKind::kFind) {
    return Outcome{ERROR_SUCCESS, reinterpret_cast<LRESULT>(desktop->FindTopLevel(request.query, true))};
  }
  const Window* window = desktop->Find(caller->message.hwnd);
  if (!window) return kNoSuchWindow;
  if (request.kind == RequestKind::kExists) return Outcome{};
  if (window->queue->Backlog() >= kLongestBacklog) return Outcome{ERROR_NOT_ENOUGH_QUOTA};
  if (!window->queue->Send(caller)) return kNoSuchWindow;
  return std::nullopt;
}

// True when the endpoint has no more to do with the caller. A full queue can refuse a post only while its sender is
// there to be told: one that has stopped waiting reports the post as sent. Whether the refusal was heard is known once
// the sender hangs up.
bool ServePost(const LockedDesktop& desktop, Caller& caller) {
  const Window* window = desktop->Find(caller.message.hwnd);
  if (window && window->queue->Backlog() >= kLongestBacklog && caller.Tell({ERROR_NOT_ENOUGH_QUOTA})) {
    caller.post_refused = true;
    return false;
  }
  caller.Tell(window && window->queue->Post(caller.message) ? Outcome{} : kNoSuchWindow);
  return true;
}

// A refused post is taken after all if its sender hung up without reading the refusal.
bool Reconsider(Caller& caller) {
  const auto unanswered = caller.HungUpUnanswered();
  if (!unanswered) return false;
  if (*unanswered) {
    const LockedDesktop desktop;
    if (const Window* window = desktop->Find(caller.message.hwnd)) window->queue->Post(caller.message);
  }
  return true;
}

// True when the endpoint has no more to do with this caller.
bool Attend(const std::shared_ptr<Caller>& caller) {
  try {
    if (caller->post_refused) return Reconsider(*caller);
    if (caller->ReadMore()) return false;
    const auto request = caller->TakeRequest();
    const LockedDesktop desktop;
    if (!request) {
      caller->Tell({ERROR_INVALID_PARAMETER});
    } else if (request->kind == RequestKind::kPost) {
      return ServePost(desktop, *caller);
    } else if (const auto outcome = Serve(desktop, *request, caller)) {
      caller->Tell(*outcome);
    }
    return true;
  } catch (const std::bad_alloc&) {
    caller->Tell({ERROR_NOT_ENOUGH_MEMORY});
    return true;
  }
}

class Endpoint {
 public:
  // Null when there is no socket or thread to be had.
  static std::unique_ptr<Endpoint> Open() {
    auto folder = SocketFolder::Open(true);
    if (!folder) return nullptr;
    auto endpoint = std::make_unique<Endpoint>(std::move(*folder));
    if (!endpoint->listener_ || !endpoint->stop_) return nullptr;
    try {
      endpoint->thread_ = std::thread{&Endpoint::Run, endpoint.get()};
    } catch (const std::system_error&) {
      return nullptr;
    }
    return endpoint;
  }

  explicit Endpoint(SocketFolder folder) : folder_{std::move(folder)}, listener_{folder_.Listen()} {}

  ~Endpoint() {
    folder_.StopListening();
    stop_.Ring();
    if (thread_.joinable()) thread_.join();
  }

 private:
  void Run() {
    std::vector<std::shared_ptr<Caller>> callers;  // In order of arrival, in which they are also served.
    for (bool accepting = true;;) {
      std::vector<pollfd> watched{{stop_.get(), POLLIN, 0}, {accepting ? listener_.get() : -1, POLLIN, 0}};
      for (const auto& caller : callers) watched.push_back({caller->Socket(), POLLIN, 0});
      poll(watched.data(), watched.size(), accepting ? -1 : kAcceptRetryMs);
      if (watched[0].revents != 0) return;

      while (Descriptor socket = SocketFolder::Accept(listener_)) {
        callers.push_back(std::make_shared<Caller>(std::move(socket)));
      }
      accepting = errno == EAGAIN;  // Without a descriptor to spare, the listener would stay readable for ever.
      for (auto& caller : callers) {
        if (Attend(caller)) caller = nullptr;
      }
      std::erase(callers, nullptr);
    }
  }

  const SocketFolder folder_;
  const Descriptor listener_;
  const Bell stop_;
  std::thread thread_;
};

struct SharedEndpoint {
  std::mutex mutex;  // Taken before the desktop's, and never by the endpoint's thread.
  std::unique_ptr<Endpoint> endpoint;
  std::string home;  // Under which it was opened.
  int holders = 0;
};

}  // namespace

void OpenToOtherProcesses(HWND handle) {
  auto& shared = ProcessWide<SharedEndpoint>();
  const std::lock_guard guard{shared.mutex};
  {
    const LockedDesktop desktop;
    if (!desktop->Has(handle)) return;
    if (!std::exchange(desktop->Find(handle)->holds_endpoint, true)) ++shared.holders;
  }
  const std::string home = StateFolder();
  if (std::exchange(shared.home, home) != home) shared.endpoint = nullptr;
  if (!shared.endpoint) shared.endpoint = Endpoint::Open();
}

void ReleaseEndpoint() {
  auto& shared = ProcessWide<SharedEndpoint>();
  const std::lock_guard guard{shared.mutex};
  if (--shared.holders == 0) shared.endpoint = nullptr;
}

}  // namespace pelorus::host
