// Shapes and shapefiles in a viewer, through the exported functions.
#pragma once

#include <filesystem>

#include "support/shapes.h"
#include "support/viewer.h"

namespace pelorus::test {

inline Owned<PelorusMapShape> AddShape(PelorusViewer* viewer, PelorusShape* shape) {
  return {Viewer_NewMapShape(viewer, shape), MapShape_Delete};
}

inline Owned<PelorusMapShapeFile> AddShapeFile(PelorusViewer* viewer, PelorusShapeFile* file,
                                               const char16_t* layer = nullptr) {
  return {Viewer_NewMapShapeFile(viewer, file, layer), MapShapeFile_Delete};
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
