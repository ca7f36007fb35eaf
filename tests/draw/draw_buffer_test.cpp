/*
 * Tests drawing by comparing the pixels that a buffer presents in a test window. Start gives
 * canvas_ a white picture and sizes layer_ to match; figures are drawn on the layer, copied to the
 * canvas with BlitTransparent, and read back through Shown as a picture or as a sketch of
 * characters. The copy depends on the layer's dirty rectangle, so several tests check that
 * rectangle directly or through what reaches the canvas. One test draws and presents from two
 * threads at once.
 */
#include "draw/draw_buffer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "draw/point.h"
#include "support/error_of.h"
#include "support/picture.h"

namespace pelorus {
namespace {

using test::ErrorOf;
using test::Picture;
using ::testing::ElementsAre;
using ::testing::FieldsAre;

// kInk and kFill follow from the fixture's tools, which keep the low byte of a colour: red 300
// becomes 44, or 0x2C, and blue -1 becomes 255.
constexpr uint32_t kPaper = 0xFFFFFF, kInk = 0x2C0000, kFill = 0x0000FF, kText = 0;
constexpr COLORREF kKey = RGB(255, 0, 255);

// A white canvas, and a layer's buffer for it. The pen draws "#" and the brush "o".
class Surface : public ::testing::Test {
 protected:
  Surface() {
    pen_.SetRed(300);
    // Makes brush_ paint. The brush hollow_ is left as constructed and fills nothing, which the
    // tests use for outlines and text without a frame.
    brush_.SetTransparent(0);
    layer_.SetBackgroundColor(kKey);
  }

  void Start(int32_t width, int32_t height) {
    vxBitmap paper;
    paper.Create(width, height, 24);
    paper.Fill();
    // The canvas comes first because the layer takes its size from it. Later drawing does not need
    // paper, which ends with this call.
    canvas_.CreateFromImage(&paper);
    layer_.Resize(canvas_);
  }

  static Picture Shown(vxDrawBuffer& surface, vxScreenRect clip, POINT origin = {}) {
    // GetRight and GetBottom are the last column and row inside the clip, so adding 1 gives a
    // window that just holds it. For {1, 1, 4, 2} that is 5 by 3, with row 0 and column 0 left
    // black.
    const test::PictureWindow window{clip.GetRight() + 1, clip.GetBottom() + 1};
    surface.SetTargetDC(window.Context());
    surface.SetClipRect(clip);
    surface.SetOrigin(origin);
    surface.Present();
    return window.Snapshot();
  }

  static Picture Shown(vxDrawBuffer& surface) {
    return Shown(surface, {0, 0, surface.GetWidth(), surface.GetHeight()});
  }

  static std::vector<std::string> Sketch(const Picture& picture) {
    return picture.Sketch({{kPaper, '.'}, {kInk, '#'}, {kFill, 'o'}, {0, ' '}});
  }

  RECT Dirty() {
    RECT dirty{};
    layer_.GetDirtyRect(dirty.left, dirty.top, dirty.right, dirty.bottom);
    return dirty;
  }

  vxDrawBuffer canvas_{std::make_shared<vxCriticalSection>(), false};
  // Shares the lock of canvas_, which therefore has to be declared before it.
  vxDrawBuffer layer_{canvas_.GetLock(), true};
  vxPen pen_;
  vxBrush brush_{0, 0, -1}, hollow_;
};

TEST(Attributes, SettersCountChangesAndCoordinatesSaturate) {
  vxPen pen;
  pen.SetWidth(1);
  pen.SetStyle(PenStyle::kSolid);
  pen.SetStyle(PenStyle{2});
  vxBrush brush;
  brush.SetTransparent(0);
  brush.SetStyle(BrushStyle::kSolid);
  EXPECT_EQ(std::pair(pen.GetChangeCount(), brush.GetChangeCount()), std::pair(2u, 1u));
  // The pixel that holds a point lies below it; the coordinates that callers read are truncated.
  EXPECT_THAT(vxPoint(-2.7, NAN).GetPixel(), FieldsAre(-3, 0));
  EXPECT_EQ(vxPoint(-2.7, NAN).GetX(), -2);
  EXPECT_THAT(vxPoint(1e300, -HUGE_VAL).GetPixel(), FieldsAre(kInt32Max, kInt32Min));
  // Rounding down gives one less than kInt32Min, which must stay at the limit instead of wrapping
  // to a large positive number.
  EXPECT_THAT(vxPoint(kInt32Min - 0.5, -1e300).GetPixel(), FieldsAre(kInt32Min, kInt32Min));

  EXPECT_TRUE(vxScreenRect(10, 20, 5, 5).Intersects({14, 24, 1, 1}));
  EXPECT_FALSE(vxScreenRect(10, 20, 5, 5).Intersects({15, 20, 3, 3}));
  // Left plus width passes kInt32Max here, so the clipping must not add them in 32 bits. Columns
  // 20 to 39 and rows 20 to 59 remain, which is 20 by 40.
  vxScreenRect rect{20, 0, kInt32Max, 100};
  rect.ClipTo({10, 20, 30, 40});
  EXPECT_EQ(rect, vxScreenRect(20, 20, 20, 40));
  rect.ClipTo({kInt32Min, 0, 5, 100});
  EXPECT_TRUE(rect.IsEmpty());
}

TEST_F(Surface, WithoutAPictureNothingIsDrawnAndTheViewIsAnEmptyBox) {
  canvas_.DrawPolyline({}, nullptr);
  canvas_.DrawRectangle({0, 0}, {5, 5}, pen_, &brush_);
  EXPECT_FALSE(canvas_.IsDrawn() || canvas_.Failed());
  const Picture view = Shown(canvas_, {0, 0, 200, 100});
  EXPECT_THAT(view.BoxOf(kPaper), FieldsAre(1, 1, 199, 99));
  // A one-pixel frame has fewer than 2 * (200 + 100) black pixels, so over 200 more must lie
  // inside it.
  EXPECT_GT(view.Count(0), 2 * (200 + 100) + 200) << view.Keep("empty-view");
}

TEST_F(Surface, ALayerShowsWhatWasDrawnAndPresentStartsAtTheOrigin) {
  Start(20, 7);
  canvas_.BlitTransparent(&layer_);
  EXPECT_FALSE(canvas_.Failed() || layer_.Failed());
  EXPECT_EQ(Shown(layer_).Count(0xFF00FF), 20 * 7);

  // A pen of width 0 still draws lines and ellipses, but gives the polygons below no outline. The
  // line paints columns 0 to 2, while the dirty rectangle takes in the end point as well and so
  // reaches 4.
  pen_.SetWidth(0);
  layer_.DrawLine({0, 0}, {3, 0}, pen_);
  EXPECT_THAT(Dirty(), FieldsAre(0, 0, 4, 1));
  layer_.DrawEllipse({0, 6}, {0, 6}, pen_, &brush_);
  // The small ring comes first and lies inside the large one. Here it is left open, columns 14 and
  // 15 of rows 2 and 3; DrawPolyPolygon at the end fills it, giving 7 * 6 pixels.
  const POINT rings[] = {{14, 2}, {16, 2}, {16, 4}, {14, 4}, {12, 0}, {19, 0}, {19, 6}, {12, 6}};
  const int32_t counts[] = {4, 4};
  layer_.DrawPolygonsWithHoles(rings, counts, &brush_, &pen_);
  EXPECT_EQ(ErrorOf(layer_), "");
  // Limits at the ends of the int32_t range must not wrap when the next figure's bounds are joined
  // to them or when the layer is copied.
  layer_.ExtendDirtyRect(12, kInt32Min, kInt32Max, 6);
  pen_.SetWidth(2);
  layer_.DrawRectangle({5, 1}, {10, 5}, pen_, &hollow_);
  canvas_.BlitTransparent(&layer_);
  EXPECT_THAT(Sketch(Shown(canvas_)), ElementsAre("###.........ooooooo.",  //
                                                  "...#.######.ooooooo.",  //
                                                  ".....######.oo..ooo.",  //
                                                  ".....##..##.oo..ooo.",  //
                                                  ".....######.ooooooo.",  //
                                                  ".....######.ooooooo.",  //
                                                  "#..................."));
  // Pixel (9, 2) of the canvas lands on the clip's corner (1, 1), so the first painted row is
  // columns 9 to 12 of row 2.
  EXPECT_THAT(Sketch(Shown(canvas_, {1, 1, 4, 2}, {9, 2})), ElementsAre("     ", " ##.o", " ##.o"));

  layer_.DrawPolyPolygon(rings, counts, &brush_, nullptr);
  EXPECT_EQ(Shown(layer_).Count(kFill), 7 * 6);
}

TEST_F(Surface, TheDirtyRectangleCoversAllThatAWidePenPaints) {
  const POINT points[] = {{20, 20}, {40, 25}, {25, 40}};
  const int32_t counts[] = {3};
  // Corners in reverse order, a narrow rectangle, sharp angles and extreme coordinates are the
  // cases where bounds taken from the points alone could fall short of what the pen paints.
  const std::function<void(vxDrawBuffer&)> figures[] = {
      [&](vxDrawBuffer& on) {
        on.DrawLine({40, 40}, {20, 20}, pen_);
      },
      [&](vxDrawBuffer& on) {
        on.DrawRectangle({20, 20}, {24, 40}, pen_, &brush_);
      },
      [&](vxDrawBuffer& on) {
        on.DrawEllipse({40, 40}, {20, 20}, pen_, &brush_);
      },
      [&](vxDrawBuffer& on) { on.DrawPolygon(points, &pen_, &brush_); },
      [&](vxDrawBuffer& on) { on.DrawPolyPolyline(points, counts, &pen_); },
      [&](vxDrawBuffer& on) {
        on.DrawRectangle({kInt32Min, 20}, {kInt32Max, kInt32Max}, pen_, &brush_);
      },
  };
  for (const int16_t width : {2, 3, 12}) {
    pen_.SetWidth(width);
    for (const auto& draw : figures) {
      Start(60, 60);
      draw(canvas_);
      const Picture direct = Shown(canvas_);
      Start(60, 60);
      draw(layer_);
      canvas_.BlitTransparent(&layer_);
      // Pixels outside a dirty rectangle that is too small would be missing from the copy but
      // present in the direct drawing. The count of ink below rules out two equal blank pictures.
      EXPECT_EQ(Shown(canvas_), direct) << width << ' ' << &draw - figures;
      EXPECT_GT(direct.Count(kInk), 0);
    }
  }
}

TEST_F(Surface, MissingToolsAreErrorsUntilTheNextOperation) {
  Start(4, 4);
  const POINT points[] = {{0, 0}, {3, 3}};
  const int32_t counts[] = {2}, too_many[] = {2, 1};
  // Nothing has been drawn, so asking for the dirty rectangle is itself an error. Each later call
  // replaces the error before it, and the last one succeeds and clears it.
  Dirty();
  EXPECT_EQ(ErrorOf(layer_), "10006 Buffer is not initialized yet!");
  layer_.DrawPolygon(points, &pen_, nullptr);
  EXPECT_EQ(ErrorOf(layer_), "10003 DrawPolygon() Brush object is null");
  layer_.DrawPolyPolygon(points, counts, nullptr, &pen_);
  EXPECT_EQ(ErrorOf(layer_), "10003 DrawPolyPolygon() Brush is null.");
  // The counts ask for 2 + 1 = 3 points where 2 are given, and must be refused before any point is
  // read past the end.
  layer_.DrawPolyPolyline(points, too_many, &pen_);
  EXPECT_EQ(ErrorOf(layer_), "10003 Invalid parameter!");
  layer_.DrawPolyPolyline(points, counts, nullptr);
  EXPECT_EQ(ErrorOf(layer_), "10003 DrawPolyPolyline() Pen object is null");
  pen_.SetWidth(0);
  layer_.DrawPolyline(points, &pen_);
  EXPECT_EQ(ErrorOf(layer_), "10003 DrawPolyline() Pen object is null");
  EXPECT_FALSE(layer_.IsDrawn());
  layer_.DrawPolygon(points, &pen_, &brush_);
  EXPECT_TRUE(layer_.IsDrawn() && !layer_.Failed());
}

TEST_F(Surface, ABufferSwitchedOffAndOnDrawsAgainOnceResized) {
  Start(3, 1);
  layer_.DrawLine({0, 0}, {9, 0}, pen_);
  layer_.SetEnabled(false);
  // Resizing must discard the first line although the size stays the same. If it came back, the
  // sketch would be \"###\" and not \"..#\".
  layer_.Resize(canvas_);
  canvas_.BlitTransparent(&layer_);
  layer_.SetEnabled(true);
  layer_.Resize(canvas_);
  EXPECT_FALSE(layer_.IsDrawn());
  layer_.DrawLine({2, 0}, {9, 0}, pen_);
  canvas_.BlitTransparent(&layer_);
  EXPECT_THAT(Sketch(Shown(canvas_)), ElementsAre("..#"));
}

// Every index of a paletted image shows its colour without the spare byte, and those beyond the colours used are black:
// on the whole image, and on the rows that a restore takes back after drawing.
TEST_F(Surface, AnImageOfEightBitsShowsItsColoursOnTrueColour) {
  // Widths 1 and 7 need padding in their rows and 4 does not. With 258 columns each row meets all
  // 256 indices, because 37 is odd and so repeats only after 256 steps; those from 200 up lie
  // beyond the colours used.
  for (const int32_t width : {1, 4, 7, 258}) {
    vxBitmap image;
    BITMAPINFOHEADER header{};
    header.biWidth = width;
    header.biHeight = 9;
    header.biBitCount = 8;
    header.biClrUsed = 200;
    ASSERT_TRUE(image.Create(header));
    std::vector<RGBQUAD> colors;
    for (int i = 0; i < 200; ++i) {
      colors.push_back({static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 13 + 5), 0xA5});
    }
    image.SetPalette(colors);
    std::vector<uint32_t> expected;
    for (int32_t y = 0; y < 9; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const auto index = static_cast<uint8_t>((x * 37 + y * 101) % 256);
        image.GetBits()[static_cast<size_t>((8 - y) * image.GetStride() + x)] = index;
        const RGBQUAD color = index < 200 ? colors[index] : RGBQUAD{};
        expected.push_back(uint32_t{color.rgbRed} << 16 | uint32_t{color.rgbGreen} << 8 | color.rgbBlue);
      }
    }
    canvas_.CreateFromImage(&image);
    EXPECT_EQ(Shown(canvas_).pixels, expected) << width;

    // Crosses rows 3 to 5, so the restore has something to undo; comparing the whole picture also
    // shows that the other rows are left right.
    canvas_.DrawLine({0, 3}, {width, 5}, pen_);
    canvas_.RestoreFromImage(image);
    EXPECT_EQ(Shown(canvas_).pixels, expected) << width;
  }
}

TEST_F(Surface, ImagesAreConvertedAndLeaveOutTheirTransparentColour) {
  vxBitmap image, nothing;
  image.Create(3, 1, 8);
  const RGBQUAD colors[] = {{255, 0, 0, 0}, {0, 0, 0x2C, 0}};
  image.SetPalette(colors);
  // RGBQUAD lists blue first, so index 0 is the fill colour and index 1 the ink, making the image
  // \"o#o\". Placed at -1 it shows \"#o\"; once blue is transparent, placing it at 3 changes
  // column 4 alone.
  image.GetBits()[1] = 1;
  canvas_.CreateFromImage(&image);
  canvas_.DrawLine({2, 0}, {9, 0}, pen_);
  EXPECT_THAT(Sketch(Shown(canvas_)), ElementsAre("o##"));

  Start(7, 1);
  canvas_.DrawImage(image, {-1, 0});
  image.SetTransparentFromBrush(&brush_);
  canvas_.DrawImage(image, {3, 0});
  canvas_.DrawImage(image, {kInt32Max, kInt32Min});
  canvas_.DrawImage(nothing, {1, 0});
  nothing.Create(0, 5, 24);
  canvas_.DrawImage(nothing, {1, 0});
  EXPECT_THAT(Sketch(Shown(canvas_)), ElementsAre("#o..#.."));
}

TEST_F(Surface, TextIsMeasuredWithItsFrameAndStaysInsideIt) {
  const vxString text{"Fyr p\xE5 Skagen"};
  vxTextFont font;
  font.SetFace(MakeRef<vxString>("A face whose name has more than thirty-one characters"));
  const auto measure = [&](vxScreenRect rect, const vxTextFont* with, const vxBrush& brush) {
    canvas_.DrawText(rect, &text, with, TextAlign::kCenter, TextAlign::kCenter, pen_, brush, false);
    return rect;
  };
  pen_.SetWidth(3);
  // Measuring works before the canvas has a picture. A brush that paints makes room for a frame, 5
  // pixels on each side with this pen, and so 10 in each direction.
  const vxScreenRect bare = measure({}, &font, hollow_), framed = measure({}, &font, brush_);
  EXPECT_EQ(framed, vxScreenRect(0, 0, bare.GetWidth() + 10, bare.GetHeight() + 10));
  // Ten pixels less than the text needs must break it into at least two lines.
  EXPECT_GE(measure({0, 0, bare.GetWidth() - 10, 0}, &font, hollow_).GetHeight(), 2 * bare.GetHeight() - 2);
  EXPECT_EQ(measure({0, 4, 0, 0}, nullptr, hollow_).GetHeight(), -3);

  font.SetColor(nullptr);
  std::vector<int64_t> inked;
  for (const auto& [horizontal, vertical] : {std::pair{TextAlign::kLeft, TextAlign::kTop},
                                             {TextAlign::kCenter, TextAlign::kCenter},
                                             {TextAlign::kRight, TextAlign::kBottom}}) {
    Start(200, 60);
    vxScreenRect box{10, 10, framed.GetWidth(), framed.GetHeight()};
    layer_.DrawText(box, &text, &font, horizontal, vertical, pen_, brush_, true);
    EXPECT_THAT(Dirty(), FieldsAre(5, 5, box.GetRight() + 6, box.GetBottom() + 6));
    const Picture picture = Shown(layer_);
    const RECT ink = picture.BoxOf(kText), inside = picture.BoxOf(kFill);
    EXPECT_THAT(inside, FieldsAre(13, 13, box.GetRight() - 2, box.GetBottom() - 2));
    EXPECT_TRUE(ink.left > inside.left && ink.top > inside.top && ink.right < inside.right &&
                ink.bottom < inside.bottom)
        << picture.Keep("framed-text");
    inked.push_back(picture.Count(kText));
  }
  // The box is just large enough, so all three alignments must show the same number of text
  // pixels; a smaller count would mean that letters were cut off.
  EXPECT_THAT(inked, ::testing::Each(inked.front()));
}

TEST_F(Surface, OneThreadMayRestyleAndPresentWhileAnotherDraws) {
  Start(40, 20);
  vxTextFont font;
  std::thread renderer{[&] {
    const vxString text{"N"};
    for (int pass = 0; pass < 200; ++pass) {
      vxScreenRect box{0, 0, 40, 20};
      layer_.Resize(canvas_);
      layer_.DrawText(box, &text, &font, TextAlign::kLeft, TextAlign::kTop, pen_, brush_, true);
      canvas_.BlitTransparent(&layer_);
    }
  }};
  // Checks in this loop must be EXPECT: an ASSERT would return before join, and destroying a
  // std::thread that can still be joined ends the program. The key colour on the canvas would mean
  // that the layer's background had been copied along.
  for (int16_t change = 0; change < 200; ++change) {
    font.SetFace(MakeRef<vxString>("Times"));
    font.SetColor(MakeRef<vxPen>());
    pen_.SetWidth(change % 2 + 1);
    EXPECT_EQ(Shown(canvas_).Count(0xFF00FF), 0);
  }
  renderer.join();
  EXPECT_GT(Shown(canvas_).Count(kText), 0);
}

}  // namespace
}  // namespace pelorus
