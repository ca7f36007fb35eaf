// The application's side of drawing: asking for a pass, and copying the picture into the window.
#include "viewer/host_window.h"
#include "viewer/viewer.h"

namespace pelorus {

// Asks the updater for render passes, and copies the picture into a window. StartUpdate and OnDraw
// both call EnsureCanvas, so whichever runs first makes the canvas. StartUpdate takes its size
// only when it made the canvas, OnDraw every time: after painting at 400 by 300, Update(800, 600)
// leaves 400 by 300.
bool vxViewer::EnsureCanvas() {
  const Guard guard{ObjectLock()};
  if (canvas_) return false;
  canvas_ = MakeRef<vxDrawBuffer>(view_lock_, false);
  return true;
}

HWND vxViewer::FindHostWindow(POINT point) {
  // A failed search leaves this null, so the next call tries again.
  if (!host_window_) {
    const Ref<vxString> name = GetControlName();
    host_window_ = name ? FindWindowByText(*name) : FindWindowAt(point);
  }
  return host_window_;
}

void vxViewer::SetControlName(Ref<vxString> name) { Request(control_name_, std::move(name)); }

// A pass over an unchanged view costs little more than finding out that it is unchanged.
bool vxViewer::NeedsUpdate() const { return GetMap() != nullptr; }

std::optional<vxRefresh::Ticket> vxViewer::StartUpdate(int32_t width, int32_t height, bool asynchronous) {
  ClearError();
  // Canvas and size are set under one lock, so that no thread holding it sees a new canvas without
  // its size. The guard ends with this statement, before the updater is called.
  if (Guard guard{ObjectLock()}; EnsureCanvas()) {
    SetSize(width, height);
    guard.unlock();
    FindHostWindow({0, 0});
  }
  if (NeedsUpdate()) return updater_->StartUpdate(asynchronous);
  updater_->AbortIfIdle();
  return std::nullopt;
}

void vxViewer::Update(int32_t width, int32_t height) {
  // Without a ticket there is no pass to wait for, as when no map is active or the updater is
  // closed, and this returns at once.
  if (const auto ticket = StartUpdate(width, height, false)) updater_->GetRefresh().WaitForUpdate(*ticket);
}

void vxViewer::CancelUpdate() {
  ClearError();
  updater_->CancelUpdate();
}

uint32_t vxViewer::GetUpdateInterval() {
  ClearError();
  return updater_->GetUpdateInterval();
}

void vxViewer::SetUpdateInterval(uint32_t milliseconds) {
  ClearError();
  updater_->SetUpdateInterval(milliseconds);
}

vxRefresh* vxViewer::GetRefreshObject() {
  ClearError();
  return &updater_->GetRefresh();
}

void vxViewer::OnDraw(int32_t x, int32_t y, int32_t width, int32_t height, HDC context) {
  SetSize(width, height);
  EnsureCanvas();
  HWND window = FindHostWindow({x, y});
  if (!window) return;
  const auto release = [window](HDC own) { ReleaseDC(window, own); };
  // With a caller's context this holds null, and a null unique_ptr runs no deleter, so only a
  // context obtained here is released.
  const std::unique_ptr<std::remove_pointer_t<HDC>, decltype(release)> own{context ? nullptr : GetDC(window), release};

  const Ref<vxDrawBuffer> canvas = GetCanvas();
  const Guard guard{*view_lock_};
  canvas->SetTargetDC(context ? context : own.get());
  canvas->SetClipRect(vxScreenRect{0, 0, width, height});
  // An unfinished layer is still in its own buffer, and is laid over the canvas before Present so
  // that its objects show already.
  if (layer_buffer_being_drawn_) canvas->BlitTransparent(layer_buffer_being_drawn_.get());
  canvas->Present();
}

}  // namespace pelorus
