// Lines, rectangles, ellipses and labels, and the layers that hold them.
#include <gmock/gmock.h>

#include <vector>

#include "support/viewer.h"

namespace pelorus::test {
namespace {

using ::testing::ElementsAre;

// Draws map objects on a small plain map and checks their pixels, sizes, order and hit tests
// against each other. The Objects fixture gives each case a viewer and a layer whose buffer mode
// is the test parameter. A case sets properties, takes a picture with Show and compares it with
// what Hit or a query by position returns. Owned releases the handles, while the layer keeps the
// objects themselves. The cases on layer order, buffering and objects without a map do without the
// fixture.
constexpr int32_t kWidth = 200, kHeight = 120;

// Left, top, width and height of the pixels of one colour.
std::vector<int32_t> Extent(const Picture& picture, uint32_t color) {
  // The right and bottom of the box are exclusive: pixels 10 to 51 give left 10, right 52 and so a
  // width of 42.
  const RECT box = picture.BoxOf(color);
  return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

// Casts any kind of object to a line, because the queries return the base type and one deleter has
// to serve for all kinds.
void DeleteAny(PelorusMapObject* object) { Line_Delete(static_cast<PelorusLine*>(object)); }

// Each test runs on a plain and on a buffered layer.
class Objects : public ::testing::TestWithParam<int32_t> {
 protected:
  Objects() {
    UsePlainMap(viewer_, kWidth, kHeight);
    UseLayer(u"_main");
  }

  Owned<PelorusLayer> UseLayer(const char16_t* name) {
    // Activating a name that is not there yet creates the layer, and objects added afterwards land
    // on it.
    Owned layer{Viewer_ActiveLayer(viewer_, name), Layer_Delete};
    Layer_SetBufferMode(layer, GetParam());
    return layer;
  }

  // The layer keeps the object alive.
  PelorusMapObject* Hit(int32_t x, int32_t y) {
    // Reset first, so that a miss shows as -1 and not as the type of the previous hit.
    type_ = -1;
    // The temporary gives the handle back when the statement ends, so the result is for comparing
    // and must not be deleted again.
    return Owned{Viewer_GetByPoint(viewer_, PointAt(x, y), &type_), DeleteAny};
  }

  ViewerInWindow viewer_{kWidth, kHeight};
  int32_t type_ = -1;
};

// Both modes must give the same pixels. A buffered layer drops its transparent colour, so the
// fixture's cases do not paint in the default one, grey.
INSTANTIATE_TEST_SUITE_P(Buffering, Objects, ::testing::Values(PELORUS_BUFFER_NEVER, PELORUS_BUFFER_ALWAYS));

TEST_P(Objects, ARectangleIsExactToThePixelAndFollowsItsCorners) {
  const Owned rectangle{Viewer_NewRectangle(viewer_), Rectangle_Delete};
  const Owned corner = AtPixel(51, 20);
  Rectangle_SetPosition1(rectangle, corner);
  // The corners are given as top right and bottom left, so the box has to be sorted from them.
  Rectangle_SetPosition2(rectangle, AtPixel(10, 45));
  Rectangle_SetPen(rectangle, PenOf(kRed, 3));
  Rectangle_SetBrush(rectangle, OpaqueBrush(kGreen));
  Picture shown = viewer_.Show();
  // Both corner pixels belong to the rectangle: 51 - 10 + 1 = 42 by 45 - 20 + 1 = 26. The pen of 3
  // lies wholly inside, which leaves 36 by 20 for the brush.
  EXPECT_THAT(Extent(shown, kRed), ElementsAre(10, 20, 42, 26));
  EXPECT_THAT(Extent(shown, kGreen), ElementsAre(13, 23, 36, 20));
  EXPECT_EQ(Rectangle_GetWidth(rectangle), 41);
  EXPECT_EQ(Hit(51, 45), rectangle);
  EXPECT_EQ(type_, PELORUS_OBJECT_RECTANGLE);
  EXPECT_EQ(Hit(52, 45), nullptr);
  EXPECT_EQ(type_, -1);

  // The rectangle refers to its position and brush, so changing either one is enough to change the
  // next picture.
  MoveToPixel(corner, 30, 5);
  SetColor(Owned{Rectangle_GetBrush(rectangle), Brush_Delete}, kBlue);
  shown = viewer_.Show();
  EXPECT_THAT(Extent(shown, kRed), ElementsAre(10, 5, 21, 41));
  EXPECT_EQ(shown.Count(kBlue), 15 * 35);

  // A new width is spread about the middle: the centre of 10 to 30 is 20, so 30 gives 5 to 35. The
  // offset moves the top from 5 to 9.
  Rectangle_SetWidth(rectangle, 30);
  Rectangle_SetOffsetY(rectangle, 4);
  EXPECT_THAT(Extent(viewer_.Show(), kRed), ElementsAre(5, 9, 31, 41));
  // A null pen is refused with an error, and the old pen stays.
  Rectangle_SetPen(rectangle, nullptr);
  EXPECT_EQ(ErrorOf(rectangle), "10003 Parameter not a valid object!");
  EXPECT_THAT(Extent(viewer_.Show(), kRed), ElementsAre(5, 9, 31, 41));
}

TEST_P(Objects, ALineIsHitWithinHalfItsPenAndInsideItsBox) {
  const Owned line{Viewer_NewLine(viewer_), Line_Delete};
  const Owned from = AtPixel(0, 0), to = AtPixel(0, 0);
  EXPECT_EQ(viewer_.Show().Count(kWhite), kWidth * kHeight);
  Line_SetPosition1(line, from);
  Line_SetPosition2(line, to);
  Line_SetPen(line, PenOf(kRed, 4));
  // With a pen of 4 the limit is 2 pixels, measured at right angles. At x 20 the first line is at
  // y 15, so (20, 17) is about 1.8 away and (20, 18) about 2.7. The point must also lie in the box
  // of the two ends: (31, 20) is past it, and the flat box of a horizontal line excludes (20, 11).
  // A line of no length is not hit.
  const struct {
    POINT from, to, point;
    bool hit;
  } cases[] = {
      {{10, 10}, {30, 20}, {20, 17}, true},  {{10, 10}, {30, 20}, {20, 18}, false},
      {{10, 10}, {30, 20}, {31, 20}, false}, {{30, 10}, {10, 20}, {12, 19}, true},
      {{30, 10}, {10, 20}, {12, 11}, false}, {{10, 40}, {20, 10}, {17, 25}, true},
      {{10, 40}, {20, 10}, {18, 25}, false}, {{10, 10}, {30, 10}, {30, 10}, true},
      {{10, 10}, {30, 10}, {20, 11}, false}, {{10, 10}, {10, 30}, {10, 15}, true},
      {{10, 10}, {10, 10}, {10, 10}, false},
  };
  for (const auto& test : cases) {
    MoveToPixel(from, test.from.x, test.from.y);
    MoveToPixel(to, test.to.x, test.to.y);
    // Hit runs before type_ is read, as && fixes the order. The pointer difference prints the
    // index of the failing row.
    EXPECT_EQ(Hit(test.point.x, test.point.y) == line && type_ == PELORUS_OBJECT_LINE, test.hit) << &test - cases;
  }

  // Into the other diagonal of the same box, and then zoomed.
  Line_SetPen(line, PenOf(kRed));
  MoveToPixel(from, 90, 50);
  MoveToPixel(to, 110, 70);
  EXPECT_THAT(Extent(viewer_.Show(), kRed), ElementsAre(90, 50, 21, 21));
  MoveToPixel(from, 110, 50);
  MoveToPixel(to, 90, 70);
  EXPECT_EQ(viewer_.Show().At(110, 50), kRed);
  Set(Viewer_SetZoom, viewer_, 3);
  // Zooming keeps the middle of the view, (100, 60), in place: (110, 50) is 10 right of and 10
  // above it, and three times that gives (130, 30).
  EXPECT_EQ(viewer_.Show().At(130, 30), kRed);
}

TEST_P(Objects, AnEllipseFillsItsBoxAndIsHitOnlyInside) {
  const Owned ellipse{Viewer_NewEllipse(viewer_), Ellipse_Delete};
  Ellipse_SetPosition(ellipse, AtPixel(110, 55));
  EXPECT_EQ(Hit(110, 55), nullptr);
  Ellipse_SetWidth(ellipse, 20);
  Ellipse_SetHeight(ellipse, 10);
  Ellipse_SetBrush(ellipse, OpaqueBrush(kGreen));
  const Picture shown = viewer_.Show();
  EXPECT_THAT(Extent(shown, kBlack), ElementsAre(100, 50, 21, 11));
  EXPECT_EQ(shown.At(110, 55), kGreen);
  // The corner of the box lies outside the curve, while the last pixel of the middle row still
  // counts as inside.
  EXPECT_EQ(Hit(100, 50), nullptr);
  EXPECT_EQ(Hit(120, 55), ellipse);
  EXPECT_EQ(type_, PELORUS_OBJECT_ELLIPSE);

  // A null position is accepted, and takes the ellipse out of both the picture and the hit tests.
  Ellipse_SetPosition(ellipse, nullptr);
  EXPECT_EQ(viewer_.Show().Count(kWhite), kWidth * kHeight);
  EXPECT_EQ(Hit(110, 55), nullptr);
}

TEST_P(Objects, ALabelIsMeasuredOnceDrawnAndFramedToThePixel) {
  const Owned label{Viewer_NewLabel(viewer_), Label_Delete};
  EXPECT_EQ(Get(Label_GetText, label), "");
  Label_SetText(label, u"Outer harbour");
  Label_SetPosition(label, AtPixel(20, 30));
  Label_SetAlignX(label, PELORUS_ALIGN_LEFT);
  Label_SetAlignY(label, PELORUS_ALIGN_TOP);
  // The size stays 0 until a first drawing has measured the text.
  EXPECT_EQ(Label_GetWidth(label), 0);
  EXPECT_GT(viewer_.Show().Count(kBlack), 50);
  const int32_t width = Label_GetWidth(label), height = Label_GetHeight(label);

  // The margin of pen and padding is added on each side by the measuring, and again by the label.
  Label_SetPen(label, PenOf(kRed));
  Label_SetBrush(label, OpaqueBrush(kGreen));
  // A margin of 3, added twice on each of two sides, makes 12.
  EXPECT_THAT(Extent(viewer_.Show(), kRed), ElementsAre(20, 30, width + 12, height + 12));
  // The hit box includes its right edge, one pixel beyond the last red one at 20 + width + 11.
  EXPECT_EQ(Hit(20 + width + 12, 30), label);
  EXPECT_EQ(type_, PELORUS_OBJECT_LABEL);

  Label_SetTextVAlign(label, PELORUS_ALIGN_TOP);
  // Too narrow for the text on one line, so it wraps, and the height follows without another Show.
  Label_SetWidth(label, width - 10);
  EXPECT_EQ(Label_GetWidth(label), width - 10);
  EXPECT_GT(Label_GetHeight(label), 2 * height);

  Label_SetWidth(label, 150);
  Label_SetHeight(label, 60);
  Label_SetTextHAlign(label, PELORUS_ALIGN_RIGHT);
  // A vertical value is refused for the horizontal alignment. The right alignment stays, as the
  // place of the black text shows below.
  Label_SetTextHAlign(label, PELORUS_ALIGN_TOP);
  EXPECT_EQ(ErrorOf(label), "10003 Invalid parameter!");
  Label_SetBrush(label, nullptr);
  EXPECT_EQ(ErrorOf(label), "10003 Parameter not a valid object!");
  const Picture shown = viewer_.Show();
  EXPECT_THAT(Extent(shown, kRed), ElementsAre(20, 30, 150, 60));
  EXPECT_NEAR(shown.BoxOf(kBlack).right, 20 + 150 - 3, 2);
}

// View pixels left of and above the origin are whole pixels too: -0.5 lies in pixel -1, where the object is drawn.
TEST_P(Objects, AreHitLeftOfAndAboveTheOriginWhereTheyLie) {
  const Owned here = AtPixel(-1, -1);
  const Owned label{Viewer_NewLabel(viewer_), Label_Delete};
  Label_SetPosition(label, here);
  Label_SetWidth(label, 10);
  Label_SetHeight(label, 10);
  Label_SetAlignX(label, PELORUS_ALIGN_RIGHT);
  Label_SetAlignY(label, PELORUS_ALIGN_BOTTOM);
  // A null object and type 0 start the search at the top.
  EXPECT_EQ(Owned(Viewer_GetByPosition(viewer_, here, nullptr, 0, &type_), DeleteAny).get(), label);

  Viewer_DeleteObject(viewer_, label, PELORUS_OBJECT_LABEL);
  const Owned ellipse{Viewer_NewEllipse(viewer_), Ellipse_Delete};
  Ellipse_SetPosition(ellipse, here);
  Ellipse_SetWidth(ellipse, 2);
  Ellipse_SetHeight(ellipse, 2);
  // Handed on as an object, the point keeps its fraction; one rebuilt from the integer getters
  // would lie in pixel 0 instead of -1.
  const Owned point{Viewer_Position2Point(viewer_, here), Point_Delete};
  EXPECT_EQ(Owned(Viewer_GetByPoint(viewer_, point, &type_), DeleteAny).get(), ellipse);
  // The exported integer form still truncates toward zero.
  EXPECT_EQ(Point_GetX(point), 0);
}

// Without a map a line drops the position it is given, while a plain number such as the label's
// width is kept.
TEST(LooseObjects, KeepNoPositionsWithoutAMap) {
  const Owned line{Line_New(), Line_Delete};
  Line_SetPosition1(line, AtPixel(1, 1));
  EXPECT_EQ(Line_GetPosition1(line), nullptr);
  const Owned label{Label_New(), Label_Delete};
  Label_SetWidth(label, 40);
  EXPECT_EQ(Label_GetWidth(label), 40);
  EXPECT_EQ(Label_GetHeight(label), 0);
  EXPECT_EQ(Brush_GetRed(Owned{Label_GetBrush(label), Brush_Delete}), 255);
}

TEST_P(Objects, ThePictureAndTheHitTestsAgreeOnWhatIsOnTop) {
  const Owned here = AtPixel(50, 50), moving = AtPixel(50, 50);
  const Owned red = AddSquare(viewer_, here, 10, kRed), green = AddSquare(viewer_, moving, 10, kGreen);
  const Owned upper = UseLayer(u"upper");
  const Owned blue = AddSquare(viewer_, here, 10, kBlue);
  const Owned layers{Viewer_GetLayers(viewer_), Layers_Delete};
  for (PelorusRectangle* square : {red.get(), green.get(), blue.get()}) Rectangle_SetID(square, 7);

  // Everything at that place, from the top down, of which the picture must show the first.
  const auto pile = [&] {
    std::vector<uint32_t> colors;
    PelorusMapObject* found = nullptr;
    // Each find is the starting point of the next search, and null ends the loop. The old type_ is
    // passed by value before the call overwrites it.
    while ((found = Owned{Viewer_GetByPosition(viewer_, here, found, type_, &type_), DeleteAny})) {
      colors.push_back(found == red ? kRed : found == green ? kGreen : kBlue);
    }
    EXPECT_EQ(viewer_.Show().At(50, 50), colors.empty() ? kWhite : colors.front());
    return colors;
  };
  EXPECT_THAT(pile(), ElementsAre(kBlue, kGreen, kRed));
  Layer_SetEnabled(upper, 0);
  EXPECT_THAT(pile(), ElementsAre(kGreen, kRed));
  MoveToPixel(moving, 5000, 50);
  EXPECT_THAT(pile(), ElementsAre(kRed));
  MoveToPixel(moving, 54, 54);
  // Index 1 is the bottom of the layer, so red comes out on top with index 2. Moved to (54, 54),
  // green still covers (50, 50).
  Viewer_SetIndex(viewer_, green, PELORUS_OBJECT_RECTANGLE, 1);
  EXPECT_THAT(pile(), ElementsAre(kRed, kGreen));
  EXPECT_EQ(Viewer_GetIndex(viewer_, red, PELORUS_OBJECT_RECTANGLE), 2);
  EXPECT_EQ(Viewer_GetIndex(viewer_, red, 0), 0);

  // The hidden layer must not come back with the picture of an earlier view.
  Viewer_SetOffsetX(viewer_, 600);
  // Without an update in between, the offset would be back at 0 before any other view had been
  // drawn.
  viewer_.Update();
  Viewer_SetOffsetX(viewer_, 0);
  Layer_SetEnabled(upper, 1);
  Layers_SetIndex(layers, upper, 1);
  EXPECT_THAT(pile(), ElementsAre(kRed, kGreen, kBlue));
  Viewer_DeleteObject(viewer_, red, PELORUS_OBJECT_RECTANGLE);
  EXPECT_THAT(pile(), ElementsAre(kGreen, kBlue));
  // Green and blue share ID 7, and the one on top is found. An index counts within the active
  // layer, `upper`, where blue is alone.
  EXPECT_EQ(Owned(Viewer_GetByID(viewer_, 7, &type_), DeleteAny).get(), green);
  EXPECT_EQ(Owned(Viewer_GetByIndex(viewer_, 1, &type_), DeleteAny).get(), blue);
  Layers_DeleteLayer(layers, Owned{Layers_GetByName(layers, u"_MAIN"), Layer_Delete});
  EXPECT_THAT(pile(), ElementsAre(kBlue));
  Layers_DeleteLayer(layers, upper);
  EXPECT_THAT(pile(), ElementsAre());
  // The removed layer lives on through its handle and still holds its object.
  EXPECT_TRUE(Layer_IsObjectOnLayer(upper, blue));
}

TEST_P(Objects, ConversionsLeaveTheDrawnViewAlone) {
  const Owned square = AddSquare(viewer_, AtPixel(50, 40), 4, kRed);
  viewer_.Update();
  Set(Viewer_SetZoom, viewer_, 4);
  // No update follows the zoom, so the left edge is still 0 and the middle of pixel 50 gives 50.5
  // * 4 = 202. The hit test keeps to the picture last drawn, at the old zoom.
  const Owned point{Viewer_Position2Point(viewer_, AtPixel(50, 40)), Point_Delete};
  EXPECT_NEAR(Point_GetX(point), 202, 1);
  EXPECT_EQ(Hit(50, 40), square);
  EXPECT_EQ(Viewer_GetLeft(viewer_), 0);
}

TEST(Layers, AreNamedAndOrdered) {
  const ViewerInWindow viewer{kWidth, kHeight};
  UsePlainMap(viewer, kWidth, kHeight);
  const Owned layers{Viewer_GetLayers(viewer), Layers_Delete};
  const auto names = [&] {
    std::string all;
    for (int32_t i = 1; i <= Layers_GetCount(layers); ++i) {
      all += Get(Layer_GetName, Owned{Layers_GetByIndex(layers, i), Layer_Delete}) + ' ';
    }
    return all;
  };
  const auto activate = [&](const char16_t* name) {
    return Get(Layer_GetName, Owned{Viewer_ActiveLayer(viewer, name), Layer_Delete});
  };

  const Owned track{Layers_NewLayer(layers, u"Track"), Layer_Delete};
  // Creating Track did not activate it; "_active" stands for the layer that is active now.
  EXPECT_EQ(activate(u"_active"), "_main");
  // Names are compared without regard to case, so this one is taken.
  EXPECT_EQ(Layers_NewLayer(layers, u"_MAIN"), nullptr);
  EXPECT_EQ(ErrorOf(layers), "10003 Layer with that name already exists");
  EXPECT_EQ(activate(u"marks"), "marks");
  EXPECT_EQ(activate(u"TRACK"), "Track");
  // A refused name leaves the active layer as it was and the error on the viewer.
  EXPECT_EQ(activate(u""), "Track");
  EXPECT_EQ(ErrorOf(viewer), "10003 Name cannot be zero length");
  EXPECT_EQ(names(), "_main Track marks ");
  // An index of -1 moves a layer to the end, and 0 to the front.
  Layers_SetIndex(layers, track, -1);
  EXPECT_EQ(names(), "_main marks Track ");
  Layers_SetIndex(layers, track, 0);
  EXPECT_EQ(names(), "Track _main marks ");
  EXPECT_EQ(Layers_GetByIndex(layers, 4), nullptr);

  Layers_DeleteLayer(layers, track);
  // Deleting the active layer makes _main active again, and the removed layer has index 0.
  EXPECT_EQ(activate(u"_active"), "_main");
  EXPECT_EQ(Layers_GetIndex(layers, track), 0);
  Viewer_Close(viewer);
  EXPECT_EQ(names(), "_main marks ");
}

// Only a buffer lets the map show through the layer's transparent colour.
TEST(Layers, AreBufferedByModeOrByNeedWithoutLosingTheirPicture) {
  const ViewerInWindow viewer{kWidth, kHeight};
  UsePlainMap(viewer, kWidth, kHeight);
  const Owned layer{Viewer_ActiveLayer(viewer, u"_main"), Layer_Delete};
  constexpr uint32_t kGrey = 0x808080;
  // A square of size 9 covers 10 by 10 pixels, and the spacing of 20 keeps the three apart, so
  // each colour counts 100.
  const Owned grey = AddSquare(viewer, AtPixel(20, 20), 9, kGrey);
  AddSquare(viewer, AtPixel(40, 20), 9, kRed);
  AddSquare(viewer, AtPixel(60, 20), 9, kBlue);
  const auto counts = [&] {
    const Picture shown = viewer.Show();
    return std::vector{shown.Count(kGrey), shown.Count(kRed), shown.Count(kBlue)};
  };

  // Grey is transparent by default, so its count tells whether the layer was buffered. Mode 7 is
  // kept as given and buffers too. The list must end with 0, buffering by need, on which the steps
  // below rely.
  for (const int32_t mode : {1, 2, 7, 0, 1, 0}) {
    Layer_SetBufferMode(layer, mode);
    EXPECT_EQ(Layer_GetBufferMode(layer), mode);
    EXPECT_THAT(counts(), ElementsAre(mode == 0 || mode == 2 ? 100 : 0, 100, 100)) << mode;
  }
  // Three squares and 97 lines make 100 objects, still drawn directly; one more brings in the
  // buffer, and grey vanishes. Lines without positions add to the count but not to the picture.
  for (int count = 3; count < 100; ++count) Line_Delete(Viewer_NewLine(viewer));
  EXPECT_THAT(counts(), ElementsAre(100, 100, 100));
  Line_Delete(Viewer_NewLine(viewer));
  EXPECT_THAT(counts(), ElementsAre(0, 100, 100));

  // Drawing uses the low byte, and that of 511 is 255, so red becomes transparent. The getter
  // returns the number as it was set.
  Layer_SetTransparentColor(layer, 255 + 256, 0, 0);
  EXPECT_THAT(counts(), ElementsAre(100, 0, 100));
  int32_t red = 0, green = 1, blue = 1;
  Layer_GetTransparentColor(layer, &red, &green, &blue);
  EXPECT_THAT((std::vector{red, green, blue}), ElementsAre(511, 0, 0));
  // Back at 100 objects the layer is drawn without a buffer, and red is visible again.
  Viewer_DeleteObject(viewer, grey, PELORUS_OBJECT_RECTANGLE);
  EXPECT_THAT(counts(), ElementsAre(0, 100, 100));
  Layer_Clear(layer);
  EXPECT_THAT(counts(), ElementsAre(0, 0, 0));
}

}  // namespace
}  // namespace pelorus::test
