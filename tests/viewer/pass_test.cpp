// What happens in the middle of a pass, which an object of the test's own can stop at will.
#include <gtest/gtest.h>

#include <thread>

#include "support/eventually.h"
#include "support/picture.h"
#include "viewer/viewer.h"

namespace pelorus::test {
namespace {

// Holds a viewer's drawing pass still at a known point and checks what is drawn, painted and
// marked complete when the view is then changed, cancelled, queued again or closed. The fixture
// sets up a map with two probes; a test sets a probe's flags, starts a pass on another thread and
// waits until the probe counts a drawing. The pass then stays in that probe, so a stall must be
// lifted, or an abort heeded, before the test waits for the pass to end.
constexpr int32_t kWidth = 240, kHeight = 80;
constexpr uint32_t kBlack = 0, kErrorColor = 0xff8080;

// A black square that counts its drawings, and can be made to stall or fail after one.
class Probe final : public vxMapObject {
 public:
  Probe() : vxMapObject{MapObjectType::kRectangle} {
    // A width of 9 covers 10 pixels, so a probe is 10 x 10 = 100 black pixels, the unit of the
    // counts in the tests.
    SetWidth(9);
    SetHeight(9);
    GetBrush()->SetTransparent(0);
  }

  void Draw(vxDrawBuffer& canvas, const vxScreenRect* /*tiles*/, DrawListener& updater) override {
    const Drawing drawing = *BeginDraw(updater);
    canvas.DrawRectangle(drawing.top_left, drawing.bottom_right, *drawing.pen, drawing.brush.get());
    // Counted before the wait, so whoever sees the new count knows that the square is drawn and
    // the pass is held here.
    ++draws;
    EXPECT_TRUE(Eventually([this] { return !stall || (heeds_abort && IsAborted()); }));
    if (fail) Fail(errors::kUnknownFormat);
  }

  bool HasBegun(int count) const {
    return Eventually([&] { return draws == count; });
  }

  // Atomic because a test reads and sets these while a pass draws on another thread.
  std::atomic<int> draws{0};
  std::atomic<bool> stall{false}, heeds_abort{false}, fail{false};
};

// The view is centred on view pixel (0, 0), and has two probes on one buffered layer.
class Pass : public ::testing::Test {
 protected:
  Pass() { viewer_->OnDraw(0, 0, kWidth, kHeight, nullptr); }
  ~Pass() override { viewer_->Close(); }

  Ref<vxLayer> UseLayer(const char* name) {
    viewer_->ActiveMapData(MakeRef<vxString>("blank"));
    const Ref<vxLayer> layer = viewer_->ActiveLayer(MakeRef<vxString>(name));
    layer->SetBufferMode(LayerBufferMode::kBuffered);
    return layer;
  }

  Ref<Probe> AddProbe(int32_t x) {
    const auto probe = MakeRef<Probe>();
    probe->SetMap(viewer_->GetMap());
    // The window shows 40 pixels either way of y = 0 and 120 of x = 0, so -33 is in view and an x
    // of 5000 is not.
    probe->SetScreenXY(x, -33);
    viewer_->GetLayers()->AddObject(probe);
    return probe;
  }

  void Update() { viewer_->Update(kWidth, kHeight); }
  void UpdateAsync() { viewer_->UpdateAsync(kWidth, kHeight); }
  Picture Paint() {
    viewer_->OnDraw(0, 0, kWidth, kHeight, nullptr);
    return window_.Snapshot();
  }

  const PictureWindow window_{kWidth, kHeight};
  const Ref<vxViewer> viewer_ = MakeRef<vxViewer>();
  vxRefresh& refresh_ = *viewer_->GetRefreshObject();
  // The order of these members matters: the layer needs the viewer, and a probe goes on the layer
  // that was made active last.
  const Ref<vxLayer> layer_ = UseLayer("_main");
  const Ref<Probe> first_ = AddProbe(-50), second_ = AddProbe(50);
};

TEST_F(Pass, ABufferIsDrawnAgainOnlyForItsOwnChanges) {
  const Ref<Probe> far_off = AddProbe(5000);
  UseLayer("upper");
  const Ref<Probe> upper = AddProbe(0);
  Update();
  upper->SetScreenXY(20, 0);
  viewer_->SetOffsetX(3);  // Within the same tiles.
  Update();
  EXPECT_EQ(first_->draws, 1);
  EXPECT_EQ(upper->draws, 2);

  far_off->SetWidth(20);
  Update();
  Update();
  // Changing far_off redraws its whole layer, but once for two updates, and far_off itself is out
  // of view.
  EXPECT_EQ(first_->draws, 2);
  EXPECT_EQ(far_off->draws, 0);
  EXPECT_EQ(Paint().Count(kBlack), 300);
}

TEST_F(Pass, ItsProgressCanBePaintedAndChangesMeanwhileShowInTheNext) {
  first_->stall = true;
  viewer_->SetUpdateInterval(1);
  UpdateAsync();
  ASSERT_TRUE(first_->HasBegun(1));
  for (int tick = 0; tick < 3; ++tick) {
    refresh_.Wait();
    EXPECT_FALSE(refresh_.IsComplete());
    EXPECT_EQ(Paint().Count(kBlack), 100);
    refresh_.ReleasePass();
  }
  first_->SetWidth(19);
  // Lifted before Update, which would otherwise wait behind the held pass.
  first_->stall = false;
  Update();
  // The widened probe has 20 x 10 = 200 pixels and the other 100.
  EXPECT_EQ(Paint().Count(kBlack), 300);
  EXPECT_TRUE(Eventually([this] { return !refresh_.IsShared(); }));  // No timer holds it.
}

TEST_F(Pass, OneCancelWakesTheCallerAndAbortsOnlyTheObjectInHand) {
  first_->stall = second_->stall = first_->heeds_abort = second_->heeds_abort = true;
  std::thread caller{[this] { Update(); }};
  // Not an ASSERT, whose return would destroy a thread not yet joined and so terminate the
  // program.
  EXPECT_TRUE(first_->HasBegun(1));
  viewer_->CancelUpdate();
  caller.join();
  ASSERT_TRUE(second_->HasBegun(1));
  EXPECT_FALSE(first_->IsAborted() || second_->IsAborted() || refresh_.IsComplete());
  first_->stall = second_->stall = false;
  EXPECT_TRUE(Eventually([this] { return refresh_.IsComplete(); }));

  Update();
  EXPECT_EQ(first_->draws, 2);  // The buffer may have lacked a part of it.
}

TEST_F(Pass, AfterTwoCancelsItDoesNotCompleteButTheNextDoes) {
  first_->stall = true;
  UpdateAsync();
  ASSERT_TRUE(first_->HasBegun(1));
  viewer_->CancelUpdate();
  viewer_->CancelUpdate();
  first_->stall = false;
  // The first probe ignores aborts, and the pass still goes on to the second; only its completion
  // is lost.
  ASSERT_TRUE(second_->HasBegun(1));
  refresh_.Wait();
  EXPECT_FALSE(refresh_.IsComplete());

  UpdateAsync();
  refresh_.Wait();
  EXPECT_TRUE(refresh_.IsComplete());
  EXPECT_EQ(second_->draws, 2);
}

TEST_F(Pass, NoMoreThanTwoWaitBehindIt) {
  // Without a buffer each pass draws the probe, so its count is the number of passes: the held one
  // and two more, not 11 for all the requests.
  layer_->SetBufferMode(LayerBufferMode::kNotBuffered);
  first_->stall = true;
  UpdateAsync();
  ASSERT_TRUE(first_->HasBegun(1));
  for (int i = 0; i < 9; ++i) UpdateAsync();
  first_->stall = false;
  Update();
  EXPECT_EQ(first_->draws, 3);
}

TEST_F(Pass, ClosingStopsItAndDropsThoseBehindIt) {
  first_->stall = first_->heeds_abort = true;
  UpdateAsync();
  ASSERT_TRUE(first_->HasBegun(1));
  UpdateAsync();
  UseLayer("upper");
  const Ref<Probe> upper = AddProbe(0);
  // The held probe heeds the abort, so its stall need not be lifted first.
  viewer_->Open();
  EXPECT_EQ(second_->draws + upper->draws, 0);
  refresh_.Wait();
  EXPECT_FALSE(refresh_.IsComplete());

  UseLayer("_main")->SetBufferMode(LayerBufferMode::kNotBuffered);
  const Ref<Probe> later = AddProbe(0);
  Update();
  EXPECT_EQ(later->draws, 1);
  viewer_->Close();
  // The fixture's reference is the last one, so nothing left of a pass keeps the viewer alive.
  EXPECT_FALSE(viewer_->IsShared());
}

TEST_F(Pass, AFailingObjectEndsItsLayerAndIsShownInOneLabel) {
  const Ref<vxLayer> upper = UseLayer("upper");
  const Ref<Probe> above = AddProbe(0);
  first_->fail = true;
  for (int pass = 0; pass < 2; ++pass) {
    Update();
    EXPECT_FALSE(viewer_->Failed());
    ASSERT_EQ(upper->GetObjects().size(), 2U);
    // Indexes start at 1, so the label follows the probe; a size of 2 after the second pass too
    // shows that labels do not pile up.
    EXPECT_EQ(RefCast<vxLabel>(upper->GetObjectByIndex(2))->GetText()->View(), "10013: Unknown file format");
    const RECT box = Paint().BoxOf(kErrorColor);
    // The sum of the edges is twice the middle, so a centred label gives 240, or one off by
    // rounding.
    EXPECT_NEAR(box.left + box.right, kWidth, 1);
  }
  // It follows the failing probe on the same layer, while the layer above is drawn in both passes.
  EXPECT_EQ(second_->draws, 0);
  EXPECT_EQ(above->draws, 2);

  first_->fail = false;
  Update();
  EXPECT_EQ(upper->GetObjects().size(), 1U);
  EXPECT_EQ(Paint().Count(kErrorColor), 0);
  EXPECT_EQ(Paint().Count(kBlack), 300);
}

}  // namespace
}  // namespace pelorus::test
