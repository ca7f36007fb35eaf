// How a map's picture, and the plane around it, is cut into tiles.
#pragma once

#include <cstdint>

#include "core/numeric.h"
#include "draw/screen_rect.h"
#include "pelorus/host/types.h"

namespace pelorus {

// The top left pixel of a rectangle of tiles.
struct TileOrigin {
  int64_t x = 0;
  int64_t y = 0;
};

// Where view pixels lie on the bitmap that a map drew last. A plain value, for use without a lock.
class CanvasPlacement {
 public:
  // Nothing has been drawn, and every pixel lands on (0, 0).
  CanvasPlacement() = default;
  explicit CanvasPlacement(TileOrigin origin) : origin_{origin}, drawn_{true} {}

  POINT ToCanvas(int32_t x, int32_t y) const {
    return drawn_ ? POINT{SaturateToInt32(x - origin_.x), SaturateToInt32(y - origin_.y)} : POINT{0, 0};
  }

 private:
  TileOrigin origin_;
  bool drawn_ = false;
};

// Tiles are aligned with the picture's top left corner, but their rows are counted upwards from its bottom: the "top"
// of a tile rectangle is its lowest row. Results saturate.
struct TileGrid {
  int32_t Columns() const { return static_cast<int32_t>((int64_t{width} + tile_width - 1) / tile_width); }
  int32_t Rows() const { return static_cast<int32_t>((int64_t{height} + tile_height - 1) / tile_height); }
  vxScreenRect AllTiles() const { return {0, 0, Columns(), Rows()}; }

  // The tiles under the pixels from (left, top) to (right, bottom), both included.
  vxScreenRect TilesUnder(int64_t left, int64_t top, int64_t right, int64_t bottom) const;
  vxScreenRect PixelRectToTileRect(const vxScreenRect& pixels) const;
  vxScreenRect TileRectToPixelRect(const vxScreenRect& tiles) const;
  TileOrigin OriginOf(const vxScreenRect& tiles) const;

  // Of the picture; never negative.
  int32_t width = 0;
  int32_t height = 0;
  // At least 1.
  int16_t tile_width = 256;
  int16_t tile_height = 256;
};

}  // namespace pelorus
