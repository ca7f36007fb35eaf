// The view of a map: its zoom and rotation, the conversions, and drawing.
#include <algorithm>

#include "map/map.h"
#include "map/world.h"

namespace pelorus {
namespace {

// The least and the greatest coordinates that the four corner pixels convert to.
template <class Convert>
auto BoundsOfCorners(const vxScreenRect& pixels, Convert convert) {
  const double left = pixels.GetLeft(), right = pixels.GetRight(), top = pixels.GetTop(), bottom = pixels.GetBottom();
  auto least = convert({left, top});
  auto greatest = least;
  // Once the view is turned, any corner can be the leftmost or the topmost, so each axis takes its
  // extremes over all four.
  for (const auto corner : {convert({right, top}), convert({left, bottom}), convert({right, bottom})}) {
    least = {std::min(least.x, corner.x), std::min(least.y, corner.y)};
    greatest = {std::max(greatest.x, corner.x), std::max(greatest.y, corner.y)};
  }
  return std::pair{least, greatest};
}

// WholePixel turns not a number into the least int32, so the result here is -2147483648: far off
// the picture, yet a finite value.
double FarOffIfNan(double pixels) { return std::isnan(pixels) ? WholePixel(pixels) : pixels; }

}  // namespace

void vxMap::SetZoom(double zoom) {
  ClearError();
  // MapTransform divides by the zoom, so zero is ignored and the earlier zoom stays.
  if (zoom == 0) return;
  const Guard guard{lock_};
  UpdateTransform(zoom, transform_.Rotation());
  redraw_ = true;
}

void vxMap::SetRotation(double radians) {
  const Guard guard{lock_};
  UpdateTransform(transform_.Zoom(), radians);
  redraw_ = true;
}

// Call it with lock_ held. GetTransform takes that lock again, so it has to be re-entrant. The
// transform is built anew from the calibration, so settings do not add up: a zoom of 2 set twice
// is 2, not 4.
void vxMap::UpdateTransform(double zoom, double rotation_radians) {
  transform_ = GetTransform(zoom, rotation_radians);
  transform_changed_ = true;
}

Ref<vxBrush> vxMap::GetBackground() const {
  const Guard guard{lock_};
  return background_;
}

void vxMap::SetBackground(Ref<vxBrush> brush) {
  // A null brush is ignored, because CurrentScene, NeedsRedraw and Invalidate use background_
  // without a check.
  if (!brush) return;
  const Guard guard{lock_};
  background_ = std::move(brush);
}

MapTransform vxMap::GetTransform() const {
  const Guard guard{lock_};
  return transform_;
}

MapTransform vxMap::GetTransform(double zoom, double rotation_radians) const {
  const Guard guard{lock_};
  return {header_.calibration, zoom, rotation_radians};
}

PixelPoint vxMap::Project(vxPosition& position, const MapTransform& transform) {
  const Ref<vxPosition> system = GetDatumGridTemplate();
  if (!system) return {};
  // The shift by whole turns has to come before the conversion to pixels, since it works on world
  // X in radians.
  const PixelPoint pixel = transform.CoordToPixel(NearerTurn(ToWorld(position, *system)));
  return {FarOffIfNan(pixel.x), FarOffIfNan(pixel.y)};
}

WorldPoint vxMap::NearerTurn(WorldPoint world) const {
  const Guard guard{lock_};
  if (!turn_centre_) return world;
  // Adds the whole turns that bring X within half a turn of the centre. With the centre at 3.0 and
  // X at -3.0, 6.0 / 6.283 rounds to 1, and X becomes 3.283.
  return {world.x + 2 * kPi * std::round((*turn_centre_ - world.x) / (2 * kPi)), world.y};
}

Ref<vxPosition> vxMap::Unproject(PixelPoint view, const MapTransform& transform) {
  const Ref<vxPosition> system = GetDatumGridTemplate();
  // Without a system the result is a fresh position rather than null, so Point2Position can read
  // its error state unchecked.
  return system ? FromWorld(transform.PixelToCoord(view), *system) : MakeRef<vxPosition>();
}

Ref<vxPoint> vxMap::Position2Point(vxPosition* position) {
  ClearError();
  if (!position) return nullptr;
  const Guard guard{ObjectLock()};
  const PixelPoint pixel = Project(*position, GetTransform());
  return MakeRef<vxPoint>(pixel.x, pixel.y);
}

Ref<vxPosition> vxMap::Point2Position(const vxPoint* point) {
  ClearError();
  if (!point) return nullptr;
  const Guard guard{ObjectLock()};
  const Ref<vxPosition> position = Unproject({point->GetDoubleX(), point->GetDoubleY()}, GetTransform());
  // The error is copied before a failed position is dropped, so the map still tells why the result
  // is null.
  m_copy_err(position.get());
  return position->Failed() ? nullptr : position;
}

POINT vxMap::CoordToIntPixel(WorldPoint world) {
  ClearError();
  return WholePixel(CoordToPixel(world));
}

WorldPoint vxMap::IntPixelToCoord(int32_t x, int32_t y) {
  ClearError();
  // The factor 1.0 makes a double, since braces do not accept an int32_t variable for one.
  return PixelToCoord({1.0 * x, 1.0 * y});
}

PixelPoint vxMap::ScreenToImagePixel(int32_t x, int32_t y) const {
  return GetTransform().ScreenToImagePixel({1.0 * x, 1.0 * y});
}

// The distance is the larger of the two axis differences, not the straight line: 3 across and 4
// down give 4, not 5. Both points go through one copy of the transform, so a zoom set meanwhile
// cannot split them.
double vxMap::GetPixelDistance(WorldPoint a, WorldPoint b) const {
  const MapTransform transform = GetTransform();
  const PixelPoint from = transform.CoordToPixel(a), to = transform.CoordToPixel(b);
  return std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
}

std::array<WorldPoint, 2> vxMap::GetCornerCoords() const {
  const TileGrid grid = GetTileGrid();
  return {PixelToCoord({0, 0}), PixelToCoord({1.0 * grid.width, 1.0 * grid.height})};
}

TileGrid vxMap::GetTileGrid() const {
  const Guard guard{lock_};
  return header_.Tiles();
}

bool vxMap::IsSameTile(PixelPoint a, PixelPoint b) const {
  const TileGrid grid = GetTileGrid();
  // The quotients are tile indices: with tiles of 256, 255.9 gives 0 and 256 gives 1. Rows count
  // from the top here, which does no harm as they are only compared.
  return std::trunc(a.x / grid.tile_width) == std::trunc(b.x / grid.tile_width) &&
         std::trunc(a.y / grid.tile_height) == std::trunc(b.y / grid.tile_height);
}

vxScreenRect vxMap::GetVisibleTiles(const vxScreenRect& view) const {
  const MapTransform transform = GetTransform();
  // At zoom 1 without rotation, view tiles and picture tiles are the same. Otherwise the corners
  // are taken back to image pixels, and the tiles under their bounds are found.
  if (!transform.IsTransformed()) return view;
  const auto [least, greatest] = BoundsOfCorners(
      TileRectToPixelRect(view), [&](PixelPoint corner) { return WholePixel(transform.ScreenToImagePixel(corner)); });
  return GetTileGrid().TilesUnder(least.x, least.y, greatest.x, greatest.y);
}

WorldArea vxMap::GetVisibleArea(const vxScreenRect& view) const {
  const MapTransform transform = GetTransform();
  const auto [least, greatest] =
      BoundsOfCorners(TileRectToPixelRect(view), [&](PixelPoint corner) { return transform.PixelToCoord(corner); });
  // The bounds are taken per axis in world units, so the least Y comes first even where world Y
  // grows against the pixel rows.
  return {least, greatest};
}

CanvasPlacement vxMap::GetCanvasPlacement() const {
  const Guard guard{lock_};
  return placement_;
}

Ref<vxPoint> vxMap::ImageToCanvasPoint(int32_t x, int32_t y) const {
  const POINT point = ImageToCanvasXY(x, y);
  return MakeRef<vxPoint>(point.x, point.y);
}

PixelPoint vxMap::ImageToTileBitmap(PixelPoint image) const {
  // The painter is used under paint_lock_, so this waits while another thread draws.
  const Guard guard{paint_lock_};
  return painter_.ImageToTileBitmap(image);
}

// Copies what a painting needs under one hold of lock_, so that the grid, transform and picture
// belong together. The view and the depth stay blank for Draw to fill in.
Scene vxMap::CurrentScene() const {
  const Guard guard{lock_};
  return {{}, 0, header_.Tiles(), transform_, picture_, background_->GetColorRef(), edition_};
}

Ref<vxBitmap> vxMap::Draw(const vxScreenRect& view, int32_t bits_per_pixel, vxError* outcome) {
  // The order is paint_lock_ first and lock_ second, as in ReleaseBitmaps; the reverse could
  // deadlock. Draw does not hold lock_ while it paints, so a long painting does not keep other
  // threads from the map's state.
  const Guard paint_guard{paint_lock_};
  Scene scene = CurrentScene();
  scene.view = view;
  scene.bits_per_pixel = bits_per_pixel;
  Ref<vxBitmap> bitmap = painter_.Paint(scene);
  m_copy_err(&painter_);
  if (outcome) outcome->m_copy_err(&painter_);

  const Guard guard{lock_};
  // The origin comes from the grid that was painted, not from the header, which may have changed
  // meanwhile. A failed painting resets the placement, so that no pixel is mapped onto an older
  // bitmap.
  placement_ = bitmap ? CanvasPlacement{scene.grid.OriginOf(view)} : CanvasPlacement{};
  return bitmap;
}

Ref<vxBitmap> vxMap::ReadPicture(const vxScreenRect& tiles) {
  ClearError();
  // A TiledPicture serves one thread at a time, and the painter may be using the same one.
  const Guard guard{paint_lock_};
  const Ref<TiledPicture> picture = CurrentScene().picture;
  if (!picture) return nullptr;
  Ref<vxBitmap> bitmap = picture->Read(tiles, GetBackground());
  m_copy_err(picture.get());
  return bitmap;
}

// A changed brush sets redraw_, which then stays set until Invalidate(false).
bool vxMap::NeedsRedraw() {
  const Guard guard{lock_};
  // The painter notices a new colour by itself, so the tiles need not be dropped here.
  if (background_->GetChangeCount() != seen_background_changes_) redraw_ = true;
  return redraw_;
}

void vxMap::Invalidate(bool invalid) {
  const Guard guard{lock_};
  redraw_ = invalid;
  if (invalid) {
    // The edition goes into each Scene, so the next one differs from the last even when view and
    // transform are the same.
    ++edition_;
  } else {
    // Notes the brush as it is now, so that NeedsRedraw reports only later changes to it.
    seen_background_changes_ = background_->GetChangeCount();
  }
}

void vxMap::ReleaseBitmaps() {
  const Guard paint_guard{paint_lock_};
  painter_.ReleaseBitmaps();
  const Guard guard{lock_};
  // Reset before paint_lock_ is released, so that no new drawing's placement can be wiped.
  placement_ = {};
}

}  // namespace pelorus
