// Runs a viewer's render passes on the thread pool.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/threads/callback.h"
#include "objects/map_object.h"
#include "viewer/refresh.h"

namespace pelorus {

class vxViewer;

// The queue of passes is the updater's own, and one pool job works through it. So a pass is either still queued, and
// can be dropped, or it has the run lock, and can be waited for; there is no moment in between.
class vxViewerUpdater final : public vxObject, public DrawListener, public vxDropListener {
 public:
  // It starts open, and reopens the thread pool.
  explicit vxViewerUpdater(vxViewer& viewer);
  ~vxViewerUpdater() override;

  // Stops the passes of all viewers, and closes the timer service and the thread pool.
  static void Shutdown();

  // An open updater keeps its viewer alive. Close drops the queued passes, aborts the running one and waits for it, so
  // it must not be called under any lock that a pass takes. The viewer does not let these two overlap.
  void Reopen(vxViewer& viewer);
  void Close() override;

  vxRefresh& GetRefresh() const { return *refresh_; }

  // In milliseconds, from the next pass on.
  uint32_t GetUpdateInterval() const { return interval_; }
  void SetUpdateInterval(uint32_t interval) { interval_ = interval; }

  // Queues a pass, in place of those that are queued if there are several. If it cannot run, the refresh is aborted.
  std::optional<vxRefresh::Ticket> StartUpdate(bool asynchronous);
  // In place of a pass that would have nothing to draw, so that nobody waits for it.
  void AbortIfIdle();
  // Wakes all who wait, and aborts the objects that are being drawn; the pass goes on with the others. After a second
  // cancel the pass is skipped or, if it has started, does not complete.
  void CancelUpdate();

  // Between these a cancel aborts the object. RemoveDrawing returns whether one did.
  void AddDrawing(vxMapObject& object);
  bool RemoveDrawing(vxMapObject& object);

  void SetChanged(bool changed) override { refresh_->SetChanged(changed); }

  // The pool job.
  void OnCallback(vxObject* source, vxObject* argument) override;
  void OnJobDropped(vxObject* user_data) override;

 private:
  struct Pass {
    uint64_t number = 0;
    bool asynchronous = false;
  };

  // False when there was none.
  bool RunNextPass();
  void Draw(vxViewer& viewer);
  void Abort();
  // The callers of these hold the state lock.
  bool EnsureJob();
  void DropQueued();
  void AbortDrawing();
  bool IsCancelled() const { return cancels_ > 1; }

  const Ref<vxRefresh> refresh_ = MakeRef<vxRefresh>();
  int32_t group_ = kNoGroup;  // Hands a new job to the worker that is just ending the last one.
  std::atomic<uint32_t> interval_{kNoUpdateInterval};

  vxCriticalSection run_lock_;  // Held by a pass from when it leaves the queue until it is released.

  vxCriticalSection state_lock_;  // For the rest.
  Ref<vxViewer> viewer_;
  std::vector<Pass> queue_;
  vxMapObject* drawing_ = nullptr;  // The pass holds a reference to it.
  int32_t cancels_ = 0;             // Of the running pass, or else of the first queued one.
  bool drawing_aborted_ = false;
  bool open_ = false, has_job_ = false, running_ = false;
};

}  // namespace pelorus
