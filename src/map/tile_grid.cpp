/*
 * Converts between pixels, whose rows count down from the top, and tiles, whose rows count up from
 * the bottom, in 64 bits until the final saturation.
 */
#include "map/tile_grid.h"

namespace pelorus {
namespace {

vxScreenRect SaturatedRect(int64_t left, int64_t top, int64_t width, int64_t height) {
  return {SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(width), SaturateToInt32(height)};
}

}  // namespace

vxScreenRect TileGrid::TilesUnder(int64_t left, int64_t top, int64_t right, int64_t bottom) const {
  const int64_t first_column = FloorDivide(left, tile_width);
  const int64_t last_column = FloorDivide(right, tile_width);
  const int64_t upper = FloorDivide(top, tile_height);
  const int64_t lower = FloorDivide(bottom, tile_height);
  // The lowest row becomes the rectangle's top. With 3 rows of 256, pixel rows 0 to 255 give upper
  // = lower = 0, so the top is 3 - 0 - 1 = 2.
  return SaturatedRect(first_column, Rows() - lower - 1, last_column - first_column + 1, lower - upper + 1);
}

vxScreenRect TileGrid::PixelRectToTileRect(const vxScreenRect& pixels) const {
  const int64_t left = pixels.GetLeft(), top = pixels.GetTop();
  // TilesUnder includes its last pixel, hence the - 1: 256 pixels from 0 end at 255, still in
  // column 0.
  return TilesUnder(left, top, left + pixels.GetWidth() - 1, top + pixels.GetHeight() - 1);
}

vxScreenRect TileGrid::TileRectToPixelRect(const vxScreenRect& tiles) const {
  const TileOrigin origin = OriginOf(tiles);
  return SaturatedRect(origin.x, origin.y, int64_t{tiles.GetWidth()} * tile_width,
                       int64_t{tiles.GetHeight()} * tile_height);
}

TileOrigin TileGrid::OriginOf(const vxScreenRect& tiles) const {
  return {int64_t{tiles.GetLeft()} * tile_width, (int64_t{Rows()} - tiles.GetTop() - tiles.GetHeight()) * tile_height};
}

}  // namespace pelorus
