// Updating in the background, and two threads that do everything to two viewers at once.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "support/eventually.h"
#include "support/map_library_writer.h"
#include "support/map_shapes.h"
#include "support/scratch.h"

namespace pelorus::test {
namespace {

// Updates viewers in the background and checks that waiting, holding, releasing, cancelling and
// shutting down neither hang nor show an old picture. The Background cases check single sequences,
// with colours that tell one step from another. In TwoThreads, two threads each play a seeded
// series of random entries from kActions on two viewers, which share the positions, pens and
// shapes of one World. After each round the threads are joined, and a viewer's picture must equal
// the one it draws once its caches are gone.
constexpr int32_t kWidth = 96, kHeight = 64;

TEST(Background, AFinishedPictureIsHeldUntilItIsReleased) {
  const ViewerInWindow viewer{kWidth, kHeight};
  PelorusRefresh* const refresh = viewer.Refresh();
  viewer.UpdateAsync();
  Refresh_Wait(refresh);  // There is no map, and so nothing to wait for.
  EXPECT_FALSE(Refresh_IsComplete(refresh));

  UsePlainMap(viewer, kWidth, kHeight);
  // Each colour is used once, so a picture from an earlier step cannot pass for the right one.
  for (uint32_t color = 2; color < 200; color += 2) {
    Viewer_SetBackground(viewer, OpaqueBrush(color));
    viewer.UpdateAsync();
    Refresh_Wait(refresh);
    Viewer_SetBackground(viewer, OpaqueBrush(color + 1));
    // The first picture is finished and held, so this pass must not replace it, and the wait
    // returns for the first.
    viewer.UpdateAsync();
    Refresh_Wait(refresh);
    ASSERT_TRUE(Refresh_IsComplete(refresh));
    ASSERT_EQ(viewer.Paint().At(0, 0), color);

    // The release lets the second pass finish without being asked for again. The release at the
    // end of the loop clears the way for the next colour.
    Refresh_Release(refresh);
    Refresh_Wait(refresh);
    ASSERT_TRUE(Refresh_IsComplete(refresh));
    ASSERT_EQ(viewer.Paint().At(0, 0), color + 1);
    Refresh_Release(refresh);
  }
}

TEST(Background, UpdateShowsThePresentWhateverCameBefore) {
  const ViewerInWindow viewer{kWidth, kHeight};
  UsePlainMap(viewer, kWidth, kHeight);
  // Every sequence of four: a background update, a cancel, a release, a change of interval.
  for (uint32_t sequence = 0; sequence < 256; ++sequence) {
    for (uint32_t step = 0; step < 4; ++step) {
      // Two bits of the sequence choose each step. 27 is 0b00011011, read from the low end as 3,
      // 2, 1, 0: interval, release, cancel, update.
      switch (sequence >> 2 * step & 3) {
        case 0: viewer.UpdateAsync(); break;
        case 1: Viewer_CancelUpdate(viewer); break;
        case 2: Refresh_Release(viewer.Refresh()); break;
        // Toggles between 1 and -1. The interval carries over into the next sequence, as the
        // viewer is the same.
        default: Viewer_SetUpdateInterval(viewer, Viewer_GetUpdateInterval(viewer) == 1 ? -1 : 1);
      }
    }
    Viewer_SetBackground(viewer, OpaqueBrush(sequence));
    // Whatever pass the steps left running or held, a plain update must come out complete and in
    // the newest colour.
    viewer.Update();
    ASSERT_TRUE(Refresh_IsComplete(viewer.Refresh())) << sequence;
    ASSERT_EQ(viewer.Paint().At(5, 5), sequence);
  }
}

TEST(Background, HeldPassesStarveNobodyAndAShutdownEndsThem) {
  std::vector<std::unique_ptr<ViewerInWindow>> viewers;
  for (int i = 0; i < 12; ++i) {
    // Each viewer is left with one finished picture held and a second pass asked for. All twelve
    // stay alive, so the wait of the last must return although eleven others are holding.
    const ViewerInWindow& viewer = *viewers.emplace_back(std::make_unique<ViewerInWindow>(kWidth, kHeight));
    UsePlainMap(viewer, kWidth, kHeight);
    viewer.UpdateAsync();
    Refresh_Wait(viewer.Refresh());
    viewer.UpdateAsync();
  }
  const ViewerInWindow& viewer = *viewers.front();
  Viewer_Shutdown();
  Viewer_SetBackground(viewer, OpaqueBrush(kRed));
  // After the shutdown an update does not even draw the background, and the wait below must return
  // all the same.
  EXPECT_EQ(viewer.Show().At(0, 0), kWhite);
  viewer.UpdateAsync();
  Refresh_Wait(viewer.Refresh());

  // Creating another viewer starts the drawing again, also for a viewer that was there before.
  CloseAndDelete(Viewer_New());
  EXPECT_EQ(viewer.Show().At(0, 0), kRed);
}

TEST(Background, ALoneRefreshWaitsForARelease) {
  const Owned refresh{Refresh_New(), Refresh_Delete};
  std::atomic<bool> woken{false};
  // Declared after the flag it writes, because the jthread joins in its destructor and the flag
  // must live until then.
  const std::jthread waiter{[&] {
    Refresh_Wait(refresh);
    woken = true;
  }};
  // Releases again on each try, since a single release might come before the waiter has begun to
  // wait.
  EXPECT_TRUE(Eventually([&] { return Refresh_Release(refresh), woken.load(); }));
  EXPECT_FALSE(Refresh_IsComplete(refresh));
}

// What the threads share. To try another kind of object, add it to Populate and its edits to kActions.
struct World {
  World() {
    MapEntry chart{.name = "chart",
                   .grid = PELORUS_GRID_UTM_NORTH,
                   .zone = "32",
                   .affine = {570000, 5540000, 700, 0, 0, -1100},
                   .tile_width = 32,
                   .tile_height = 32,
                   .picture = NoisePicture(160, 128, 8)};
    library = MapLibraryWriter{}
                  .AddMap(chart)
                  .AddIcon({.name = "boat", .picture = NoisePicture(9, 7)})
                  .Save(folder / "maps.lib")
                  .u16string();
    // The first island runs past the edges of the 96 by 64 window, and the second lies within it.
    // The table has one row for each, in the same order, and shares the base name by which a
    // shapefile finds its attributes.
    WriteShapefile(folder / "isles.shp", PELORUS_SHAPE_POLYGON,
                   {{RingOverPixels(60, -20, 200, 30)}, {RingOverPixels(5, 40, 25, 60)}});
    WriteWholeFile(folder / "isles.dbf", PackTable({{"NAME", 'C', 3}}, {{"Als"}, {"Fur"}}));
    Shape_SetDatumGridTemplate(track, NewPosition());
    // The arrow's nodes are pixels about a point, which is why Populate gives it a position and
    // the track none.
    Shape_SetPixelShape(arrow, 1);
  }

  // Each call may find the viewer closed by the other thread.
  void Populate(PelorusViewer* viewer) const {
    // A null result is skipped before any edit. Shapes, pen, label template and positions come
    // from the World, so a change to one of them by either thread reaches objects in both viewers.
    if (const auto isles = AddShapeFile(viewer, OpenOnWgs84(folder / "isles.shp")); isles.get()) {
      MapShapeFile_SetBorder(isles, pen);
      MapShapeFile_SetLabelTemplate(isles, labels);
      MapShapeFile_SetShowLabels(isles, 1);
    }
    if (const auto drawn = AddShape(viewer, track); drawn.get())
      MapShape_SetNodeTemplate(drawn, dot, PELORUS_OBJECT_ELLIPSE);
    if (const auto drawn = AddShape(viewer, arrow); drawn.get()) MapShape_SetPosition(drawn, centre);
    AddSquare(viewer, boat, 12, kRed);
    if (const Owned icon{Viewer_NewIcon(viewer, u"boat"), Icon_Delete}; icon.get()) Icon_SetPosition(icon, centre);
    if (const Owned line{Viewer_NewLine(viewer), Line_Delete}; line.get()) {
      Line_SetPosition1(line, boat);
      Line_SetPosition2(line, centre);
      Line_SetPen(line, pen);
    }
    if (const Owned label{Viewer_NewLabel(viewer), Label_Delete}; label.get()) {
      Label_SetPosition(label, boat);
      Label_SetOffsetY(label, 15);
      Label_SetText(label, u"Boat");
    }
  }

  ScratchFolder folder;
  std::u16string library;
  // The actions move both positions, and the last comparison puts them back on these pixels.
  Owned<PelorusPosition> centre = AtPixel(48, 32), boat = AtPixel(30, 20);
  Owned<PelorusPen> pen = PenOf(kBlue, 2);
  Owned<PelorusShape> track = MakeShape({{NodeAtPixel(50, 50), NodeAtPixel(80, 60), NodeAtPixel(90, 40)}});
  Owned<PelorusShape> arrow = MakeShape({{{-6, 6}, {0, -9}, {6, 6}}});
  Owned<PelorusEllipse> dot = Dot(kGreen, 4);
  Owned<PelorusLabelTemplate> labels{LabelTemplate_New(), LabelTemplate_Delete};
};

// One thing that a thread does to a viewer. The number is random, from 0 to 59.
struct Turn {
  Owned<PelorusLayer> Layer() const {
    // Asking for a layer also activates it, so this steers later turns that work on the active
    // layer.
    return {Viewer_ActiveLayer(viewer, number % 2 ? u"_main" : u"upper"), Layer_Delete};
  }

  // Calls `edit` with an object of the active layer and its type, if there is one.
  void WithObject(const std::function<void(PelorusMapObject*, int32_t)>& edit) const {
    int32_t type = 0;
    // Indices run from 1 to 10; where the layer has fewer objects the result is null and the edit
    // is skipped.
    PelorusMapObject* const object = Viewer_GetByIndex(viewer, 1 + number % 10, &type);
    if (object) edit(object, type);
    // Gives back the handle for any kind of object, also after `edit` has removed it from the
    // viewer, so the callback must not release it.
    Line_Delete(static_cast<PelorusLine*>(object));
  }

  const World& world;
  PelorusViewer* viewer;
  int32_t number;
};

// Chooses the cast by the type that came with the object, since the pointer alone does not tell
// its kind. A kind without a branch stays as it is.
void Edit(const Turn& turn, PelorusMapObject* object, int32_t type) {
  if (type == PELORUS_OBJECT_ICON) Set(Icon_SetRotation, static_cast<PelorusIcon*>(object), turn.number);
  if (type == PELORUS_OBJECT_LINE) Line_SetPen(static_cast<PelorusLine*>(object), PenOf(kGreen, turn.number % 4));
  if (type == PELORUS_OBJECT_RECTANGLE) Rectangle_SetBrush(static_cast<PelorusRectangle*>(object), OpaqueBrush(kBlue));
  if (type == PELORUS_OBJECT_LABEL) {
    Label_SetText(static_cast<PelorusLabel*>(object), Widen(std::to_string(turn.number)).c_str());
    Label_SetTextFont(static_cast<PelorusLabel*>(object), Owned{TextFont_New(), TextFont_Delete});
  }
  if (type == PELORUS_OBJECT_MAP_SHAPE) {
    MapShape_SetBackground(static_cast<PelorusMapShape*>(object), OpaqueBrush(kGreen));
    MapShape_SetNodeObject(static_cast<PelorusMapShape*>(object), 1, Dot(kBlue, 5),
                           turn.number < 30 ? PELORUS_OBJECT_ELLIPSE : 0);
  }
  if (type == PELORUS_OBJECT_MAP_SHAPE_FILE) {
    MapShapeFile_SetNodeTemplate(static_cast<PelorusMapShapeFile*>(object), Dot(kBlue, 3), PELORUS_OBJECT_ELLIPSE);
    MapShapeFile_SetShowLabels(static_cast<PelorusMapShapeFile*>(object), turn.number < 40);
  }
}

using Action = void (*)(const Turn&);

// The lambdas capture nothing, so they convert to plain function pointers and get what they need
// from the Turn. Adding an entry changes what each seed plays, because Play picks by the size of
// this list.
constexpr Action kActions[] = {
    [](const Turn& t) { Viewer_Update(t.viewer, kWidth, kHeight); },
    [](const Turn& t) { Viewer_UpdateAsync(t.viewer, kWidth, kHeight); },
    [](const Turn& t) {
      Viewer_UpdateAsync(t.viewer, kWidth, kHeight);
      // The other thread may cancel, release or close between the two calls, and the wait must
      // still return.
      Refresh_Wait(Viewer_GetRefreshObject(t.viewer));
    },
    [](const Turn& t) { Viewer_CancelUpdate(t.viewer); },
    [](const Turn& t) { Refresh_Release(Viewer_GetRefreshObject(t.viewer)); },
    [](const Turn& t) { Viewer_SetUpdateInterval(t.viewer, t.number % 3 - 1); },
    [](const Turn& t) { Viewer_OnDraw(t.viewer, 0, 0, kWidth - t.number % 2, kHeight, nullptr); },
    [](const Turn& t) {
      // Of the 60 numbers six close, six open, one merges and one shuts down. The other 46 do
      // nothing, which keeps these drastic steps rare.
      if (t.number < 6) Viewer_Close(t.viewer);
      if (t.number >= 54) Viewer_Open(t.viewer, t.world.library.c_str(), nullptr);
      if (t.number == 30) Viewer_Merge(t.viewer, t.world.library.c_str(), nullptr);
      // A new viewer must follow the shutdown, or the viewers would stay without new pictures
      // until one is made.
      if (t.number == 31) Viewer_Shutdown(), CloseAndDelete(Viewer_New());
    },
    [](const Turn& t) {
      t.number % 2 ? UsePlainMap(t.viewer, kWidth, kHeight) : Map_Delete(Viewer_ActiveMapData(t.viewer, u"_main"));
      Viewer_SetPosition(t.viewer, t.world.centre);
    },
    [](const Turn& t) { Set(Viewer_SetZoom, t.viewer, 1 + t.number % 3 * 0.5); },
    [](const Turn& t) { Set(Viewer_SetRotation, t.viewer, t.number % 3 * 40); },
    [](const Turn& t) { Viewer_SetBackground(t.viewer, OpaqueBrush(static_cast<uint32_t>(t.number))); },
    [](const Turn& t) { MoveToPixel(t.number % 2 ? t.world.boat : t.world.centre, t.number, 60 - t.number); },
    [](const Turn& t) { Pen_SetRed(t.world.pen, t.number); },
    [](const Turn& t) { Set(Shape_SetX, t.world.track, NodeAtPixel(40 + t.number, 0).x); },
    [](const Turn& t) {
      LabelTemplate_SetTransparency(t.world.labels, t.number % 2);
      LabelTemplate_SetBorder(t.world.labels, PenOf(kGreen, t.number % 3));
    },
    [](const Turn& t) { t.world.Populate(t.viewer); },
    [](const Turn& t) { t.WithObject([&](PelorusMapObject* object, int32_t type) { Edit(t, object, type); }); },
    [](const Turn& t) {
      t.WithObject([&](PelorusMapObject* object, int32_t type) {
        // Numbers below 40 remove the object, and the rest send it to the bottom of its layer.
        t.number < 40 ? Viewer_DeleteObject(t.viewer, object, type) : Viewer_SetIndex(t.viewer, object, type, 1);
      });
    },
    [](const Turn& t) {
      const Owned layer = t.Layer();
      if (!layer.get()) return;
      Layer_SetBufferMode(layer, t.number % 3);
      Layer_SetEnabled(layer, t.number < 50);
      Layer_SetTransparentColor(layer, t.number, 1, 2);
      // A multiple of 10 is even, so it is the layer `upper` that is cleared.
      if (t.number % 10 == 0) Layer_Clear(layer);
    },
    [](const Turn& t) {
      const Owned layers{Viewer_GetLayers(t.viewer), Layers_Delete};
      if (layers.get()) t.number < 10 ? Layers_DeleteLayer(layers, t.Layer()) : Layers_SetIndex(layers, t.Layer(), 1);
    },
    [](const Turn& t) {
      int32_t type = 0;
      Position_Delete(
          Viewer_Point2Position(t.viewer, Owned{Viewer_Position2Point(t.viewer, t.world.boat), Point_Delete}));
      Line_Delete(static_cast<PelorusLine*>(Viewer_GetByPosition(t.viewer, t.world.boat, nullptr, 0, &type)));
    },
};

class TwoThreads : public ::testing::Test {
 protected:
  // The seed fixes the actions, viewers and numbers, as the braces are evaluated from left to
  // right. How the two threads interleave is left to chance.
  void Play(uint32_t seed) const {
    std::mt19937 random{seed};
    for (int turn = 0; turn < 60; ++turn) {
      kActions[random() % std::size(kActions)]({world_, viewers_[random() % 2], static_cast<int32_t>(random() % 60)});
    }
  }

  Picture Show(PelorusViewer* viewer) const {
    // One window serves both viewers, so their pictures are taken one after the other, once no
    // thread is playing.
    Viewer_SetSize(viewer, kWidth, kHeight);
    Viewer_Update(viewer, kWidth, kHeight);
    Viewer_OnDraw(viewer, 0, 0, kWidth, kHeight, nullptr);
    return window_.Snapshot();
  }

  // Once the viewer has been to another map and back, it has kept no tiles, projections or buffers.
  Picture ShowAfresh(PelorusViewer* viewer) const {
    const Owned library{Viewer_GetMapLib(viewer), MapLib_Delete};
    // Fetched before `other` is activated, because "_active" then means that map and the way back
    // needs this name.
    const Owned active{Viewer_ActiveMapData(viewer, u"_active"), Map_Delete};
    const Owned other{Viewer_ActiveMapData(viewer, u"other"), Map_Delete};
    Show(viewer);
    Map_Delete(Viewer_ActiveMapData(viewer, Widen(Get(Map_GetName, active)).c_str()));
    // Takes the helper map out again, so that it does not stay in the library for the next round.
    MapLib_RemoveMap(library, other);
    return Show(viewer);
  }

  // Members are destroyed in reverse order, so the viewers go before the window and the World
  // whose objects they use.
  const World world_;
  const PictureWindow window_{kWidth, kHeight};
  const Owned<PelorusViewer> viewers_[2] = {{Viewer_New(), CloseAndDelete}, {Viewer_New(), CloseAndDelete}};
};

TEST_F(TwoThreads, NeitherCrashNorHangNorLeaveAStalePicture) {
  for (uint32_t round = 0; round < 25; ++round) {
    {
      // The rounds use seeds 0 to 49, each once. The jthread joins at the end of the block, so no
      // turn runs while the pictures are compared.
      const std::jthread other{[&] { Play(2 * round); }};
      Play(2 * round + 1);
    }
    for (PelorusViewer* viewer : viewers_) {
      // A round may leave a viewer without a map, and merging the library gives it one to draw.
      if (!Owned{Viewer_ActiveMapData(viewer, u"_active"), Map_Delete}.get()) {
        Viewer_Merge(viewer, world_.library.c_str(), nullptr);
      }
      // The order matters: `next` has to come from whatever the round left cached, which
      // ShowAfresh then discards.
      const Picture next = Show(viewer), right = ShowAfresh(viewer);
      ASSERT_TRUE(next == right) << "round " << round << ": " << next.Keep("next") << right.Keep("right");
    }
  }

  // And both still show what a new viewer does.
  const auto show_anew = [&](PelorusViewer* viewer) {
    Viewer_Open(viewer, world_.library.c_str(), nullptr);
    Viewer_SetPosition(viewer, world_.centre);
    world_.Populate(viewer);
    return Show(viewer);
  };
  // The turns have moved both shared positions. Other edits, such as the pen's red and the track's
  // x, stay, so the expected picture is drawn now by a new viewer and not fixed in advance.
  MoveToPixel(world_.centre, 48, 32);
  MoveToPixel(world_.boat, 30, 20);
  const Picture expected = show_anew(Owned{Viewer_New(), CloseAndDelete});
  // Keeps two empty pictures from passing as equal. The square of size 12 covers 13 by 13 = 169
  // pixels, less what is drawn over it.
  EXPECT_GT(expected.Count(kRed), 100);
  for (PelorusViewer* viewer : viewers_) EXPECT_TRUE(show_anew(viewer) == expected);
}

}  // namespace
}  // namespace pelorus::test
