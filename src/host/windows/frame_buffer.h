// The pixels of a window.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "pelorus/host/types.h"

namespace pelorus::host {

// The size never changes, and the pixels never move: applications keep a pointer to them.
struct FrameBuffer {
  std::mutex mutex;  // Held while drawing.
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first.
};

// Null for a missing window, and for one without pixels.
std::shared_ptr<FrameBuffer> FindFrameBuffer(HWND window);

}  // namespace pelorus::host
