// What a viewer's update and painting cost, through the exported functions.
#include <random>

#include "bench/ratio.h"
#include "support/map_library_writer.h"
#include "support/scratch.h"
#include "support/viewer.h"

namespace pelorus::bench {
namespace {

using namespace test;

constexpr int32_t kWidth = 800, kHeight = 600;
constexpr int32_t kChartSide = 3072;  // Room for views that share no tile.

std::filesystem::path Library(int depth) {
  static const ScratchFolder folder;
  const std::filesystem::path path = folder / std::to_string(depth);
  if (exists(path)) return path;
  // Calibrated like the plain map.
  constexpr double kDegree = 0.017453292519943295;
  return MapLibraryWriter{}
      .AddMap({.datum = PELORUS_DATUM_WGS84,
               .affine = {10 * kDegree, 50 * kDegree, kDegree / 100, 0, 0, -kDegree / 100},
               .picture = ChartPicture(kChartSide, kChartSide / 3, depth)})
      .AddIcon({.name = "boat", .picture = NoisePicture(32, 32)})
      .Save(path);
}

// Rectangles, ellipses, lines and labels in turn, all in view.
void AddObjects(PelorusViewer* viewer, int64_t count) {
  std::minstd_rand random;
  const Owned brush = OpaqueBrush(kGreen);
  for (int64_t i = 0; i < count; i += 4) {
    const auto x = static_cast<int32_t>(random() % kWidth), y = static_cast<int32_t>(random() % kHeight);
    AddSquare(viewer, AtPixel(x, y), 8, kRed);
    const Owned ellipse{Viewer_NewEllipse(viewer), Ellipse_Delete};
    Ellipse_SetPosition(ellipse, AtPixel(y, x % kHeight));
    Ellipse_SetWidth(ellipse, 12);
    Ellipse_SetHeight(ellipse, 8);
    Ellipse_SetBrush(ellipse, brush);
    const Owned line{Viewer_NewLine(viewer), Line_Delete};
    Line_SetPosition1(line, AtPixel(x, y));
    Line_SetPosition2(line, AtPixel(x + 20, y + 9));
    const Owned label{Viewer_NewLabel(viewer), Label_Delete};
    Label_SetPosition(label, AtPixel(x, y + 12));
    Label_SetText(label, u"Buoy");
  }
}

void Add(benchmark::State& state) {
  const ViewerInWindow viewer{kWidth, kHeight};
  UsePlainMap(viewer, kWidth, kHeight);
  const Owned layer{Viewer_ActiveLayer(viewer, u"_main"), Layer_Delete};
  for (auto _ : state) {
    AddObjects(viewer, state.range(0));
    state.PauseTiming();
    Layer_Clear(layer);
    state.ResumeTiming();
  }
}
BENCHMARK(Add)->Arg(1000)->Arg(10000)->UseRealTime();

// All of them are drawn into a buffer each time. Two small objects in the corners make that fill the window.
void Draw(benchmark::State& state) {
  const ViewerInWindow viewer{kWidth, kHeight};
  UsePlainMap(viewer, kWidth, kHeight);
  const Owned layer{Viewer_ActiveLayer(viewer, u"_main"), Layer_Delete};
  AddSquare(viewer, AtPixel(0, 0), 2, kBlue);
  AddSquare(viewer, AtPixel(kWidth, kHeight), 2, kBlue);
  AddObjects(viewer, state.range(0));
  viewer.Update();
  for (auto _ : state) {
    Layer_SetBufferMode(layer, PELORUS_BUFFER_ALWAYS);
    viewer.Update();
    viewer.OnDraw();
  }
}
BENCHMARK(Draw)->Arg(0)->Arg(1000)->Arg(10000)->UseRealTime();

// Either the view or an icon goes to and fro.
void MoveOverChart(benchmark::State& state, bool move_view) {
  const ViewerInWindow viewer{kWidth, kHeight};
  viewer.Open(Library(static_cast<int>(state.range(0))));
  const Owned centre = AtPixel(500, 500), boat = AtPixel(500, 500);
  const Owned icon{Viewer_NewIcon(viewer, u"boat"), Icon_Delete};
  Icon_SetPosition(icon, boat);
  Viewer_SetPosition(viewer, centre);
  viewer.Update();
  int32_t step = 0;
  for (auto _ : state) {
    MoveToPixel(move_view ? centre : boat, 500 + ++step % 2 * (move_view ? 1536 : 40), 500);
    viewer.Update();
    viewer.OnDraw();
  }
}

void NewTiles(benchmark::State& state) { MoveOverChart(state, true); }
BENCHMARK(NewTiles)->Arg(8)->Arg(24)->UseRealTime();

void MoveIcon(benchmark::State& state) { MoveOverChart(state, false); }
BENCHMARK(MoveIcon)->Arg(8)->Arg(24)->UseRealTime();

}  // namespace
}  // namespace pelorus::bench

int main(int argc, char** argv) {
  using namespace pelorus::bench;
  // Under load a round of the larger layers meets a busy moment more often than one of the smaller: more rounds give
  // each side a quiet one.
  RunBenchmarks(argc, argv, 15);
  Report("Adding 10,000 objects, against 1,000", Seconds("Add/10000") / Seconds("Add/1000"), "x", AtMost(12));
  Report("Drawing 10,000 objects, against 1,000", Seconds("Draw/10000") / Seconds("Draw/1000"), "x", AtMost(12));
  for (const std::string depth : {"8", "24"}) {
    Report("Moving an icon, against a view of new tiles (" + depth + " bits)",
           Seconds("MoveIcon/" + depth) / Seconds("NewTiles/" + depth), "x", AtMost(0.25));
  }
  Report("Updating and painting a blank map with a buffered layer", Seconds("Draw/0") * 1e3, "ms");
}
