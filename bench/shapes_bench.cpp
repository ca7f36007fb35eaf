// Reading shapefiles beside shapelib, selecting beside reading everything, and how editing grows with a shape's size.
#include <shapefil.h>

#include <string>

#include "bench/ratio.h"
#include "support/natural_earth.h"
#include "support/shapes.h"

namespace pelorus::bench {
namespace {

using namespace test;
using std::filesystem::path;

// Ten times apart: Run divides each time by its own node count, so work that grows in step with
// the size gives a ratio near 1, and work that grows with its square gives one near 10.
constexpr int32_t kFewNodes = 100'000;
constexpr int32_t kManyNodes = 1'000'000;

// Reads on from where the file stands until no shape comes back. The sum doubles as proof of work:
// the benchmarks that call this report an error when it is zero.
int64_t ReadToTheEnd(PelorusShapeFile* file) {
  int64_t nodes = 0;
  while (const auto shape = ReadShape(file)) nodes += Shape_GetTotalNodeCount(shape);
  return nodes;
}

void ReadAll(benchmark::State& state, const path& shp) {
  const auto file = OpenShapeFile(shp);
  for (auto _ : state) {
    // The iteration before left the file at its end, and without this step the next one would read
    // nothing.
    ShapeFile_Seek(file, 1);
    if (ReadToTheEnd(file) == 0) state.SkipWithError("no nodes were read");
  }
}

void ReadAllWithShapelib(benchmark::State& state, const path& shp) {
  const Owned file{SHPOpen(shp.c_str(), "rb"), SHPClose};
  int count = 0;
  SHPGetInfo(file, &count, nullptr, nullptr, nullptr);
  for (auto _ : state) {
    // Shapelib counts records from 0, where the seek above starts at 1. Each object it returns
    // belongs to the caller and is destroyed at once.
    for (int record = 0; record < count; ++record) SHPDestroyObject(SHPReadObject(file, record));
  }
}

// One iteration selects each of the 100 tiles of the file's box, in an order in which none follows a neighbour, so that
// the shapes have to be read and are not merely handed out again.
void SelectTiles(benchmark::State& state, const path& shp) {
  const auto file = OpenShapeFile(shp);
  const Extent box = ExtentOf(file);
  // The box holds the lowest and highest x, then the lowest and highest y, the same order in which
  // SelectArea takes its area.
  const double width = (box[1] - box[0]) / 10;
  const double height = (box[3] - box[2]) / 10;
  SelectArea(file, {});
  for (auto _ : state) {
    int64_t nodes = 0;
    for (int step = 0; step < 100; ++step) {
      // 37 and 100 share no factor, so the steps reach every tile exactly once: 0, 37, 74, 11, 48
      // and so on. Tile 37 lies in column 7 and row 3, counted from the low corner.
      const int tile = step * 37 % 100;
      const double x = box[0] + tile % 10 * width;
      const double y = box[2] + tile / 10 * height;
      SelectArea(file, {x, x + width, y, y + height});
      nodes += ReadToTheEnd(file);
    }
    // Only the sum over all tiles is tested, since a single tile may well be empty.
    if (nodes == 0) state.SkipWithError("no nodes were selected");
  }
}

// What a map asks for when it is redrawn.
void SelectAgain(benchmark::State& state, const path& shp, SelectedArea area) {
  const auto file = OpenShapeFile(shp);
  // The first selection and reading stay outside the timed loop, which then measures nothing but
  // repeats of the same request.
  SelectArea(file, area, 0);
  ReadToTheEnd(file);
  for (auto _ : state) {
    SelectArea(file, area, 0);
    if (ReadToTheEnd(file) == 0) state.SkipWithError("no nodes were selected");
  }
}

// Every node starts or ends on the edge of the box, and half are inserted at the front, where some are deleted again.
void BuildEditAndWrite(benchmark::State& state, const path& shp, int32_t count) {
  for (auto _ : state) {
    const Owned shape{Shape_New(), Shape_Delete};
    for (int32_t i = 0; i < count; ++i) {
      // With 100,000 nodes, the first 50,000 are appended and the rest go in before index 0, so
      // the last one made ends up first. The setters below act on the node just made.
      Shape_NewNode(shape, i < count / 2 ? -1 : 0);
      Set(Shape_SetX, shape, i);
      Set(Shape_SetY, shape, -i);
    }
    for (int32_t i = 0; i < count; ++i) {
      // Overwrites x by index and leaves y alone: the node at index 1234 gets an x of 234.
      Shape_SetNodeIndex(shape, i);
      Set(Shape_SetX, shape, i % 1000);
    }
    Shape_SetNodeIndex(shape, 0);
    // A quarter of the nodes go, one by one. If each deletion moved all the nodes behind it, the
    // time would grow with the square of the count.
    for (int32_t i = 0; i < count / 4; ++i) Shape_DeleteNode(shape);
    const auto file = OpenShapeFile(shp, PELORUS_SHAPEFILE_CREATE);
    ShapeFile_SetShapeFileType(file, PELORUS_SHAPE_POLYLINE);
    ShapeFile_Write(file, shape);
    if (Error_ErrNum(file) != 0) state.SkipWithError("the shape was not written");
  }
}

void Run(int argc, char** argv) {
  // Declared first and so destroyed last: the benchmarks and the count of the land's nodes below
  // still need the files in it.
  const ScratchFolder folder;
  const path land = CopyNaturalEarth("10m_land", folder);
  const path places = CopyNaturalEarth("10m_populated_places_simple", folder);
  const path rivers = CopyNaturalEarth("10m_rivers_lake_centerlines", folder);
  benchmark::RegisterBenchmark("ReadLand", ReadAll, land);
  benchmark::RegisterBenchmark("ReadLandWithShapelib", ReadAllWithShapelib, land);
  benchmark::RegisterBenchmark("ReadPlaces", ReadAll, places);
  benchmark::RegisterBenchmark("SelectPlaces", SelectTiles, places);
  benchmark::RegisterBenchmark("ReadRivers", ReadAll, rivers);
  benchmark::RegisterBenchmark("SelectRivers", SelectTiles, rivers);
  benchmark::RegisterBenchmark("SelectWorldAgain", SelectAgain, land, SelectedArea{-180, 180, -90, 90});
  benchmark::RegisterBenchmark("SelectEuropeAgain", SelectAgain, land, SelectedArea{-12, 36, 34, 70});
  benchmark::RegisterBenchmark("EditFew", BuildEditAndWrite, folder / "few.shp", kFewNodes);
  benchmark::RegisterBenchmark("EditMany", BuildEditAndWrite, folder / "many.shp", kManyNodes);
  RunBenchmarks(argc, argv);

  const auto land_nodes = static_cast<double>(ReadToTheEnd(OpenShapeFile(land)));
  Report("Shapefile: reading the 10m land, time against shapelib",
         Seconds("ReadLand") / Seconds("ReadLandWithShapelib"), "x", AtMost(1));
  Report("Shapefile: reading the 10m land", land_nodes / Seconds("ReadLand") / 1e6, "Mnodes/s");
  // An iteration of SelectTiles covers 100 tiles, hence the division. The bound lets one tile cost
  // a tenth of a full reading, so a whole round may take as long as ten.
  Report("Shapefile: selecting 1% of the places, time against reading all",
         Seconds("SelectPlaces") / 100 / Seconds("ReadPlaces"), "x", AtMost(0.1));
  Report("Shapefile: selecting 1% of the rivers, time against reading all",
         Seconds("SelectRivers") / 100 / Seconds("ReadRivers"), "x", AtMost(0.1));
  Report("Shapefile: selecting the world's land again", Seconds("SelectWorldAgain") * 1e3, "ms");
  Report("Shapefile: selecting Europe's land again", Seconds("SelectEuropeAgain") * 1e3, "ms");
  // Compares times per node: 0.6 s for the many and 0.05 s for the few would be 0.6 against 0.5
  // microseconds, a ratio of 1.2.
  Report("Shape: building, editing, writing; time a node, 1,000,000 to 100,000",
         Seconds("EditMany") / kManyNodes / (Seconds("EditFew") / kFewNodes), "x", AtMost(2));
}

}  // namespace
}  // namespace pelorus::bench

int main(int argc, char** argv) { pelorus::bench::Run(argc, argv); }
