// Events that wait for the application to fetch them.
#pragma once

#include <deque>

#include "core/threads/event.h"
#include "gps/nmea_events.h"

namespace pelorus {

struct NmeaEvent {
  NmeaEventCode code = NmeaEventCode::kNone;
  Ref<vxObject> object;
};

// For any number of threads.
class vxEventQueue final : public vxObject {
 public:
  // Until then, and after Close, nothing is queued and nobody waits.
  void Open();
  // For good. It releases those who wait.
  void Close() override;

  void Push(NmeaEvent event);
  // Waits for the oldest event; an empty one when the queue is not open.
  NmeaEvent Pop();
  void Clear();

 private:
  enum class State { kUnused, kOpen, kClosed };

  const Ref<vxEvent> wake_up_ = MakeRef<vxEvent>();
  vxCriticalSection lock_;  // A leaf.
  std::deque<NmeaEvent> events_;
  State state_ = State::kUnused;
  bool somebody_waits_ = false;  // Otherwise the event need not be set.
};

}  // namespace pelorus
