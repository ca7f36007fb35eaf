// What an HDC stands for.
#pragma once

#include <memory>
#include <mutex>

#include "host/drawing/objects.h"
#include "host/drawing/polygon_filler.h"
#include "host/handle_table.h"
#include "host/windows/frame_buffer.h"

namespace pelorus::host {

struct DeviceContext final : KernelObject {
  // Not yet locked; it has no mutex unless the context draws into a window.
  std::unique_lock<std::mutex> WindowLock() const;
  // The window's pixels, whose lock must be held, or else the bitmap's.
  Raster Pixels() const;

  std::shared_ptr<FrameBuffer> window;
  Selections selected;
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF background_color = RGB(255, 255, 255);
  int32_t background_mode = OPAQUE;
  PolygonFiller filler;
};

// A context's pixels, held for the length of one drawing call. False, with the reason left for GetLastError, if the
// handle is bad or the pixels cannot be drawn on.
class Target {
 public:
  explicit Target(HDC context);

  explicit operator bool() const { return dc_ != nullptr; }
  DeviceContext* operator->() const { return dc_.get(); }
  Painter PainterIn(Color color) const { return {dc_->Pixels(), color}; }

 private:
  std::shared_ptr<DeviceContext> dc_;
  std::unique_lock<std::mutex> lock_;
};

}  // namespace pelorus::host
