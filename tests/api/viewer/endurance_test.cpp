#include <gtest/gtest.h>

#include <numbers>

#include "support/fake_receiver.h"
#include "support/gps.h"
#include "support/heap.h"
#include "support/map_library_writer.h"
#include "support/map_shapes.h"
#include "support/natural_earth.h"

namespace pelorus::test {
namespace {

int64_t CountEntries(const char* folder) {
  return std::distance(std::filesystem::directory_iterator{folder}, std::filesystem::directory_iterator{});
}

// All that an application has: a receiver on a port, a raster map, labelled shapes, a marker and a caption.
class Endurance : public testing::Test {
 protected:
  void SetUp() override {
    constexpr double kDegree = std::numbers::pi / 180;
    const MapEntry map{.datum = PELORUS_DATUM_WGS84,
                       .affine = {-10 * kDegree, 10 * kDegree, kDegree / 10, 0, 0, -kDegree / 10},
                       .tile_width = 32,
                       .tile_height = 32,
                       .picture = ChartPicture(200, 200)};
    viewer.Open(MapLibraryWriter{}.AddMap(map).Save(folder / "chart.lib"));
    for (const char* layer : {"110m_land", "10m_populated_places_simple"}) {
      const auto file = OpenShapeFile(CopyNaturalEarth(layer, folder));
      ShapeFile_SetDatumGridTemplate(file, NewPosition());
      MapShapeFile_SetShowLabels(AddShapeFile(viewer, file), 1);
    }
    marker = AddSquare(viewer, PositionAt(0, 0), 4, kRed);
    caption = {Viewer_NewLabel(viewer), Label_Delete};
    Label_SetOffsetY(caption, 20);
    NmeaParser_SetPortEnabled(parser, 1);
    ASSERT_EQ(ErrorOf(parser), "");
  }

  void Show(PelorusPosition* position, const std::string& text) {
    Viewer_SetPosition(viewer, position);
    Rectangle_SetPosition(marker, position);
    Label_SetPosition(caption, position);
    Label_SetText(caption, Widen(text).c_str());
    viewer.Update();
    viewer.OnDraw();
  }

  // Has the receiver send its next five minutes as fast as the port takes them, and redraws at each fix.
  void DriveFiveMinutes() {
    constexpr int kSentences = 300 * kSentencesPerSecond;
    size_t size = 0;
    for (int i = 0; i < kSentences; ++i) size = rest_of_log.find('\n', size) + 1;
    const std::jthread sender{[this, bytes = rest_of_log.substr(0, size)] { receiver.Send(bytes); }};
    rest_of_log.remove_prefix(size);

    for (int sentences = 0; sentences < kSentences;) {
      int32_t code = 0;
      PelorusObject* event = NmeaParser_GetEventData(parser, &code);
      if (code == PELORUS_EVENT_SENTENCE) ++sentences;
      // Of the two sentences that give each second's fix, the first will do.
      if (code == PELORUS_EVENT_FIX && sentences % kSentencesPerSecond == 0) {
        const Owned position{GpsFix_GetPosition(static_cast<PelorusGpsFix*>(event)), Position_Delete};
        Show(position, std::to_string(++redraws));
      }
      DescribeEvent(code, event);
    }
    // What is held depends on the view, so always end on the same one.
    Show(PositionAt(0, 0), "end");
  }

  FakeReceiver receiver{"COM1"};
  const std::string log = VoyageLog(3600);
  std::string_view rest_of_log = log;
  ScratchFolder folder;
  const ViewerInWindow viewer{120, 90};
  const Owned<PelorusNmeaParser> parser = NewParser(1);
  Owned<PelorusRectangle> marker{nullptr, Rectangle_Delete};
  Owned<PelorusLabel> caption{nullptr, Label_Delete};
  int redraws = 0;
};

TEST_F(Endurance, AnHourOfDrivingAddsNoMemoryThreadsOrDescriptors) {
  for (int i = 0; i < 2; ++i) DriveFiveMinutes();  // By now the route repeats itself, and the caches are full.
  const int64_t heap = HeapBytesInUse();
  const int64_t threads = CountEntries("/proc/self/task");
  const int64_t descriptors = CountEntries("/proc/self/fd");

  for (int i = 0; i < 10; ++i) DriveFiveMinutes();
  // The allocator keeps a little for each thread. Its smallest block, lost at each fix, would come to 96 kB.
  EXPECT_LT(HeapBytesInUse() - heap, 80'000);
  EXPECT_TRUE(Eventually([&] { return CountEntries("/proc/self/task") <= threads; }));  // The sender may be leaving.
  EXPECT_EQ(CountEntries("/proc/self/fd"), descriptors);
  EXPECT_EQ(redraws, 3600);
  EXPECT_EQ(viewer.Paint().At(60, 45), kRed);
}

}  // namespace
}  // namespace pelorus::test
