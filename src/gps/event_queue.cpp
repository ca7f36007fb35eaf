/*
 * Passes events between threads, oldest first. Open works only on an unused queue, so a closed one
 * stays closed.
 */
#include "gps/event_queue.h"

namespace pelorus {

void vxEventQueue::Open() {
  const Guard guard{lock_};
  if (state_ == State::kUnused) state_ = State::kOpen;
}

void vxEventQueue::Close() {
  const Guard guard{lock_};
  state_ = State::kClosed;
  events_.clear();
  wake_up_->Set();
}

void vxEventQueue::Push(NmeaEvent event) {
  const Guard guard{lock_};
  if (state_ != State::kOpen) return;
  events_.push_back(std::move(event));
  if (std::exchange(somebody_waits_, false)) wake_up_->Set();
}

NmeaEvent vxEventQueue::Pop() {
  Guard guard{lock_};
  while (events_.empty()) {
    if (state_ != State::kOpen) return {};
    // Both steps happen under the lock, so a Push that slips in before Wait sees the flag and sets
    // the event. The loop then looks again, as another thread may have taken the event.
    wake_up_->Reset();
    somebody_waits_ = true;
    guard.unlock();
    wake_up_->Wait();
    guard.lock();
  }
  NmeaEvent oldest = std::move(events_.front());
  events_.pop_front();
  return oldest;
}

void vxEventQueue::Clear() {
  const Guard guard{lock_};
  events_.clear();
}

}  // namespace pelorus
