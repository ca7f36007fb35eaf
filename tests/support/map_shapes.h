// Shapes and shapefiles in a viewer, through the exported functions.
#pragma once

#include <array>
#include <cstdint>

#include "support/shapes.h"
#include "support/viewer.h"

namespace pelorus::test {

// An ordinary .prj gives no datum shift, so a file must be told its datum to go on a map in another system.
inline Owned<PelorusShapeFile> OpenOnWgs84(const std::filesystem::path& path) {
  auto file = OpenShapeFile(path);
  ShapeFile_SetDatumGridTemplate(file, NewPosition());
  return file;
}

inline Owned<PelorusMapShape> AddShape(PelorusViewer* viewer, PelorusShape* shape) {
  return {Viewer_NewMapShape(viewer, shape), MapShape_Delete};
}

inline Owned<PelorusMapShapeFile> AddShapeFile(PelorusViewer* viewer, PelorusShapeFile* file,
                                               const char16_t* layer = nullptr) {
  return {Viewer_NewMapShapeFile(viewer, file, layer), MapShapeFile_Delete};
}

// A marker of one colour, without a map.
inline Owned<PelorusEllipse> Dot(uint32_t color, int32_t size) {
  Owned dot{Ellipse_New(), Ellipse_Delete};
  Ellipse_SetWidth(dot, size);
  Ellipse_SetHeight(dot, size);
  Ellipse_SetPen(dot, PenOf(color));
  Ellipse_SetBrush(dot, OpaqueBrush(color));
  return dot;
}

// Through the middles of pixels of the plain map.
inline Vertex NodeAtPixel(int32_t x, int32_t y) { return {10 + (x + 0.5) / 100, 50 - (y + 0.5) / 100}; }

inline Vertices RingOverPixels(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const Vertex low = NodeAtPixel(left, bottom), high = NodeAtPixel(right, top);
  return RectangleRing(low.x, low.y, high.x, high.y);
}

// The leftmost, top, rightmost and bottom pixel of a colour.
using Edges = std::array<int32_t, 4>;

inline Edges EdgesOf(const Picture& picture, uint32_t color) {
  const RECT box = picture.BoxOf(color);
  return {box.left, box.top, box.right - 1, box.bottom - 1};
}

// A view of the world in longitude and latitude: its middle, and the degrees from its left edge to its right.
struct WorldView {
  const char* name;
  double longitude, latitude, span;
};
inline constexpr WorldView kWorldViews[] = {{"world", 0, 0, 360}, {"continent", 15, 52, 60}, {"country", 11, 56, 8}};

// For a viewer whose blank map was fitted to a file of the whole world.
inline void LookAt(PelorusViewer* viewer, const WorldView& view) {
  Viewer_SetPosition(viewer, PositionAt(view.latitude, view.longitude));
  Set(Viewer_SetZoom, viewer, 360 / view.span);
}

// The longitude and latitude of a corner of the window's pixels, as last updated, also beyond the ends of the world.
inline Vertex DegreesAt(const ViewerInWindow& viewer, double x, double y) {
  const auto [x0, y0] = viewer.InWindow(PositionAt(0, 0));
  const auto [x1, y1] = viewer.InWindow(PositionAt(1, 1));
  return {(x - x0) / (x1 - x0), (y - y0) / (y1 - y0)};
}

}  // namespace pelorus::test
