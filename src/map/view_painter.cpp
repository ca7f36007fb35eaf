#include "map/view_painter.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "draw/bitmap.h"

namespace pelorus {
namespace {

// A view that is zoomed far out covers more of the picture than is worth holding, and is made from a part at a time.
// At four bytes a pixel, the tiles held stay under 24 MB.
constexpr double kMostPixelsHeld = 6 << 20;
constexpr double kMostPixelsInPart = 4 << 20;

double PixelCount(const TileGrid& grid, const vxScreenRect& tiles) {
  return 1.0 * tiles.GetWidth() * grid.tile_width * tiles.GetHeight() * grid.tile_height;
}

// Where resampling puts a point of the view's bitmap on the picture. Every square is moved so that it is centred on
// what its pixel covers, and the picture lies where the conversions put it.
PixelPoint ImagePixelAt(const Scene& scene, double x, double y) {
  const TileOrigin origin = scene.grid.OriginOf(scene.view);
  const PixelPoint image =
      scene.transform.ScreenToImagePixel({static_cast<double>(origin.x) + x, static_cast<double>(origin.y) + y});
  const auto [right, down] = vxBitmap::CentringShift(scene.transform.Zoom(), scene.transform.Rotation());
  return {image.x + right, image.y + down};
}

// The picture's tiles that resampling touches for a part of the view's bitmap. Each pixel averages the square that
// lies above and to the right of its own bottom left corner, and shows the background if that square so much as reaches
// the edge of the tiles. So the corners alone would leave seams within the picture.
vxScreenRect SampledTiles(const Scene& scene, const vxScreenRect& part) {
  const double left = part.GetLeft(), right = part.GetRight(), top = part.GetTop() + 1.0,
               bottom = part.GetBottom() + 1.0;
  const std::array corners{ImagePixelAt(scene, left, top), ImagePixelAt(scene, right, top),
                           ImagePixelAt(scene, left, bottom), ImagePixelAt(scene, right, bottom)};
  const auto [leftmost, rightmost] = std::ranges::minmax(corners, {}, &PixelPoint::x);
  const auto [highest, lowest] = std::ranges::minmax(corners, {}, &PixelPoint::y);
  const double square = 1 / scene.transform.Zoom();
  constexpr double kRounding = 1.0 / 32;  // Of the resampler's single precision, in image pixels.
  vxScreenRect tiles =
      scene.grid.TilesUnder(WholePixel(leftmost.x), WholePixel(highest.y - square - kRounding),
                            WholePixel(rightmost.x + square + kRounding), WholePixel(std::ceil(lowest.y) - 1));
  tiles.ClipTo(scene.grid.AllTiles());
  return tiles;
}

void CopyInto(vxBitmap& target, const vxScreenRect& place, const vxBitmap& source) {
  const int32_t pixel_size = target.GetBitsPerPixel() / 8;
  const int32_t lowest_row = target.GetHeight() - 1 - place.GetBottom();
  for (int32_t row = 0; row < place.GetHeight(); ++row) {
    std::copy_n(source.GetBits().begin() + row * source.GetStride(), place.GetWidth() * pixel_size,
                target.GetBits().begin() + (lowest_row + row) * target.GetStride() + place.GetLeft() * pixel_size);
  }
}

}  // namespace

Ref<vxBitmap> ViewPainter::Paint(const Scene& scene) {
  ClearError();
  if (scene.edition != painted_.edition || scene.background != painted_.background) ReleaseBitmaps();
  if (composed_ && scene.view == painted_.view && scene.bits_per_pixel == painted_.bits_per_pixel &&
      scene.transform.Zoom() == painted_.transform.Zoom() &&
      scene.transform.Rotation() == painted_.transform.Rotation()) {
    return composed_;
  }

  composed_ = nullptr;
  painted_ = scene;
  painted_.picture = nullptr;
  try {
    brush_ = MakeRef<vxBrush>(GetRValue(scene.background), GetGValue(scene.background), GetBValue(scene.background));
    composed_ = Compose(scene);
  } catch (const std::bad_alloc&) {
    Fail(errors::kOutOfMemory);
  }
  if (!composed_) ReleaseBitmaps();
  return composed_;
}

PixelPoint ViewPainter::ImageToTileBitmap(PixelPoint image) const {
  if (!held_.bitmap) return {};
  const TileOrigin origin = painted_.grid.OriginOf(held_.tiles);
  return {image.x - static_cast<double>(origin.x), image.y - static_cast<double>(origin.y)};
}

Ref<vxBitmap> ViewPainter::Compose(const Scene& scene) {
  const vxScreenRect pixels = scene.grid.TileRectToPixelRect(scene.view);
  const vxScreenRect whole{0, 0, pixels.GetWidth(), pixels.GetHeight()};
  if (!scene.picture || whole.IsEmpty()) {
    held_ = {};
    return MakeBackground(whole, scene.bits_per_pixel);
  }
  if (!scene.transform.IsTransformed()) return Hold(scene, scene.view) ? held_.bitmap : nullptr;

  if (!scene.picture->CheckTileSize() && m_copy_err(scene.picture.get())) return nullptr;
  const vxScreenRect tiles = SampledTiles(scene, whole);
  if (!tiles.IsEmpty() && PixelCount(scene.grid, tiles) <= kMostPixelsHeld) return Resample(scene, whole, tiles);
  Ref<vxBitmap> bitmap = MakeBackground(whole, scene.bits_per_pixel == 16 ? 16 : 24);
  return bitmap && ResampleInParts(scene, whole, *bitmap) ? bitmap : nullptr;
}

Ref<vxBitmap> ViewPainter::MakeBackground(const vxScreenRect& area, int32_t bits_per_pixel) {
  auto bitmap = MakeRef<vxBitmap>();
  bitmap->SetBrush(brush_);
  bitmap->Create(area.GetWidth(), area.GetHeight(), bits_per_pixel);
  if (m_copy_err(bitmap.get())) return nullptr;
  bitmap->Fill();
  return bitmap;
}

bool ViewPainter::Hold(const Scene& scene, const vxScreenRect& tiles) {
  if (held_.bitmap && held_.tiles == tiles) return true;
  if (!held_.tiles.Intersects(tiles)) held_ = {};
  held_ = {tiles, scene.picture->Read(tiles, brush_, std::move(held_))};
  return !m_copy_err(scene.picture.get());
}

Ref<vxBitmap> ViewPainter::Resample(const Scene& scene, const vxScreenRect& part, const vxScreenRect& tiles) {
  // Exactly these: more tiles, left from an earlier view, may have filler where this one shows the background.
  if (!Hold(scene, tiles)) return nullptr;
  const PixelPoint corner = ImageToTileBitmap(ImagePixelAt(scene, part.GetLeft(), part.GetTop()));
  Ref<vxBitmap> bitmap = held_.bitmap->RotateZoom(
      static_cast<float>(corner.x), static_cast<float>(corner.y), part.GetWidth(), part.GetHeight(),
      static_cast<float>(scene.transform.Zoom()), static_cast<float>(scene.transform.Rotation()), scene.bits_per_pixel);
  if (!bitmap) m_copy_err(held_.bitmap.get());
  return bitmap;
}

bool ViewPainter::ResampleInParts(const Scene& scene, const vxScreenRect& part, vxBitmap& target) {
  const vxScreenRect tiles = SampledTiles(scene, part);
  if (tiles.IsEmpty()) return true;
  // A pixel may lie on the corner of four tiles, however large those are.
  if (PixelCount(scene.grid, tiles) <= kMostPixelsInPart || (tiles.GetWidth() <= 2 && tiles.GetHeight() <= 2)) {
    const Ref<vxBitmap> bitmap = Resample(scene, part, tiles);
    if (bitmap) CopyInto(target, part, *bitmap);
    return !Failed();
  }
  // A single pixel that stands for so much of the picture keeps the background.
  if (part.GetWidth() == 1 && part.GetHeight() == 1) return true;

  vxScreenRect first = part, second = part;
  if (part.GetWidth() > part.GetHeight()) {
    first.SetWidth(part.GetWidth() / 2);
    second.SetLeft(part.GetLeft() + first.GetWidth());
    second.SetWidth(part.GetWidth() - first.GetWidth());
  } else {
    first.SetHeight(part.GetHeight() / 2);
    second.SetTop(part.GetTop() + first.GetHeight());
    second.SetHeight(part.GetHeight() - first.GetHeight());
  }
  return ResampleInParts(scene, first, target) && ResampleInParts(scene, second, target);
}

}  // namespace pelorus
