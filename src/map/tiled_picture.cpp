#include "map/tiled_picture.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace pelorus {
namespace {

// Tiles up to this many pixels each way are taken on trust.
constexpr int16_t kUsualTileLimit = 1024;
// One damaged tile must not condemn the size of all.
constexpr size_t kTilesToTry = 4;
constexpr int32_t kTrueColorDepth = 24;
constexpr size_t kTrueColorBytes = 3;

bool Contains(const vxScreenRect& tiles, int32_t column, int32_t row) { return tiles.Intersects({column, row, 1, 1}); }

}  // namespace

// A bitmap that is put together tile by tile. Columns and rows are those of the picture's grid.
class TiledPicture::Mosaic {
 public:
  Mosaic(const TileBitmap& target, size_t row_size, int32_t tile_height)
      : target_{target}, row_size_{row_size}, tile_height_{static_cast<size_t>(tile_height)}, blank_(row_size, 0xFF) {
    if (!IsTrueColor()) return;
    const vxBrush& brush = *target.bitmap->GetBrush();
    const std::array<int32_t, kTrueColorBytes> pixel{brush.GetBlue(), brush.GetGreen(), brush.GetRed()};
    for (size_t i = 0; i < row_size; ++i) blank_[i] = static_cast<uint8_t>(pixel[i % kTrueColorBytes]);
  }

  bool IsTrueColor() const { return target_.bitmap->GetBitsPerPixel() == kTrueColorDepth; }

  // The target's rows hold the tiles of `from` as that lay. Those that it shares with the target go to their places,
  // a line of the shared columns at a time, and in the order that reads each line before it is written over.
  void MoveWithin(const vxScreenRect& from) {
    vxScreenRect shared = from;
    shared.ClipTo(target_.tiles);
    if (shared.IsEmpty()) return;
    const TileBitmap source{from, target_.bitmap};
    const auto columns = static_cast<size_t>(shared.GetWidth());
    const size_t lines = static_cast<size_t>(shared.GetHeight()) * tile_height_;
    const auto line_of = [&](const TileBitmap& in, size_t line) {
      const int32_t row = shared.GetTop() + static_cast<int32_t>(line / tile_height_);
      return Line(in, shared.GetLeft(), row, line % tile_height_, columns);
    };
    const bool upward = line_of(target_, 0).data() > line_of(source, 0).data();
    for (size_t i = 0; i < lines; ++i) {
      const size_t line = upward ? lines - 1 - i : i;
      const std::span<uint8_t> to = line_of(target_, line);
      std::memmove(to.data(), line_of(source, line).data(), to.size());
    }
  }

  void CopyFrom(const TileBitmap& source, int32_t column, int32_t row) {
    for (size_t line = 0; line < tile_height_; ++line) {
      std::copy_n(Line(source, column, row, line).begin(), row_size_, Line(target_, column, row, line).begin());
    }
  }

  // Takes the unpadded lines of a tile. Blank are: what is missing at their end, the lines below `first_line`, and the
  // bytes of each from `used_size` on.
  void Place(int32_t column, int32_t row, std::span<const uint8_t> pixels, size_t first_line, size_t used_size) {
    for (size_t line = 0; line < tile_height_; ++line) {
      const auto source = pixels.subspan(std::min(line * row_size_, pixels.size()));
      const size_t size = line < first_line ? 0 : std::min(used_size, source.size());
      const auto rest = std::copy_n(source.begin(), size, Line(target_, column, row, line).begin());
      std::copy_n(blank_.data() + size, row_size_ - size, rest);
    }
  }

  void PaintBlank(int32_t column, int32_t row) { Place(column, row, {}, 0, 0); }

 private:
  std::span<uint8_t> Line(const TileBitmap& in, int32_t column, int32_t row, size_t line, size_t tiles = 1) const {
    const size_t stored_row = static_cast<size_t>(row - in.tiles.GetTop()) * tile_height_ + line;
    const size_t start = static_cast<size_t>(column - in.tiles.GetLeft()) * row_size_;
    return in.bitmap->GetBits().subspan(stored_row * static_cast<size_t>(in.bitmap->GetStride()) + start,
                                        tiles * row_size_);
  }

  const TileBitmap& target_;
  const size_t row_size_;
  const size_t tile_height_;
  std::vector<uint8_t> blank_;  // One line of a tile.
};

TiledPicture::TiledPicture(Ref<LibraryFile> file, int32_t position, const TileGrid& grid)
    : file_{std::move(file)},
      grid_{grid},
      stream_{file_->stream},
      next_chunk_{position},
      tile_size_checked_{std::max(grid.tile_width, grid.tile_height) <= kUsualTileLimit} {}

bool TiledPicture::CheckTileSize() {
  ClearError();
  if (tile_size_checked_) return true;
  const Guard guard{file_->lock};
  if (!ReadLayout()) return false;
  std::vector<uint8_t> line(TileRowSize());
  for (size_t index = 0; index < kTilesToTry && FindTiles(static_cast<int64_t>(index) + 1) && OpenTile(index);
       ++index) {
    int32_t lines = 0;
    while (2 * lines <= grid_.tile_height && stream_.Inflate(line) == line.size()) ++lines;
    tile_size_checked_ = 2 * lines > grid_.tile_height;
    if (tile_size_checked_) return true;
  }
  return Fail(errors::kUnknownFormat);
}

Ref<vxBitmap> TiledPicture::Read(const vxScreenRect& wanted, const Ref<vxBrush>& background, TileBitmap&& held) {
  if (!CheckTileSize()) return nullptr;
  const Guard guard{file_->lock};
  if (!ReadLayout()) return nullptr;
  if (wanted.GetRight() == kInt32Max || wanted.GetBottom() == kInt32Max) {
    // Columns and rows cannot be counted out there, and any other place beside the picture looks the same.
    return Read({-wanted.GetWidth(), -wanted.GetHeight(), wanted.GetWidth(), wanted.GetHeight()}, background);
  }
  vxScreenRect present = wanted;
  present.ClipTo(grid_.AllTiles());
  if (!present.IsEmpty() && !FindTiles((int64_t{present.GetBottom()} + 1) * grid_.Columns())) return nullptr;

  const vxScreenRect pixels = grid_.TileRectToPixelRect(wanted);
  BITMAPINFOHEADER info = header_->info;
  info.biWidth = pixels.GetWidth();
  info.biHeight = pixels.GetHeight();
  const TileBitmap result{wanted, MakeRef<vxBitmap>()};
  vxBitmap& bitmap = *result.bitmap;
  // Tiles that end within a byte are stored without it, and leave the end of each row uncovered.
  const bool filled = grid_.tile_width * info.biBitCount % 8 != 0;
  // Held tiles that nobody else can see are moved within their own rows rather than copied into new ones.
  const bool in_place = !filled && held.bitmap && !held.bitmap->IsShared() && held.bitmap->GetWidth() == info.biWidth &&
                        held.bitmap->GetHeight() == info.biHeight && held.bitmap->GetBitsPerPixel() == info.biBitCount;
  // Every tile paints all of its lines, unless a remainder of a byte needs the fill below.
  if (!(in_place ? bitmap.CreateInRowsOf(*held.bitmap, info) : bitmap.Create(info, vxBitmap::Pixels::kUnset))) {
    m_copy_err(&bitmap);
    return nullptr;
  }
  bitmap.SetPalette(colors_);
  bitmap.SetBrush(background);
  if (filled) bitmap.Fill();

  Mosaic mosaic{result, TileRowSize(), grid_.tile_height};
  if (in_place) mosaic.MoveWithin(held.tiles);
  std::vector<uint8_t> scratch(TileRowSize() * static_cast<size_t>(grid_.tile_height));
  for (int32_t up = 0; up < wanted.GetHeight(); ++up) {
    for (int32_t across = 0; across < wanted.GetWidth(); ++across) {
      const int32_t column = wanted.GetLeft() + across, row = wanted.GetTop() + up;
      if (!Contains(present, column, row)) {
        mosaic.PaintBlank(column, row);
      } else if (held.bitmap && Contains(held.tiles, column, row)) {
        if (!in_place) mosaic.CopyFrom(held, column, row);
      } else if (!InflateTile(column, row, mosaic, scratch)) {
        return nullptr;
      }
    }
  }
  return result.bitmap;
}

bool TiledPicture::ReadLayout() {
  if (header_) return true;
  vxFile& file = file_->stream;
  PictureHeader header;
  file.Seek(next_chunk_);
  if (!ReadPictureHeader(file, chunk_, header) || !ReadColorTable(file, chunk_, header.info.biClrUsed, colors_)) {
    return !m_copy_err(&chunk_);
  }
  header.info.biClrUsed = static_cast<uint32_t>(colors_.size());
  header_ = header;
  next_chunk_ = file.Tell();
  return true;
}

bool TiledPicture::FindTiles(int64_t count) {
  while (static_cast<int64_t>(tiles_.size()) < count) {
    ChunkHeader tile;
    file_->stream.Seek(next_chunk_);
    if (!chunk_.Expect(file_->stream, ChunkTag::kPictureData, tile)) return !m_copy_err(&chunk_);
    tiles_.push_back(tile);
    next_chunk_ = static_cast<int32_t>(tile.End());
  }
  return true;
}

bool TiledPicture::OpenTile(size_t index) {
  file_->stream.Seek(tiles_[index].body);
  // A tile shows what it delivers, damaged or not, so its checksum would tell nothing.
  return stream_.Init(tiles_[index].size, vxInflateStream::Checksum::kSkip) || !m_copy_err(&stream_);
}

bool TiledPicture::InflateTile(int32_t column, int32_t row, Mosaic& mosaic, std::span<uint8_t> pixels) {
  if (!OpenTile(static_cast<size_t>(int64_t{row} * grid_.Columns() + column))) return false;
  // Damaged data is no error: that would blank the whole view for the sake of one tile.
  size_t delivered = stream_.Inflate(pixels);
  delivered -= delivered % std::max<size_t>(header_->info.biBitCount / 8, 1);

  // The last column and the bottom row reach beyond the picture. At other depths their padding shows.
  int64_t first_line = 0;
  size_t used_size = TileRowSize();
  if (mosaic.IsTrueColor()) {
    const int64_t pixels_left = grid_.width - int64_t{column} * grid_.tile_width;
    used_size = static_cast<size_t>(std::min<int64_t>(pixels_left, grid_.tile_width)) * kTrueColorBytes;
    if (row == 0) first_line = int64_t{grid_.Rows()} * grid_.tile_height - grid_.height;
  }
  mosaic.Place(column, row, pixels.first(delivered), static_cast<size_t>(first_line), used_size);
  return true;
}

size_t TiledPicture::TileRowSize() const {
  return static_cast<size_t>(grid_.tile_width) * header_->info.biBitCount / 8;
}

}  // namespace pelorus
