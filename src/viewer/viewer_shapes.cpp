// Putting shapes and shapefiles on a viewer's layers, and fitting a blank map to a shapefile.
#include <algorithm>
#include <new>

#include "map/world.h"
#include "viewer/viewer.h"

namespace pelorus {
namespace {

constexpr Error kNullShape{ErrorCode::kInvalidArgument, "The shape object has invalid value."};
constexpr Error kNullFile{ErrorCode::kInvalidArgument, "The shapefile object has invalid value."};
constexpr Error kFileNotOpen{ErrorCode::kInvalidArgument,
                             "A ShapeFile must be opened before you can create a MapShapeFile."};
constexpr Error kFileWithoutSystem{ErrorCode::kInvalidArgument,
                                   "DatumGridTemplate must be set before attempting to create a MapShapeFile."};
constexpr Error kNoLayer{ErrorCode::kNoLayer, "No layer has been set."};
constexpr Error kNoMemoryForFile{ErrorCode::kOutOfMemory, "Out of memory."};

// In world coordinates. Files often overshoot the poles by a rounding error, and a position would refuse that. Files
// about the Pacific run past the 180th meridian, and a position takes such a longitude a turn back, which the map
// undoes.
WorldPoint ToWorldPoint(ShapePoint point, bool geographic) {
  if (!geographic) return {point.x, point.y};
  return {DegreesToRadians(point.x), std::clamp(DegreesToRadians(point.y), -kHalfPi, kHalfPi)};
}

// The largest rectangle of the box's proportions in the middle of the view; a point if either has no area.
RECT FitInto(int32_t width, int32_t height, const ShapeRect& box) {
  if (!(box.x.Length() > 0 && box.y.Length() > 0) || width <= 0 || height <= 0) return {0, 0, 0, 0};
  const double ratio = box.x.Length() / box.y.Length();
  if (ratio >= 1.0 * width / height) {
    const int32_t half = TruncateToInt32(width / ratio) / 2;
    return {0, height / 2 - half, width, height / 2 + half};
  }
  const int32_t half = TruncateToInt32(height * ratio) / 2;
  return {width / 2 - half, 0, width / 2 + half, height};
}

}  // namespace

Ref<vxMapShape> vxViewer::NewMapShape(Ref<vxShape> shape) {
  if (!CurrentLayers()) return nullptr;
  if (!shape) return Fail(kNullShape);
  return Add(MakeRef<vxMapShape>(std::move(shape)));
}

Ref<vxMapShapeFile> vxViewer::NewMapShapeFile(Ref<vxShapeFile> file, Ref<vxString> layer_name) {
  ClearError();
  if (!file) return Fail(kNullFile);
  if (!file->IsOpen()) return Fail(kFileNotOpen);
  if (!file->DatumGridTemplate()) return Fail(kFileWithoutSystem);
  if (!GetMap()) ActiveMapData(MakeRef<vxString>("blank"));

  const Guard guard{ObjectLock()};
  const Ref<vxMap> map = GetMap();
  if (!map || !layers_) return Fail(kNoLayer);
  if (!map->IsScaled()) CalibrateBlankMap(*file);

  Ref<vxLayer> layer;
  if (layer_name && layer_name->GetText()) {
    layer = layers_->GetByName(layer_name->View());
    if (!layer) layer = layers_->SetActiveLayer(std::move(layer_name));
  }
  try {
    auto object = MakeRef<vxMapShapeFile>(std::move(file));
    Place(object, layer.get());
    if (map->IsScaled()) object->Reproject();
    return object;
  } catch (const std::bad_alloc&) {
    return Fail(kNoMemoryForFile);
  }
}

void vxViewer::CalibrateBlankMap(vxShapeFile& file) {
  ClearError();
  const Guard guard{ObjectLock()};
  const Ref<vxPosition> system = file.DatumGridTemplate();
  const Ref<vxMap> map = GetMap();
  if (!system || !map) return;
  const bool geographic = system->GetGrid() == GridId::kNone;
  const auto position_at = [&](double x, double y) { return FromWorld(ToWorldPoint({x, y}, geographic), *system); };

  const ShapeRect box = file.BoundingBox().Rect();
  const RECT pixels = FitInto(GetWidth(), GetHeight(), box);
  // The file's own coordinates, which positions could not hold beyond 180 degrees of longitude.
  const auto pair = [&](int32_t x, int32_t y, double world_x, double world_y) {
    const WorldPoint world =
        geographic ? WorldPoint{DegreesToRadians(world_x), DegreesToRadians(world_y)} : WorldPoint{world_x, world_y};
    return CalibrationPair{{1.0 * x, 1.0 * y}, world};
  };
  const std::array<CalibrationPair, 3> pairs{pair(pixels.left, pixels.top, box.x.min, box.y.max),
                                             pair(pixels.right, pixels.top, box.x.max, box.y.max),
                                             pair(pixels.right, pixels.bottom, box.x.max, box.y.min)};
  map->SetScaleInWorld(pairs, *system);
  if (m_copy_err(map.get())) return;

  requested_.centre = position_at(box.x.min + box.x.Length() / 2, box.y.min + box.y.Length() / 2);
  ApplyPosition(requested_.centre);
}

}  // namespace pelorus
