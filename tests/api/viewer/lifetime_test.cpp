// Viewers, map objects and shapefiles that are made, closed and freed in every order, on several threads at once.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <numbers>
#include <random>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/map_library_writer.h"
#include "support/map_shapes.h"
#include "support/scratch.h"

namespace pelorus::test {
namespace {

constexpr int32_t kWidth = 96, kHeight = 64;

// The ring of RingOverPixels, with 25 nodes to a side: records long enough for a file that fills several reads.
Vertices DenseRingOverPixels(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  constexpr int kSteps = 25;
  const auto at = [](double x, double y) { return Vertex{10 + (x + 0.5) / 100, 50 - (y + 0.5) / 100}; };
  const double width = right - left, height = bottom - top;
  Vertices ring;
  for (int step = 0; step < kSteps; ++step) ring.push_back(at(left + width * step / kSteps, top));
  for (int step = 0; step < kSteps; ++step) ring.push_back(at(right, top + height * step / kSteps));
  for (int step = 0; step < kSteps; ++step) ring.push_back(at(right - width * step / kSteps, bottom));
  for (int step = 0; step < kSteps; ++step) ring.push_back(at(left, bottom - height * step / kSteps));
  ring.push_back(ring.front());
  return ring;
}

// Squares of 4 by 4 pixels, 6 pixels apart, over the plain map: enough for two reads to overlap.
std::vector<Feature> Squares(int32_t columns, int32_t rows) {
  std::vector<Feature> squares;
  for (int32_t row = 0; row < rows; ++row) {
    for (int32_t column = 0; column < columns; ++column) {
      squares.push_back({DenseRingOverPixels(6 * column, 6 * row, 6 * column + 4, 6 * row + 4)});
    }
  }
  return squares;
}

// With the plain map's pixels.
std::u16string MapLibrary(const ScratchFolder& folder) {
  constexpr double kDegree = std::numbers::pi / 180;
  const MapEntry plain{.name = "plain",
                       .datum = PELORUS_DATUM_WGS84,
                       .affine = {10 * kDegree, 50 * kDegree, kDegree / 100, 0, 0, -kDegree / 100},
                       .tile_width = 32,
                       .tile_height = 32,
                       .picture = NoisePicture(160, 128, 8)};
  return MapLibraryWriter{}.AddMap(plain).Save(folder / "maps.lib").u16string();
}

TEST(Lifetime, ADeletedViewerIsClosedOrOpenedOnceMore) {
  const ScratchFolder folder;
  const std::u16string library = MapLibrary(folder);

  // Its updater keeps it alive until Close, which then ends it.
  PelorusViewer* viewer = Viewer_New();
  Viewer_Open(viewer, library.c_str(), nullptr);
  Viewer_Delete(viewer);
  Viewer_Close(viewer);

  // Opening closes it first, and still finds it there to open.
  viewer = Viewer_New();
  Viewer_Delete(viewer);
  Viewer_Open(viewer, library.c_str(), nullptr);
  EXPECT_EQ(ErrorOf(viewer), "");
  EXPECT_EQ(Get(Map_GetName, Owned{Viewer_ActiveMapData(viewer, u"_active"), Map_Delete}), "plain");
  Viewer_Close(viewer);

  // The last reference may also go on another thread while Close runs, and during a pass.
  for (int round = 0; round < 50; ++round) {
    viewer = Viewer_New();
    Viewer_Open(viewer, library.c_str(), nullptr);
    Viewer_UpdateAsync(viewer, kWidth, kHeight);
    std::jthread closer{[viewer] { Viewer_Close(viewer); }};
    Viewer_Delete(viewer);
  }
}

TEST(Lifetime, OneShapefileOnTwoViewersIsDrawnWholeOnBoth) {
  const ScratchFolder folder;
  WriteShapefile(folder / "squares.shp", PELORUS_SHAPE_POLYGON, Squares(16, 11));
  const auto file = OpenOnWgs84(folder / "squares.shp");
  const ViewerInWindow left{kWidth, kHeight}, right{kWidth, kHeight};
  for (const ViewerInWindow* viewer : {&left, &right}) {
    UsePlainMap(*viewer, kWidth, kHeight);
    AddShapeFile(*viewer, file);
  }
  const Picture expected = left.Show();
  ASSERT_EQ(expected.Count(kBlue), 16 * 11 * 3 * 3);

  // Each change of resolution makes both draw the file again.
  const auto redraw = [&](const ViewerInWindow& viewer) {
    int wrong = 0;
    for (int round = 0; round < 40; ++round) {
      int32_t type = 0;
      const Owned drawn{static_cast<PelorusMapShapeFile*>(Viewer_GetByIndex(viewer, 1, &type)), MapShapeFile_Delete};
      Set(MapShapeFile_SetResolution, drawn.get(), round % 2 ? -1.0 : 0.0);
      wrong += viewer.Show() == expected ? 0 : 1;
    }
    return wrong;
  };
  std::future<int> other = std::async(std::launch::async, redraw, std::cref(right));
  EXPECT_EQ(redraw(left), 0);
  EXPECT_EQ(other.get(), 0);
}

}  // namespace
}  // namespace pelorus::test
