#include "viewer/updater.h"

#include <exception>
#include <utility>

#include "core/immortal.h"
#include "core/threads/thread_pool.h"
#include "core/threads/timer_service.h"
#include "viewer/viewer.h"

namespace pelorus {
namespace {

// What a shutdown must know and tell.
struct OpenUpdaters {
  static OpenUpdaters& Get() {
    static Immortal<OpenUpdaters> instance;
    return *instance;
  }

  vxCriticalSection lock;  // A leaf, for the list.
  std::vector<Ref<vxViewerUpdater>> list;
  // While one is under way no pass is queued, since the pool would wait for ever for one that is held.
  std::atomic<int32_t> shutdowns{0};
};

}  // namespace

vxViewerUpdater::vxViewerUpdater(vxViewer& viewer) {
  if (const Ref<vxThreadPool> pool = vxThreadPool::Get()) {
    pool->Reopen();
    group_ = pool->NewGroupId();
  }
  Reopen(viewer);
}

vxViewerUpdater::~vxViewerUpdater() = default;

void vxViewerUpdater::Shutdown() {
  OpenUpdaters& open = OpenUpdaters::Get();
  ++open.shutdowns;
  try {
    Guard guard{open.lock};
    const std::vector<Ref<vxViewerUpdater>> updaters = open.list;
    guard.unlock();
    for (const Ref<vxViewerUpdater>& updater : updaters) updater->Abort();
    if (const Ref<vxTimerService> timers = vxTimerService::Get()) timers->Close();
    if (const Ref<vxThreadPool> pool = vxThreadPool::Get()) pool->Close();
  } catch (const std::exception&) {
    // Memory ran out, and there is no object to tell. The workers retire by themselves.
  }
  --open.shutdowns;
}

void vxViewerUpdater::Reopen(vxViewer& viewer) {
  const Guard guard{state_lock_};
  if (open_) return;
  OpenUpdaters& open = OpenUpdaters::Get();
  const Guard list_guard{open.lock};
  open.list.emplace_back(this);
  viewer_ = Ref{&viewer};
  open_ = true;
}

void vxViewerUpdater::Close() {
  {
    const Guard guard{state_lock_};
    open_ = false;
    Abort();
  }
  Ref<vxViewer> viewer;  // Dropped outside the locks.
  const Guard run_guard{run_lock_};
  const Guard guard{state_lock_};
  viewer = std::move(viewer_);
  OpenUpdaters& open = OpenUpdaters::Get();
  const Guard list_guard{open.lock};
  std::erase(open.list, this);
}

void vxViewerUpdater::Abort() {
  const Guard guard{state_lock_};
  DropQueued();
  refresh_->Close();
  if (running_) viewer_->SetAbort(true);
  AbortDrawing();
}

void vxViewerUpdater::DropQueued() {
  queue_.clear();
  refresh_->DropQueued();
  if (!running_) cancels_ = 0;
}

void vxViewerUpdater::AbortDrawing() {
  if (!drawing_) return;
  drawing_->SetAbort(true);
  drawing_aborted_ = true;
}

bool vxViewerUpdater::EnsureJob() {
  if (has_job_) return true;
  // Forced, or a pool full of other viewers' held passes would keep this one waiting.
  const Ref<vxThreadPool> pool = vxThreadPool::Get();
  has_job_ = pool && pool->AssignExclusive(Ref{this}, nullptr, group_);
  return has_job_;
}

std::optional<vxRefresh::Ticket> vxViewerUpdater::StartUpdate(bool asynchronous) {
  const Guard guard{state_lock_};
  if (!open_ || OpenUpdaters::Get().shutdowns > 0 || !EnsureJob()) {
    refresh_->Close();
    return std::nullopt;
  }
  // Whoever waits for one of these is served by the new pass, so the refresh is not told.
  if (queue_.size() > 1) {
    queue_.clear();
    if (!running_) cancels_ = 0;
  }
  Pass& pass = queue_.emplace_back();
  const vxRefresh::Ticket ticket = refresh_->Queue(asynchronous);
  pass = {ticket.pass, asynchronous};
  return ticket;
}

void vxViewerUpdater::AbortIfIdle() {
  const Guard guard{state_lock_};
  if (!running_ && queue_.empty()) refresh_->Close();
}

void vxViewerUpdater::CancelUpdate() {
  const Guard guard{state_lock_};
  if ((running_ || !queue_.empty()) && !IsCancelled()) ++cancels_;
  if (queue_.size() > 1) DropQueued();
  refresh_->Close();
  AbortDrawing();
}

void vxViewerUpdater::AddDrawing(vxMapObject& object) {
  const Guard guard{state_lock_};
  drawing_ = &object;
}

bool vxViewerUpdater::RemoveDrawing(vxMapObject& object) {
  const Guard guard{state_lock_};
  drawing_ = nullptr;
  object.SetAbort(false);
  return std::exchange(drawing_aborted_, false);
}

void vxViewerUpdater::OnCallback(vxObject* /*source*/, vxObject* /*argument*/) {
  while (RunNextPass()) {
  }
}

void vxViewerUpdater::OnJobDropped(vxObject* /*user_data*/) {
  const Guard guard{state_lock_};
  has_job_ = false;
  Abort();
}

bool vxViewerUpdater::RunNextPass() {
  const Guard run_guard{run_lock_};
  Guard guard{state_lock_};
  if (queue_.empty()) return has_job_ = false;
  const Pass pass = queue_.front();
  queue_.erase(queue_.begin());
  vxViewer& viewer = *viewer_;  // Close lets go of it only once it has the run lock.
  viewer.SetAbort(false);
  running_ = true;

  if (!IsCancelled()) {
    guard.unlock();
    Draw(viewer);
    guard.lock();
  }
  const bool completed = !IsCancelled() && !viewer.IsAborted();
  guard.unlock();
  try {
    completed ? refresh_->Complete(pass.number, pass.asynchronous) : refresh_->Abandon(pass.number);
  } catch (const std::exception&) {
    refresh_->Close();  // There was no memory to wait with.
  }

  guard.lock();
  running_ = false;
  cancels_ = 0;
  return true;
}

void vxViewerUpdater::Draw(vxViewer& viewer) {
  try {
    SetChanged(false);
    refresh_->Start(interval_);
    viewer.Render();
  } catch (const std::exception&) {
    viewer.SetRedrawAll(true);
    viewer.Fail(errors::kOutOfMemory);
  }
}

}  // namespace pelorus
