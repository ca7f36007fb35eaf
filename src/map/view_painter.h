// Makes the bitmap of a view from a map's tiles, and keeps what the next view can use again.
#pragma once

#include <cstdint>

#include "map/tiled_picture.h"
#include "map/transform.h"

namespace pelorus {

// All that a view's bitmap depends on, as it stood at one moment.
struct Scene {
  vxScreenRect view;  // In tiles of view pixels.
  int32_t bits_per_pixel = 0;
  TileGrid grid;
  MapTransform transform;
  Ref<TiledPicture> picture;  // Null for a map without one.
  COLORREF background = 0;
  uint32_t edition = 0;  // Nothing is kept from one to the next.
};

// For one thread at a time.
class ViewPainter final : public vxError {
 public:
  // The bitmap is never changed afterwards, and comes back for as long as the scene stays the same. Null on failure.
  Ref<vxBitmap> Paint(const Scene& scene);

  // Where an image pixel lies on the bitmap of the tiles that are held; (0, 0) if there are none.
  PixelPoint ImageToTileBitmap(PixelPoint image) const;

  void ReleaseBitmaps() {
    composed_ = nullptr;
    held_ = {};
  }

 private:
  Ref<vxBitmap> Compose(const Scene& scene);
  Ref<vxBitmap> MakeBackground(const vxScreenRect& area, int32_t bits_per_pixel);
  bool Hold(const Scene& scene, const vxScreenRect& tiles);
  // `part` is in pixels of the view's bitmap.
  Ref<vxBitmap> Resample(const Scene& scene, const vxScreenRect& part, const vxScreenRect& tiles);
  bool ResampleInParts(const Scene& scene, const vxScreenRect& part, vxBitmap& target);

  Scene painted_;  // Without its picture, so that closing the map closes the file.
  Ref<vxBrush> brush_;
  Ref<vxBitmap> composed_;
  TileBitmap held_;
};

}  // namespace pelorus
