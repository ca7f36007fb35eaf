// Views of a map of 16,000 by 16,000 pixels, against the time that zlib alone takes to inflate their tiles.
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "bench/ratio.h"
#include "maplib/map_lib.h"
#include "support/heap.h"
#include "support/map_library_writer.h"
#include "support/scratch.h"

namespace pelorus::bench {
namespace {

constexpr int32_t kSide = 16000, kTile = 256, kTilesAcross = 63;
constexpr int32_t kWidth = 800, kHeight = 600;
// The view lies across 5 by 4 tiles, the most that it can.
constexpr int32_t kInset = 240, kColumns = 5, kRows = 4;
constexpr size_t kDistinctTiles = 16;

// An enciphered library in which a few tiles are repeated, and a canvas to show its map on.
class Atlas {
 public:
  explicit Atlas(int depth) : inflated_(static_cast<size_t>(kTile * kTile * depth / 8)) {
    const test::MapEntry entry{.picture = test::ChartPicture(kSide, kSide, depth)};
    for (int32_t i = 0; i < int32_t{kDistinctTiles}; ++i)
      tiles_.push_back(test::Deflate(test::TilePixels(entry, i, 9)));
    test::MapLibraryWriter writer;
    writer.Encipher(2, "benchmark").AddChunk("MAPH", test::MapRecord(entry)).AddPictureHeader(entry.picture);
    for (size_t i = 0; i < kTilesAcross * kTilesAcross; ++i) writer.AddChunk("PICD", tiles_[i % kDistinctTiles]);
    const vxString path{writer.Save(folder_ / "atlas.lib").c_str()};
    library_->Load(&path, false, MakeRef<vxString>("benchmark"));
    map_ = library_->GetMapByIndex(1);
  }

  vxMap& Map() { return *map_; }

  // What a viewer's pass does for the map. Columns and rows count from the top left here.
  void Show(int32_t column, int32_t row) {
    const vxScreenRect view =
        map_->PixelRectToTileRect({column * kTile + kInset, row * kTile + kInset, kWidth, kHeight});
    const Ref<vxBitmap> bitmap = map_->Draw(view, canvas_.GetBitsPerPixel());
    if (!bitmap) std::abort();
    canvas_.CreateFromImage(bitmap.get());
  }

  // The same tiles, from memory into one buffer.
  void Inflate(int32_t column, int32_t row) {
    for (int32_t i = 0; i < kColumns * kRows; ++i) {
      const int32_t index = (kTilesAcross - 1 - row - i / kColumns) * kTilesAcross + column + i % kColumns;
      const std::string& tile = tiles_[static_cast<size_t>(index) % kDistinctTiles];
      uLongf size = inflated_.size();
      if (uncompress(inflated_.data(), &size, reinterpret_cast<const Bytef*>(tile.data()), tile.size()) != Z_OK)
        std::abort();
    }
  }

 private:
  test::ScratchFolder folder_;
  std::vector<std::string> tiles_;
  std::vector<uint8_t> inflated_;
  Ref<vxMapLib> library_ = MakeRef<vxMapLib>();
  Ref<vxMap> map_;
  vxDrawBuffer canvas_{std::make_shared<vxCriticalSection>(), false};
};

Atlas& AtlasOf(int64_t depth) {
  static Atlas true_color{24}, paletted{8};
  return depth == 24 ? true_color : paletted;
}

// The arguments are the depth and the row. The view jumps between two places that share no tile.
template <void (Atlas::*kWork)(int32_t, int32_t), int32_t kJump>
void Alternate(benchmark::State& state) {
  Atlas& atlas = AtlasOf(state.range(0));
  const auto row = static_cast<int32_t>(state.range(1));
  int32_t column = 0;
  (atlas.*kWork)(column, row);
  for (auto _ : state) (atlas.*kWork)(column = kJump - column, row);
}
BENCHMARK(Alternate<&Atlas::Inflate, 50>)->Name("Zlib")->ArgsProduct({{24, 8}, {0, 58}});
BENCHMARK(Alternate<&Atlas::Show, 50>)->Name("NewTiles")->ArgsProduct({{24, 8}, {0, 58}});
BENCHMARK(Alternate<&Atlas::Show, 1>)->Name("Pan")->ArgsProduct({{24, 8}, {0}});

void ConvertNodes(benchmark::State& state) {
  const MapTransform transform{{CalibrationModel::kAffine, {5e5, 6e6, 2, 0, 0, -2}, {}}, 1.5, 0.3};
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(WholePixel(transform.CoordToPixel({5e5 + i, 6e6 - i})));
  }
}
BENCHMARK(ConvertNodes);

// The most that the heap holds between views, beyond what it held before the first, in megabytes.
double MemoryOfViews(double zoom, double radians) {
  const auto in_use = [] { return static_cast<double>(test::HeapBytesInUse()) / 1e6; };
  Atlas atlas{24};
  atlas.Map().SetZoom(zoom);
  atlas.Map().SetRotation(radians);
  const double before = in_use();
  double most = before;
  for (int32_t step = 0; step < kTilesAcross - kColumns; ++step) {
    atlas.Show(step, step);
    most = std::max(most, in_use());
  }
  return most - before;
}

void ReportAll() {
  for (const std::string depth : {"24", "8"}) {
    const auto against_zlib = [&](const std::string& name, const std::string& row) {
      return Seconds(name + '/' + depth + row) / Seconds("Zlib/" + depth + row);
    };
    const std::string view = "New tiles of " + depth + " bits at the ";
    Report(view + "start of the file, time against zlib", against_zlib("NewTiles", "/58"), "x", AtMost(1.5));
    Report(view + "end of the file, time against zlib", against_zlib("NewTiles", "/0"), "x", AtMost(1.5));
    Report("A pan by one tile of " + depth + " bits, time against new tiles",
           Seconds("Pan/" + depth + "/0") / Seconds("NewTiles/" + depth + "/0"), "x", AtMost(0.5));
  }
  Report("Memory held while crossing a map of 16,000 x 16,000", MemoryOfViews(1, 0), "MB", AtMost(32));
  Report("The same, turned and zoomed out to 0.3", MemoryOfViews(0.3, 0.3), "MB", AtMost(32));
  Report("Converting a node to its pixel", Seconds("ConvertNodes") * 1e6, "ns");
}

}  // namespace
}  // namespace pelorus::bench

int main(int argc, char** argv) {
  // Under load the rounds of a pan fall into a quick and a slow group: more rounds give each side a quiet one.
  pelorus::bench::RunBenchmarks(argc, argv, 15);
  pelorus::bench::ReportAll();
}
