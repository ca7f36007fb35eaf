// One thread of the pool.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>

#include "core/threads/callback.h"
#include "core/threads/thread.h"

namespace pelorus {

class vxThreadPool;

// A shared worker takes the pool's waiting jobs; an exclusive one runs those of its group, from a queue of its own.
// Only the pool uses it, and the pool's lock is its lock.
class vxPoolWorker final : public vxObject {
 public:
  static constexpr int32_t kDefaultLifeSpan = 30000;

  explicit vxPoolWorker(Ref<vxThreadPool> pool, int32_t group = kNoGroup);
  ~vxPoolWorker() override;

  void Start();
  // Waits for the running job, and drops those of its own queue.
  void Close() override;
  void OnCallback(vxObject* source, vxObject* argument) override;

  // Has a shared worker look for work.
  void AssignPending();
  // Queues a job for an exclusive worker.
  void AssignExclusive(Ref<vxCallback> job);

  // How many milliseconds a shared worker stays without work.
  void SetLifeSpan(int32_t life_span);
  int32_t GetLifeSpan() const { return life_span_; }

  bool IsIdle() const { return idle_; }
  bool IsRunning() const { return running_; }
  int32_t GetGroup() const { return group_; }
  // The group of the current job, or kNoGroup.
  int32_t GetBusyGroup() const;
  Ref<vxCallback> GetCurrentJob() const;

  void Lock() { lock_.Enter(); }
  void Unlock() { lock_.Leave(); }

 private:
  friend class vxThreadPool;

  // These need the lock.
  void Begin(Ref<vxCallback> job);
  void Wake();
  void Dismiss();
  Ref<vxCallback> TakeJob();
  void RunCurrentJob(Guard& guard);

  const Ref<vxThreadPool> pool_;  // The pool's Close breaks the cycle.
  vxCriticalSection& lock_;
  const int32_t group_;
  const Ref<vxEvent> wake_ = MakeRef<vxEvent>();
  const Ref<vxThread> thread_ = MakeRef<vxThread>();
  std::atomic<int32_t> life_span_{kDefaultLifeSpan};
  std::atomic<bool> running_{false};
  std::atomic<bool> idle_{true};
  Ref<vxCallback> current_;
  std::deque<Ref<vxCallback>> own_queue_;
};

}  // namespace pelorus
