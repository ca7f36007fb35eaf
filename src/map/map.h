// One calibrated raster map, and the zoom, rotation and background with which it is shown.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "draw/point.h"
#include "map/map_header.h"
#include "map/metadata_owner.h"
#include "map/view_painter.h"

namespace pelorus {

// A box in world coordinates.
struct WorldArea {
  WorldPoint least;
  WorldPoint greatest;
};

// The six numbers of a world file, in which the calibration of a plain picture file is published.
struct WorldFile {
  double x0, y0;  // Lines 5 and 6.
  double yx, xy;  // Lines 2 and 3.
  double xx, yy;  // Lines 1 and 4.
};

// transform.h explains image pixels, view pixels and world coordinates, and tile_grid.h rectangles of tiles.
//
// Locks. Any thread may call any method, the metadata's aside.
//  - Methods that take, give or change a position or the coordinate system take the object lock, so they must not be
//    called under a view lock alone. They are marked "object lock".
//  - Draw, ReadPicture, ImageToTileBitmap and ReleaseBitmaps wait for each other and for the library's file. They may
//    be called under the object lock or a view lock, and take neither.
//  - All others take at most a leaf lock, and may be called under any lock.
// Draw works from a snapshot, so nothing that another thread does meanwhile frees what it uses; the change shows in the
// next one. Code that converts many points takes snapshots too: GetTransform, GetTileGrid and GetCanvasPlacement, which
// leave the error alone.
class vxMap final : public vxObject, public MetadataOwner {
 public:
  // A map without a picture or a calibration.
  vxMap() = default;
  explicit vxMap(Ref<vxString> name) { SetName(std::move(name)); }

  // Reads the map's chunk at the file's position, and keeps the file for the picture that follows. Object lock.
  bool ReadHeader(Ref<LibraryFile> file);
  // Lets go of the file. The map keeps its calibration, and draws its background from the next change of view.
  void Close() override;
  bool IsClosed() const;

  // ---- Description ----

  MapHeader GetHeader() const;
  int32_t GetWidth();
  int32_t GetHeight();
  Ref<vxPoint> GetSize();
  int16_t GetTileWidth() const { return GetTileGrid().tile_width; }
  int16_t GetTileHeight() const { return GetTileGrid().tile_height; }

  // The metadata's "name" if there is one, else the header's. Never null; setting null is ignored.
  Ref<vxString> GetName();
  void SetName(Ref<vxString> name);
  // As a GUID is written, or empty if the ID is not 32 hexadecimal digits.
  Ref<vxString> GetIdText();

  // The index counts from 0.
  Ref<vxMetadataItem> GetMetadataItem(int32_t index);
  // In bytes; -1 if the key is missing.
  int32_t GetMetadataSize(const vxString* key);
  // False if the key is missing or has no data, or if the buffer is too small.
  bool CopyMetadataData(const vxString* key, std::span<uint8_t> buffer);

  // ---- The coordinate system ----

  DatumId GetDatumId();
  GridId GetGridId();
  Ref<vxString> GetZone();
  int16_t GetZoneNumber() const;
  bool HasCustomDatum() const;
  bool HasCustomGrid() const;
  // Object lock.
  void SetDatumId(DatumId id);
  void SetGridId(GridId id);
  void SetZone(Ref<vxString> zone);

  // A position that names the map's datum or grid, or null if it has none. Object lock; it leaves the error.
  Ref<vxPosition> GetDatumGridTemplate();
  // The same for the interface: it stays valid for as long as the map does.
  vxPosition* LendDatumGridTemplate();

  bool IsScaled();
  void SetScaled(bool scaled);

  // Calibrates from the pairs that are complete, the third only together with the second. The map takes the system of
  // the first position, and the others are converted into it in place. A failure changes nothing. Object lock.
  void SetScale(vxPosition* position1, const vxPoint* point1, vxPosition* position2, const vxPoint* point2,
                vxPosition* position3, const vxPoint* point3);
  // The same from pixels and world coordinates in the system of `system`, taken as they stand: longitudes may run on
  // past 180 degrees, as in data about the Pacific. Positions that lie a turn of the earth nearer to such a calibration
  // are then drawn there.
  void SetScaleInWorld(std::span<const CalibrationPair> pairs, vxPosition& system);
  // The same for a polar map, from all four pairs: see FitPolar.
  void SetScalePolar(vxPosition* position1, const vxPoint* point1, vxPosition* position2, const vxPoint* point2,
                     vxPosition* position3, const vxPoint* point3, vxPosition* position4, const vxPoint* point4);
  std::optional<WorldFile> ReadWorldFile(const vxString* file_name);

  // ---- The view ----

  // A zoom of 0 is ignored. The rotation is in radians.
  double GetZoom() const { return GetTransform().Zoom(); }
  void SetZoom(double zoom);
  double GetRotation() const { return GetTransform().Rotation(); }
  void SetRotation(double radians);

  // The same as a viewer last asked for them, unrounded and in degrees. The map only keeps them.
  double GetViewerZoom() const { return viewer_zoom_; }
  void SetViewerZoom(double zoom) { viewer_zoom_ = zoom; }
  double GetViewerRotation() const { return viewer_rotation_; }
  void SetViewerRotation(double degrees) { viewer_rotation_ = degrees; }

  // Set by every change of calibration, zoom or rotation. Clear it before projecting again, not after.
  bool IsTransformChanged() const { return transform_changed_; }
  void SetTransformChanged(bool changed) { transform_changed_ = changed; }

  // Shared, not copied. Setting null is ignored.
  Ref<vxBrush> GetBackground() const;
  void SetBackground(Ref<vxBrush> brush);

  // ---- Conversions ----

  MapTransform GetTransform() const;
  // For another zoom and rotation than the map's own, which stay as they are.
  MapTransform GetTransform(double zoom, double rotation_radians) const;

  // The position is converted in place into the map's system; without one, it lies at (0, 0). Not a number comes back
  // as far off. Object lock; it leaves the error.
  PixelPoint Project(vxPosition& position, const MapTransform& transform);
  // The longitude, in radians, a whole turn of the earth further where that is nearer to a calibration past 180
  // degrees; everything that places a position on the map goes through it.
  WorldPoint NearerTurn(WorldPoint world) const;
  // A new position, which holds the error if there is no such place. Object lock; it leaves the map's error.
  Ref<vxPosition> Unproject(PixelPoint view, const MapTransform& transform);

  // The same with the map's own transform. Null for null, and with the map's error for no such place. Object lock.
  Ref<vxPoint> Position2Point(vxPosition* position);
  Ref<vxPosition> Point2Position(const vxPoint* point);

  PixelPoint CoordToPixel(WorldPoint world) const { return GetTransform().CoordToPixel(world); }
  POINT CoordToIntPixel(WorldPoint world);
  WorldPoint PixelToCoord(PixelPoint view) const { return GetTransform().PixelToCoord(view); }
  WorldPoint IntPixelToCoord(int32_t x, int32_t y);
  PixelPoint ScreenToImagePixel(int32_t x, int32_t y) const;
  POINT ScreenToIntImagePixel(int32_t x, int32_t y) const { return WholePixel(ScreenToImagePixel(x, y)); }
  // In view pixels, along the axis on which it is greater.
  double GetPixelDistance(WorldPoint a, WorldPoint b) const;
  // Of view pixels (0, 0) and (width, height).
  std::array<WorldPoint, 2> GetCornerCoords() const;

  // ---- Tiles. A view is given as a rectangle of tiles of view pixels. ----

  TileGrid GetTileGrid() const;
  vxScreenRect PixelRectToTileRect(const vxScreenRect& pixels) const {
    return GetTileGrid().PixelRectToTileRect(pixels);
  }
  vxScreenRect TileRectToPixelRect(const vxScreenRect& tiles) const { return GetTileGrid().TileRectToPixelRect(tiles); }
  bool IsSameTile(PixelPoint a, PixelPoint b) const;
  // The tiles of image pixels, and the part of the world, between the view's corners.
  vxScreenRect GetVisibleTiles(const vxScreenRect& view) const;
  WorldArea GetVisibleArea(const vxScreenRect& view) const;

  // Where a view pixel lies on the bitmap of the last Draw. Only Draw and ReleaseBitmaps change the answer.
  CanvasPlacement GetCanvasPlacement() const;
  POINT ImageToCanvasXY(int32_t x, int32_t y) const { return GetCanvasPlacement().ToCanvas(x, y); }
  Ref<vxPoint> ImageToCanvasPoint(int32_t x, int32_t y) const;
  // Where an image pixel lies on the bitmap of the tiles that are held; (0, 0) if there are none.
  PixelPoint ImageToTileBitmap(PixelPoint image) const;

  // ---- Drawing ----

  // The view's bitmap, which nobody may change; the same object again while nothing has changed. Null on failure.
  // Since any thread's next call clears the map's error, the outcome is also copied into `outcome`.
  Ref<vxBitmap> Draw(const vxScreenRect& view, int32_t bits_per_pixel, vxError* outcome = nullptr);
  // A new bitmap of the given tiles of the picture, at its own depth; null on failure, and for a closed map.
  Ref<vxBitmap> ReadPicture(const vxScreenRect& tiles);

  // Whether the zoom, the rotation or the background has changed since Invalidate(false).
  bool NeedsRedraw();
  // True also makes the next Draw read its tiles afresh.
  void Invalidate(bool invalid);
  void ReleaseBitmaps();

 private:
  struct Reference {
    vxPosition* position;
    const vxPoint* point;
  };

  // Clears the error, takes the object lock and lock_, and drops the template.
  [[nodiscard]] std::array<Guard, 2> BeginSystemChange();
  // Without a view.
  Scene CurrentScene() const;

  // The callers of these hold the object lock.
  bool Measure(std::span<const Reference> references, std::span<CalibrationPair> pairs);
  // Fits the first `count` pairs.
  void Calibrate(std::span<const CalibrationPair> pairs, size_t count, vxPosition& system);
  void Recalibrate(MapHeader header, vxPosition& system, std::optional<double> turn_centre = std::nullopt);
  // The caller holds lock_.
  void UpdateTransform(double zoom, double rotation_radians);

  // Guarded by the object lock.
  Ref<vxPosition> template_;  // Made on request.
  std::vector<Ref<vxPosition>> lent_templates_;

  mutable vxCriticalSection paint_lock_;  // For the painter and the picture; taken before lock_.
  ViewPainter painter_;

  mutable vxCriticalSection lock_;  // For the rest, down to the atomics.
  MapHeader header_;
  std::optional<double> turn_centre_;  // The middle longitude of a calibration that reaches past 180 degrees.
  MapTransform transform_;
  Ref<vxString> name_;  // Made on request.
  Ref<vxString> zone_;  // Likewise.
  Ref<TiledPicture> picture_;
  Ref<vxBrush> background_ = MakeRef<vxBrush>(255, 255, 255);
  uint32_t seen_background_changes_ = 0;
  uint32_t edition_ = 0;
  CanvasPlacement placement_;
  bool redraw_ = true;

  std::atomic<bool> scaled_{false}, transform_changed_{false};
  std::atomic<double> viewer_zoom_{1}, viewer_rotation_{0};
};

}  // namespace pelorus
