// A map's picture as it lies in the library: a header, a colour table, and one compressed chunk for each tile.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "chunks/inflate_stream.h"
#include "draw/picture_chunks.h"
#include "map/library_file.h"
#include "map/tile_grid.h"

namespace pelorus {

// A rectangle of tiles as one bitmap.
struct TileBitmap {
  vxScreenRect tiles;
  Ref<vxBitmap> bitmap;
};

// For one thread at a time; it takes the file's lock itself. What it learns of the file it keeps, so a tile costs the
// same wherever it lies.
class TiledPicture final : public vxObject {
 public:
  // `position` is where the picture's first chunk begins.
  TiledPicture(Ref<LibraryFile> file, int32_t position, const TileGrid& grid);

  // A view is made of whole tiles, so a damaged tile size would cost memory that nothing in the file accounts for.
  // This fails for unusually large tiles unless the file has the pixels to show for one.
  bool CheckTileSize();

  // A new bitmap of the wanted tiles, which may reach beyond the picture; null on failure. Those in `held`, an earlier
  // result with the same background, are copied rather than inflated. If nothing else holds that bitmap and it has the
  // same size, the new one takes over its rows and leaves it empty. Whatever the file does not deliver is painted with
  // the background at 24 bits, and with bytes of 255 at other depths.
  Ref<vxBitmap> Read(const vxScreenRect& wanted, const Ref<vxBrush>& background, TileBitmap&& held = {});

 private:
  class Mosaic;

  bool ReadLayout();
  // Walks on until the first `count` tiles are known.
  bool FindTiles(int64_t count);
  bool OpenTile(size_t index);
  bool InflateTile(int32_t column, int32_t row, Mosaic& mosaic, std::span<uint8_t> pixels);
  size_t TileRowSize() const;

  const Ref<LibraryFile> file_;
  const TileGrid grid_;
  vxChunk chunk_;
  vxInflateStream stream_;

  std::optional<PictureHeader> header_;
  std::vector<RGBQUAD> colors_;
  std::vector<ChunkHeader> tiles_;  // Those found so far: row by row from the bottom, each from the left.
  int32_t next_chunk_;              // The first that has not been looked at.
  bool tile_size_checked_;
};

}  // namespace pelorus
