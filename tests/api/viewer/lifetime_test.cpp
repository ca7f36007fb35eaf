// Viewers, map objects and shapefiles that are made, closed and freed in every order, on several threads at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <random>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/eventually.h"
#include "support/failing_heap.h"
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

TEST(Lifetime, ADeletedViewerThatRunsOutOfMemoryWhileClosedOrOpenedEndsOnce) {
  const ScratchFolder folder;
  const std::u16string library = MapLibrary(folder);
  // The updater's reference is the last. The allocations of the call fail one after another, in rounds, until it
  // needs no more.
  const auto deleted_viewer = [&] {
    PelorusViewer* viewer = Viewer_New();
    Viewer_Open(viewer, library.c_str(), nullptr);
    Rectangle_Delete(Viewer_NewRectangle(viewer));  // Closing lets go of the layers' objects one by one.
    Viewer_Delete(viewer);
    WatchFreeOf(viewer);
    return viewer;
  };

  int64_t rounds = 0;
  for (bool failed = true; failed; ++rounds) {
    PelorusViewer* viewer = deleted_viewer();
    FailAllocationAfter(rounds);
    Viewer_Close(viewer);
    failed = StopFailingAllocations();
    // The updater lets go before Close allocates anything, so the viewer ends whether or not Close got to its end.
    ASSERT_TRUE(WatchedWasFreed()) << rounds;
  }
  EXPECT_GT(rounds, 1);

  int64_t ended_by_open = 0;
  rounds = 0;
  for (bool failed = true; failed; ++rounds) {
    PelorusViewer* viewer = deleted_viewer();
    FailAllocationAfter(rounds);
    Viewer_Open(viewer, library.c_str(), nullptr);
    failed = StopFailingAllocations();
    // It ends where memory ran out before it was open again. Otherwise it got to its end, or says why it did not.
    if (WatchedWasFreed()) {
      ASSERT_TRUE(failed) << rounds;
      ++ended_by_open;
      continue;
    }
    EXPECT_EQ(ErrorOf(viewer), failed ? "10012 Out of memory" : "") << rounds;
    Viewer_Close(viewer);
    ASSERT_TRUE(WatchedWasFreed()) << rounds;
  }
  EXPECT_GT(ended_by_open, 0);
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

// A map shape file may also stand at the nodes of a shape on another viewer, where it is drawn under the object lock.
struct AtTheNodes {
  AtTheNodes() {
    WriteShapefile(folder / "squares.shp", PELORUS_SHAPE_POLYGON, Squares(16, 11));
    file = OpenOnWgs84(folder / "squares.shp");
    for (const ViewerInWindow* viewer : {&left, &right}) UsePlainMap(*viewer, kWidth, kHeight);
    drawn = AddShapeFile(right, file);
    const auto track = MakeShape({{NodeAtPixel(10, 10), NodeAtPixel(50, 40)}});
    Shape_SetDatumGridTemplate(track, NewPosition());
    shape = AddShape(left, track);
    for (int32_t node = 0; node < 3; ++node) MapShape_SetNodeObject(shape, node, drawn, PELORUS_OBJECT_MAP_SHAPE_FILE);
  }

  const ScratchFolder folder;
  Owned<PelorusShapeFile> file{nullptr, ShapeFile_Delete};
  const ViewerInWindow left{kWidth, kHeight}, right{kWidth, kHeight};  // The shape on the left, the file on the right.
  Owned<PelorusMapShapeFile> drawn{nullptr, MapShapeFile_Delete};
  Owned<PelorusMapShape> shape{nullptr, MapShape_Delete};
};

TEST(Lifetime, AShapefileAtTheNodeOfAShapeHoldsUpNoOtherDrawingOfIt) {
  const AtTheNodes scene;
  const ViewerInWindow &left = scene.left, &right = scene.right;

  const auto redraw = [](const ViewerInWindow& viewer) {
    for (uint32_t round = 0; round < 40; ++round) {
      Viewer_SetBackground(viewer, OpaqueBrush(round));
      viewer.Show();
    }
  };
  std::future<void> other = std::async(std::launch::async, redraw, std::cref(right));
  redraw(left);
  ASSERT_EQ(other.wait_for(std::chrono::milliseconds{kPatienceMs}), std::future_status::ready);
  // Once nothing else draws the file, the shape shows it too.
  Viewer_SetBackground(left, OpaqueBrush(kWhite));
  EXPECT_GT(left.Show().Count(kBlue), 0);
}

// Left out of a pass while another viewer reads its file, it is drawn by the next pass, also from a kept buffer.
TEST(Lifetime, AShapefileLeftOutAtTheNodeOfAShapeIsDrawnByTheNextPass) {
  const AtTheNodes scene;
  const ViewerInWindow &left = scene.left, &right = scene.right;
  Layer_SetBufferMode(Owned{Viewer_ActiveLayer(left, u"_main"), Layer_Delete}, 1);
  right.Show();
  const int64_t whole = left.Show().Count(kBlue);
  ASSERT_GT(whole, 0);

  std::atomic<bool> done{false};
  std::jthread other{[&] {
    for (uint32_t round = 0; !done; ++round) {
      Set(MapShapeFile_SetResolution, scene.drawn.get(), round % 2 ? -1.0 : 0.0);
      right.Show();
    }
  }};
  bool left_out = false;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds{kPatienceMs};
  for (uint32_t round = 0; !left_out && std::chrono::steady_clock::now() < give_up; ++round) {
    MapShape_SetBorder(scene.shape, PenOf(round % 2 ? kRed : kGreen));
    left_out = left.Show().Count(kBlue) < whole;
  }
  done = true;
  other.join();
  ASSERT_TRUE(left_out) << "the other viewer never held the file when this one needed it";
  EXPECT_EQ(left.Show().Count(kBlue), whole);
}

// ---- Random sequences of lifetime calls ----
//
// PELORUS_LIFETIME_SEED chooses the seed (1 by default) and PELORUS_LIFETIME_SECONDS the length of each of the two
// tests below (2 by default). Each thread draws its own steps from the seed, so a seed repeats its sequences; how they
// interleave is up to the machine.

uint32_t FromEnvironment(const char* name, uint32_t otherwise) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : otherwise;
}

const uint32_t kSeed = FromEnvironment("PELORUS_LIFETIME_SEED", 1);
const std::chrono::seconds kLength{FromEnvironment("PELORUS_LIFETIME_SECONDS", 2)};

constexpr int kThreads = 4;
constexpr int kViewers = 3;

// What a thread does to a viewer. Those before kNew need a viewer that the test holds, and may meet others on it.
enum Step : uint8_t {
  kUpdate,
  kUpdateAsync,
  kUpdateAsyncAndWait,
  kRelease,
  kCancel,
  kOpen,
  kMerge,
  kClose,
  kAddObjects,
  kRemoveObject,
  kClearLayer,
  kDeleteLayer,
  kMoveView,
  kPaint,
  // Alone on the viewer.
  kNew,
  kCloseAndDelete,
  kDeleteOpen,
  kDeleteWhileAnotherThreadCloses,
  kCloseDeleted,
  kOpenDeleted,
  kCloseDeletedDuringPass,
  kShutdown,
  kSteps
};

constexpr const char* kStepNames[kSteps] = {"Update",
                                            "UpdateAsync",
                                            "UpdateAsync+Refresh_Wait",
                                            "Refresh_Release",
                                            "CancelUpdate",
                                            "Open",
                                            "Merge",
                                            "Close",
                                            "NewRectangle+NewMapShapeFile",
                                            "DeleteObject",
                                            "Layer_Clear",
                                            "Layers_DeleteLayer",
                                            "SetPosition+SetZoom",
                                            "OnDraw",
                                            "New",
                                            "Close+Delete",
                                            "Open+Delete",
                                            "Delete|Close",
                                            "Close(deleted)",
                                            "Open(deleted)",
                                            "UpdateAsync+Close(deleted)",
                                            "Shutdown"};

// How often each step followed each other on one viewer; a shutdown is counted on every viewer.
struct Tally {
  std::array<std::array<uint64_t, kSteps>, kSteps> pairs{};

  uint64_t Taken(Step step) const {
    return std::accumulate(pairs.begin(), pairs.end(), uint64_t{0},
                           [&](uint64_t sum, const auto& row) { return sum + row[step]; });
  }
  uint64_t Steps() const {
    uint64_t steps = 0;
    for (const auto& row : pairs) steps += std::accumulate(row.begin(), row.end(), uint64_t{0});
    return steps;
  }
  int Kinds() const {
    int kinds = 0;
    for (const auto& row : pairs)
      kinds += static_cast<int>(std::ranges::count_if(row, [](uint64_t n) { return n > 0; }));
    return kinds;
  }
  void Add(const Tally& other) {
    for (int first = 0; first < kSteps; ++first) {
      for (int second = 0; second < kSteps; ++second) pairs[first][second] += other.pairs[first][second];
    }
  }
  void Save(const std::filesystem::path& path) const {
    std::ofstream out{path, std::ios::app};
    for (const auto& row : pairs) {
      for (const uint64_t count : row) out << count << ' ';
    }
    out << '\n';
  }
  static Tally Load(const std::filesystem::path& path) {
    Tally sum, one;
    std::ifstream in{path};
    for (;;) {
      for (auto& row : one.pairs) {
        for (uint64_t& count : row) in >> count;
      }
      if (!in) return sum;
      sum.Add(one);
    }
  }
  void Print(const char* title, bool in_full) const {
    std::cout << title << ": seed " << kSeed << ", " << Steps() << " steps, " << Kinds() << " kinds of pairs of steps"
              << std::endl;
    if (!in_full) return;
    for (int first = 0; first < kSteps; ++first) {
      for (int second = 0; second < kSteps; ++second) {
        if (pairs[first][second] > 0) {
          std::cout << "  " << kStepNames[first] << " then " << kStepNames[second] << ": " << pairs[first][second]
                    << '\n';
        }
      }
    }
    std::cout << std::flush;
  }
};

// The files that the viewers show, made before any thread.
struct Files {
  Files() {
    library = MapLibrary(folder);
    shapefile = folder / "squares.shp";
    std::vector<Feature> squares = Squares(16, 11);
    WriteShapefile(shapefile, PELORUS_SHAPE_POLYGON, squares);
    std::vector<std::vector<std::string>> names;
    for (size_t i = 0; i < squares.size(); ++i) names.push_back({std::to_string(i)});
    WriteWholeFile(folder / "squares.dbf", PackTable({{"NAME", 'C', 4}}, names));
  }

  ScratchFolder folder;
  std::u16string library;
  std::filesystem::path shapefile;
};

// Three viewers on one map library, with map shape files of one shapefile, and four threads that step through them.
class Lifetimes {
 public:
  explicit Lifetimes(const Files& files) : files_{files} {}
  Lifetimes(const Lifetimes&) = delete;
  Lifetimes& operator=(const Lifetimes&) = delete;
  ~Lifetimes() {
    for (Slot& slot : slots_) {
      if (!slot.viewer) continue;
      Viewer_Close(slot.viewer);
      if (slot.owned) Viewer_Delete(slot.viewer);
    }
  }

  // Runs the threads for that long. With a shutdown, the first of them shuts down once, at a moment of its choosing.
  void Run(uint32_t seed, std::chrono::milliseconds length, bool with_shutdown) {
    const auto start = std::chrono::steady_clock::now(), end = start + length;
    std::vector<std::jthread> threads;
    threads.reserve(kThreads);
    for (int thread = 0; thread < kThreads; ++thread) {
      threads.emplace_back([=, this] {
        std::mt19937 random{seed * kThreads + thread};
        std::optional shutdown{start + length * (random() % 1000) / 1000};
        if (!with_shutdown || thread != 0) shutdown.reset();
        const auto shut_down = [&] {
          Viewer_Shutdown();
          for (Slot& slot : slots_) Count(slot, kShutdown);
          shutdown.reset();
        };
        while (std::chrono::steady_clock::now() < end) {
          if (shutdown && std::chrono::steady_clock::now() >= *shutdown) shut_down();
          Take(random);
        }
        // A step that ran past the end may have taken the moment.
        if (shutdown) shut_down();
      });
    }
  }

  // What a new viewer and a copy of the file show, and what the shared file shows on another new viewer.
  bool StillShowsTheFile() const {
    const auto copy = Owned{ShapeFile_Copy(file_), ShapeFile_Delete};
    ShapeFile_SetDatumGridTemplate(copy, NewPosition());
    const auto show = [&](PelorusShapeFile* file) {
      const ViewerInWindow viewer{kWidth, kHeight};
      viewer.Open(files_.library);
      UsePlainMap(viewer, kWidth, kHeight);
      AddShapeFile(viewer, file);
      return viewer.Show();
    };
    const Picture expected = show(copy);
    return expected.Count(kBlue) > 0 && show(file_) == expected;
  }

  // Whether the viewers that the steps left, opened afresh, show the shared file as a new viewer does.
  bool LeftViewersShowTheFile() const {
    const ViewerInWindow fresh{kWidth, kHeight};
    fresh.Open(files_.library);
    UsePlainMap(fresh, kWidth, kHeight);
    AddShapeFile(fresh, file_);
    const Picture expected = fresh.Show();
    for (const Slot& slot : slots_) {
      if (!slot.viewer) continue;
      Viewer_Open(slot.viewer, files_.library.c_str(), nullptr);
      Viewer_SetSize(slot.viewer, kWidth, kHeight);
      UsePlainMap(slot.viewer, kWidth, kHeight);
      AddShapeFile(slot.viewer, file_);
      Viewer_Update(slot.viewer, kWidth, kHeight);
      Viewer_OnDraw(slot.viewer, 0, 0, kWidth, kHeight, window_.Context());
      if (!(window_.Snapshot() == expected)) return false;
    }
    return expected.Count(kBlue) > 0;
  }

  Tally tally;

 private:
  struct Slot {
    std::shared_mutex lock;           // Shared for the steps before kNew, otherwise held alone.
    PelorusViewer* viewer = nullptr;  // Alive while set,
    bool owned = false;               // by the test's reference, or else by its open updater.
    std::atomic<int> last{kNew};
  };

  void Count(Slot& slot, Step step) {
    const int last = slot.last.exchange(step);
    std::atomic_ref{tally.pairs[last][step]}.fetch_add(1, std::memory_order_relaxed);
  }

  void Take(std::mt19937& random) {
    Slot& slot = slots_[random() % kViewers];
    const uint32_t choice = random();
    if (choice % 8 != 0) {
      const std::shared_lock guard{slot.lock};
      if (!slot.viewer || !slot.owned) return;
      const auto step = static_cast<Step>(choice / 8 % kNew);
      Shared(slot.viewer, step, random());
      Count(slot, step);
      return;
    }
    const std::unique_lock guard{slot.lock};
    const Step step = Alone(slot, choice / 8);
    Count(slot, step);
  }

  // A step on a viewer that the test holds, which other threads may be using.
  void Shared(PelorusViewer* viewer, Step step, uint32_t number) const {
    switch (step) {
      case kUpdate: Viewer_Update(viewer, kWidth, kHeight); break;
      case kUpdateAsync: Viewer_UpdateAsync(viewer, kWidth, kHeight); break;
      case kUpdateAsyncAndWait:
        Viewer_UpdateAsync(viewer, kWidth, kHeight);
        Refresh_Wait(Viewer_GetRefreshObject(viewer));
        break;
      case kRelease:
        Refresh_IsComplete(Viewer_GetRefreshObject(viewer));
        Refresh_Release(Viewer_GetRefreshObject(viewer));
        break;
      case kCancel: Viewer_CancelUpdate(viewer); break;
      case kOpen: Viewer_Open(viewer, files_.library.c_str(), nullptr); break;
      case kMerge: Viewer_Merge(viewer, files_.library.c_str(), nullptr); break;
      case kClose: Viewer_Close(viewer); break;
      case kAddObjects: {
        const Owned square = AddSquare(viewer, AtPixel(static_cast<int32_t>(number % kWidth), kHeight / 2), 6, kRed);
        const auto drawn = AddShapeFile(viewer, file_, number % 2 ? u"upper" : nullptr);
        if (drawn.get() && number % 3 == 0) MapShapeFile_SetShowLabels(drawn, 1);
        break;
      }
      case kRemoveObject: {
        int32_t type = 0;
        PelorusMapObject* const object = Viewer_GetByIndex(viewer, 1 + static_cast<int32_t>(number % 4), &type);
        if (object) Viewer_DeleteObject(viewer, object, type);
        Line_Delete(static_cast<PelorusLine*>(object));
        break;
      }
      case kClearLayer:
        if (const Owned layer{Viewer_ActiveLayer(viewer, u"upper"), Layer_Delete}; layer.get()) Layer_Clear(layer);
        break;
      case kDeleteLayer: {
        // Without layers, the viewer has no layer to give either.
        const Owned layers{Viewer_GetLayers(viewer), Layers_Delete};
        const Owned layer{Viewer_ActiveLayer(viewer, u"upper"), Layer_Delete};
        if (layers.get() && layer.get()) Layers_DeleteLayer(layers, layer);
        break;
      }
      case kMoveView:
        Viewer_SetPosition(viewer,
                           AtPixel(static_cast<int32_t>(number % kWidth), static_cast<int32_t>(number % kHeight)));
        Set(Viewer_SetZoom, viewer, 1 + number % 3 * 0.5);
        break;
      case kPaint: Viewer_OnDraw(viewer, 0, 0, kWidth, kHeight, nullptr); break;
      default: break;
    }
  }

  // A step that may end the viewer, taken while no other thread uses it.
  Step Alone(Slot& slot, uint32_t number) const {
    PelorusViewer* const viewer = slot.viewer;
    if (!viewer) {
      slot.viewer = Viewer_New();
      slot.owned = true;
      if (number % 2) Viewer_Open(slot.viewer, files_.library.c_str(), nullptr);
      return kNew;
    }
    const auto forget = [&] { slot.viewer = nullptr; };
    if (slot.owned) {
      switch (number % 3) {
        case 0:
          Viewer_Close(viewer);
          Viewer_Delete(viewer);
          forget();
          return kCloseAndDelete;
        case 1:
          // Opening makes sure that the updater holds it.
          Viewer_Open(viewer, files_.library.c_str(), nullptr);
          Viewer_UpdateAsync(viewer, kWidth, kHeight);
          Viewer_Delete(viewer);
          slot.owned = false;
          return kDeleteOpen;
        default: {
          Viewer_Open(viewer, files_.library.c_str(), nullptr);
          Viewer_UpdateAsync(viewer, kWidth, kHeight);
          const std::jthread closer{[viewer] { Viewer_Close(viewer); }};
          Viewer_Delete(viewer);
          forget();
          return kDeleteWhileAnotherThreadCloses;
        }
      }
    }
    switch (number % 3) {
      case 0:
        Viewer_Close(viewer);
        forget();
        return kCloseDeleted;
      case 1: Viewer_Open(viewer, files_.library.c_str(), nullptr); return kOpenDeleted;
      default:
        AddShapeFile(viewer, file_);
        Viewer_UpdateAsync(viewer, kWidth, kHeight);
        Viewer_Close(viewer);
        forget();
        return kCloseDeletedDuringPass;
    }
  }

  const Files& files_;
  const Owned<PelorusShapeFile> file_ = OpenOnWgs84(files_.shapefile);
  const PictureWindow window_{kWidth, kHeight};  // Where the viewers find their host window.
  std::array<Slot, kViewers> slots_;
};

TEST(Lifetime, RandomSequencesOnThreeViewersLeaveThemWorking) {
  const Files files;
  Tally tally;
  {
    Lifetimes lifetimes{files};
    lifetimes.Run(kSeed, kLength, false);
    EXPECT_TRUE(lifetimes.StillShowsTheFile());
    EXPECT_TRUE(lifetimes.LeftViewersShowTheFile());
    tally = lifetimes.tally;
  }
  tally.Print("in one process", kLength > std::chrono::seconds{2});
  for (int step = 0; step < kShutdown; ++step) EXPECT_GT(tally.Taken(static_cast<Step>(step)), 0u) << kStepNames[step];
}

int64_t CountThreads() { return std::distance(std::filesystem::directory_iterator{"/proc/self/task"}, {}); }

// Before any test: an emulator may have threads of its own.
const int64_t kThreadsAtStart = CountThreads();

// Each round in a process of its own, since a shutdown is for good until a viewer is made again.
TEST(Lifetime, RandomSequencesWithAShutdownLeaveNewViewersWorking) {
  // Each round forks, which is sound only while no thread of ours runs besides this one.
  if (CountThreads() > kThreadsAtStart) GTEST_SKIP() << "needs a process of its own";
  const Files files;
  const std::filesystem::path tallies = files.folder / "tallies";
  const auto rounds = static_cast<uint32_t>(std::max<int64_t>(2, kLength.count()));
  const auto round_length = std::chrono::milliseconds{kLength} / rounds;
  for (uint32_t round = 0; round < rounds; ++round) {
    const auto play = [&] {
      bool working = false;
      Tally tally;
      {
        Lifetimes lifetimes{files};
        lifetimes.Run(kSeed * rounds + round, round_length, true);
        working = lifetimes.StillShowsTheFile();
        tally = lifetimes.tally;
      }
      tally.Save(tallies);
      std::exit(working ? 0 : 1);
    };
    EXPECT_EXIT(play(), testing::ExitedWithCode(0), "") << "round " << round;
  }
  const Tally tally = Tally::Load(tallies);
  tally.Print("with a shutdown", kLength > std::chrono::seconds{2});
  // Every round shut down once, and came to its end.
  EXPECT_EQ(tally.Taken(kShutdown), uint64_t{rounds} * kViewers);
}

}  // namespace
}  // namespace pelorus::test
