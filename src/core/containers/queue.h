// The hand-over of objects between threads.
#pragma once

#include "core/containers/list.h"

namespace pelorus {

// First in, first out; thread-safe from the start. What is not there is null.
class vxQueue final : public vxObject {
 public:
  vxQueue() { list_.SetThreadSafe(true); }

  void Push(Ref<vxObject> object) { list_.Add(std::move(object)); }
  Ref<vxObject> Pop() { return list_.RemoveFirst(); }
  Ref<vxObject> PopLast() { return list_.RemoveLast(); }
  Ref<vxObject> Peek() { return list_.First(); }
  // From 0.
  Ref<vxObject> GetAt(int32_t index) { return list_.GetAt(index); }
  int32_t Count() const { return list_.Count(); }

  void SetThreadSafe(bool thread_safe) { list_.SetThreadSafe(thread_safe); }
  void CloseAll() { list_.CloseAll(); }
  void Close() override { list_.RemoveAll(); }

 private:
  vxIndexedList list_;
};

}  // namespace pelorus
