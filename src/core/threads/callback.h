// A call that is to be made later: the thread pool's unit of work.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/threads/event.h"

namespace pelorus {

inline constexpr int32_t kNoGroup = -1;

class vxCallback final : public vxObject {
 public:
  // Without a target it holds an error, and Invoke only signals.
  explicit vxCallback(Ref<vxObject> target, Ref<vxObject> user_data = nullptr, int32_t group = kNoGroup);

  // Calls the target with `source` and with `argument` or, when that is null, the user data; then signals.
  void Invoke(vxObject* source, vxObject* argument = nullptr);
  void OnCallback(vxObject* source, vxObject* argument) override { Invoke(source, argument); }

  // Sets the completion event without calling anything.
  void Signal();
  void Close() override { Signal(); }

  void Wait();
  bool WaitTimeout(uint32_t milliseconds);

  Ref<vxObject> GetTarget() { return Read(target_); }
  Ref<vxObject> GetUserData() { return Read(user_data_); }
  Ref<vxEvent> GetEvent() { return Read(completion_); }
  int32_t GetGroup() { return Read(group_); }

  // The pool marks a job that it drops before it signals it.
  void SetCancelled(bool cancelled) { cancelled_ = cancelled; }
  bool IsCancelled() const { return cancelled_; }

 private:
  template <class T>
  T Read(const T& member) {
    ClearError();
    return member;
  }

  const Ref<vxObject> target_;
  const Ref<vxObject> user_data_;
  const Ref<vxEvent> completion_ = MakeRef<vxEvent>();
  const int32_t group_;
  std::atomic<bool> cancelled_{false};
};

// For the target of pool jobs, beside vxObject, if it must know of those that will never run.
class vxDropListener {
 public:
  // Runs once for each job that the pool had accepted, on the thread that cancels the job's group or closes the pool,
  // and outside the pool's lock.
  virtual void OnJobDropped(vxObject* user_data) = 0;

 protected:
  ~vxDropListener() = default;
};

}  // namespace pelorus
