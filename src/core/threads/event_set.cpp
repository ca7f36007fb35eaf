#include "core/threads/event_set.h"

#include <algorithm>

namespace pelorus {

vxEventSet::vxEventSet(std::initializer_list<Ref<vxEvent>> events) {
  for (const auto& event : events) Add(event);
}

void vxEventSet::Add(Ref<vxEvent> event) {
  if (event && Count() < MaxCount()) events_.push_back(std::move(event));
}

void vxEventSet::Remove(const vxEvent* event) {
  if (!event) return;
  const auto found = std::ranges::find(events_, event->GetID(), &vxEvent::GetID);
  if (found != events_.end()) events_.erase(found);
}

Ref<vxEvent> vxEventSet::WaitAny(uint32_t milliseconds) const {
  if (events_.empty()) return nullptr;
  HANDLE handles[MaxCount()];
  std::ranges::transform(events_, handles, &vxEvent::GetHandle);
  const DWORD index = WaitForMultipleObjects(Count(), handles, FALSE, milliseconds) - WAIT_OBJECT_0;
  return index < events_.size() ? events_[index] : nullptr;
}

}  // namespace pelorus
