// Waiting for the first of several events.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/threads/event.h"

namespace pelorus {

// Up to 64 events, in the order of their priority. It has no lock: only the waiting thread uses it.
class vxEventSet final : public vxObject {
 public:
  vxEventSet() = default;
  vxEventSet(std::initializer_list<Ref<vxEvent>> events);

  // Null is ignored, and so is an event for which there is no room.
  void Add(Ref<vxEvent> event);
  // Matches by object ID.
  void Remove(const vxEvent* event);
  void Close() override { events_.clear(); }

  int32_t Count() const { return static_cast<int32_t>(events_.size()); }
  static constexpr int32_t MaxCount() { return MAXIMUM_WAIT_OBJECTS; }

  // The first event that is signalled, which stays so: reset it before handling what it stands for. Null after the
  // time-out, and at once for an empty set.
  Ref<vxEvent> WaitAny(uint32_t milliseconds = INFINITE) const;

 private:
  std::vector<Ref<vxEvent>> events_;
};

}  // namespace pelorus
