/*
 * Opens and closes device contexts, keeps their colours and selected objects, and finds the pixels
 * they draw on. With a window these are its frame buffer, otherwise the selected bitmap. A
 * window's lock has to be held from before Pixels is called until drawing ends; Target sees to
 * this for calls with one context, while users of WindowLock lock for themselves.
 */
#include "host/drawing/device_context.h"

#include <typeinfo>
#include <utility>

namespace pelorus::host {
namespace {

constexpr int32_t kScreenDepth = 24;
constexpr int32_t kPixelsPerInch = 96;

// Puts the object into the slot if it is of that kind, and notes the handle of the one it replaces.
template <class Kind>
bool Select(const std::shared_ptr<DrawingObject>& object, std::shared_ptr<Kind>& slot, HGDIOBJ& previous) {
  const DrawingObject& candidate = *object;
  // The exact type must match, so an object of a class derived from Kind is refused as well.
  if (typeid(candidate) != typeid(Kind)) return false;
  // The slot must already hold an object, because the handle of the old one is read here.
  previous = std::exchange(slot, std::static_pointer_cast<Kind>(object))->handle;
  return true;
}

template <class Value>
Value Replace(HDC context, Value DeviceContext::*setting, Value value, Value failure) {
  const auto dc = FromHandle<DeviceContext>(context);
  return dc ? std::exchange(*dc.*setting, value) : failure;
}

}  // namespace

std::unique_lock<std::mutex> DeviceContext::WindowLock() const {
  return window ? std::unique_lock{window->mutex, std::defer_lock} : std::unique_lock<std::mutex>{};
}

Raster DeviceContext::Pixels() const {
  if (!window) return selected.bitmap->raster;
  if (window->pixels.empty()) return {PixelFormat::kColor};
  return {PixelFormat::kColor, window->width, window->height, reinterpret_cast<uint8_t*>(window->pixels.data()),
          static_cast<ptrdiff_t>(static_cast<size_t>(window->width) * sizeof(Color))};
}

Target::Target(HDC context) : dc_{FromHandle<DeviceContext>(context)} {
  if (!dc_) return;
  if (dc_->window) {
    // The lock lasts as long as the Target. Since lock_ is declared after dc_, it is released
    // first, while the context still keeps the window and its mutex alive.
    lock_ = std::unique_lock{dc_->window->mutex};
  } else if (IsIndexed(dc_->Pixels().format)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    dc_ = nullptr;
  }
}

}  // namespace pelorus::host

using namespace pelorus::host;

HDC GetDC(HWND window) {
  auto dc = std::make_shared<DeviceContext>();
  dc->window = FindFrameBuffer(window);
  return dc->window ? static_cast<HDC>(OpenHandle(std::move(dc))) : Fail<HDC>(ERROR_INVALID_WINDOW_HANDLE);
}

// GetDC makes a new context at each call, so releasing one ends it, and its settings do not carry
// over.
int32_t ReleaseDC(HWND /*window*/, HDC context) { return DeleteDC(context); }

HDC CreateCompatibleDC(HDC /*like*/) { return static_cast<HDC>(OpenHandle(std::make_shared<DeviceContext>())); }

// The lookup comes first, so that a handle of another kind is not closed.
BOOL DeleteDC(HDC context) { return FromHandle<DeviceContext>(context) && CloseHandle(context); }

int32_t GetDeviceCaps(HDC /*context*/, int32_t index) {
  switch (index) {
    case BITSPIXEL: return kScreenDepth;
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return kPixelsPerInch;
    default: return Fail(ERROR_INVALID_PARAMETER);
  }
}

int32_t SetBkMode(HDC context, int32_t mode) { return Replace(context, &DeviceContext::background_mode, mode, 0); }

COLORREF SetBkColor(HDC context, COLORREF color) {
  return Replace(context, &DeviceContext::background_color, color, CLR_INVALID);
}

COLORREF SetTextColor(HDC context, COLORREF color) {
  return Replace(context, &DeviceContext::text_color, color, CLR_INVALID);
}

HGDIOBJ SelectObject(HDC context, HGDIOBJ object) {
  const auto dc = FromHandle<DeviceContext>(context);
  const auto found = FromHandle<DrawingObject>(object);
  if (!dc || !found) return nullptr;
  Selections& slots = dc->selected;
  HGDIOBJ previous = nullptr;
  // The first slot of the right kind takes the object and ends the search. A bitmap is accepted
  // only by a context without a window; otherwise the call fails with ERROR_INVALID_PARAMETER.
  const bool taken = Select(found, slots.pen, previous) || Select(found, slots.brush, previous) ||
                     Select(found, slots.font, previous) || (!dc->window && Select(found, slots.bitmap, previous));
  return taken ? previous : Fail<HGDIOBJ>(ERROR_INVALID_PARAMETER);
}
