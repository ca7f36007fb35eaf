// Drawing the world's land, about half a million nodes, beside MapServer at three zooms.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "bench/ratio.h"
#include "support/map_shapes.h"
#include "support/natural_earth.h"

namespace pelorus::bench {
namespace {

using namespace test;
using std::filesystem::path;

constexpr int32_t kWidth = 800, kHeight = 600;
constexpr int kPeerDrawings = 20;
// Lets MapServer keep its memory from one drawing to the next, as a warm viewer does. Otherwise page faults take up to
// three quarters of its time.
constexpr char kKeepMemory[] = "MALLOC_TRIM_THRESHOLD_=1073741824 MALLOC_MMAP_THRESHOLD_=33554432 ";

// Every iteration draws the file anew: setting the pen keeps the layer from showing its old picture again.
void Redraw(benchmark::State& state, const path& shp, const WorldView& view) {
  const ViewerInWindow viewer{kWidth, kHeight};
  const auto land = AddShapeFile(viewer, OpenShapeFile(shp));
  const auto pen = PenOf(kBlack);
  LookAt(viewer, view);
  if (viewer.Show().Count(kBlue) == 0) return state.SkipWithError("no land was drawn");
  for (auto _ : state) {
    MapShapeFile_SetBorder(land, pen);
    viewer.Update();
    viewer.OnDraw();
  }
}

// The same view in the same colours. The extent runs between the middles of the outermost pixels. MapServer
// antialiases, which the library does not: it has no renderer that can do without.
std::string MapFileFor(const path& shp, const WorldView& view, const path& log) {
  const ViewerInWindow viewer{kWidth, kHeight};
  AddShapeFile(viewer, OpenShapeFile(shp));
  LookAt(viewer, view);
  viewer.Update();
  const Vertex low = DegreesAt(viewer, 0.5, kHeight - 0.5), high = DegreesAt(viewer, kWidth - 0.5, 0.5);
  std::ostringstream text;
  text << "MAP SIZE " << kWidth << ' ' << kHeight << " EXTENT " << low.x << ' ' << low.y << ' ' << high.x << ' '
       << high.y << " IMAGECOLOR 255 255 255 IMAGETYPE png DEBUG 2 CONFIG \"MS_ERRORFILE\" " << log
       << " LAYER NAME \"land\" TYPE POLYGON STATUS ON DATA " << shp
       << " CLASS STYLE COLOR 0 0 255 OUTLINECOLOR 0 0 0 END END END END\n";
  return text.str();
}

// The best of several drawings in one process, by MapServer's own clock, which leaves out loading and saving.
void DrawWithMapServer(benchmark::State& state, const path& shp, const WorldView& view) {
  const ScratchFolder folder;
  WriteWholeFile(folder / "land.map", MapFileFor(shp, view, folder / "log"));
  WriteWholeFile(folder / "settings", "CONFIG\nEND\n");
  std::ostringstream command;
  command << kKeepMemory << "map2img -conf " << folder / "settings"
          << " -m " << folder / "land.map"
          << " -o " << folder / "land.png"
          << " -c " << kPeerDrawings << " >/dev/null";
  for (auto _ : state) {
    if (std::system(command.str().c_str()) != 0) return state.SkipWithError("map2img failed");
    const std::string log = ReadWholeFile(folder / "log"), mark = "msDrawMap() total time: ";
    double best = HUGE_VAL;
    for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
      best = std::min(best, std::atof(&log[at + mark.size()]));
    }
    if (best == HUGE_VAL) return state.SkipWithError("map2img logged no time");
    state.SetIterationTime(best);
  }
}

}  // namespace
}  // namespace pelorus::bench

int main(int argc, char** argv) {
  using namespace pelorus::bench;
  const ScratchHome folder;
  const path shp = CopyNaturalEarth("10m_land", folder);
  // MapServer gets an index of the file, as the library makes one.
  if (std::system(("shptree '" + shp.string() + "' >/dev/null").c_str()) != 0) return EXIT_FAILURE;
  for (const WorldView& view : kWorldViews) {
    const std::string name = view.name;
    benchmark::RegisterBenchmark(name.c_str(), Redraw, shp, view)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "_mapserver").c_str(), DrawWithMapServer, shp, view)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  RunBenchmarks(argc, argv);
  for (const WorldView& view : kWorldViews) {
    const std::string name = view.name;
    Report("Redrawing the land at " + name + " zoom, 800 x 600", Seconds(name) * 1000, "ms");
    Report("Redrawing the land at " + name + " zoom, against MapServer", Seconds(name) / Seconds(name + "_mapserver"),
           "x", AtMost(1));
  }
}
