/*
 * Draws with the GDI functions of pelorus/host.h and checks the pixels that come out. Most tests
 * draw on a Sheet, whose pen and brush have known colours, and take its Snapshot or the sketch
 * made from it. They compare that with rows written out by hand, with a geometric test of each
 * pixel, or with the same picture made in another way. Dib supplies bitmaps of a chosen depth;
 * Shown copies a context into a window to make its pixels readable. The random figures start from
 * fixed seeds, so a failure can be repeated.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <thread>

#include "pelorus/host.h"
#include "support/picture.h"

namespace pelorus::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;
using Ring = std::vector<POINT>;

constexpr uint32_t kInk = 0xFF8000, kFill = 0x0040C0, kWhite = 0xFFFFFF;

// The tests write colours as 0xRRGGBB, but a COLORREF has red in its lowest byte: 0xFF8000 becomes
// 0x0080FF.
COLORREF ColorRef(uint32_t color) { return RGB(color >> 16, color >> 8, color); }

// Deletes the object that was selected before, so the context holds the only use of the new one
// and callers need not keep its handle.
void Use(HDC context, HGDIOBJ object) { DeleteObject(SelectObject(context, object)); }

// A black window whose pen draws "#" and whose brush "o".
class Sheet : public PictureWindow {
 public:
  Sheet(int32_t width, int32_t height, int32_t pen_style = PS_SOLID, int32_t pen_width = 1)
      : PictureWindow{width, height} {
    Use(*this, CreatePen(pen_style, pen_width, ColorRef(kInk)));
    Use(*this, CreateSolidBrush(ColorRef(kFill)));
    SetTextColor(*this, ColorRef(kInk));
    // Otherwise text and the gaps of dashed lines would paint the background colour over what is
    // there.
    SetBkMode(*this, TRANSPARENT);
  }

  operator HDC() const { return Context(); }
  std::vector<std::string> Sketch() const { return Snapshot().Sketch({{0, '.'}, {kInk, '#'}, {kFill, 'o'}}); }
};

// A context with a DIB section. Its colour table has kInk and kFill.
struct Dib {
  // A positive height makes the bitmap run from the bottom up: its first row in memory is the
  // lowest on screen. The two colours must lie straight behind the header, where GDI looks for the
  // colour table.
  Dib(int32_t width, int32_t height, WORD depth) {
    const struct {
      BITMAPINFOHEADER header;
      uint32_t colors[2];
    } info{{sizeof(BITMAPINFOHEADER), width, height, 1, depth, BI_RGB, 0, 0, 0, 2, 0}, {kInk, kFill | 0xFF000000}};
    Use(context,
        CreateDIBSection(context, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
  }
  Dib(const Dib&) = delete;
  ~Dib() { DeleteDC(context); }
  operator HDC() const { return context; }

  HDC context = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
};

Picture Shown(HDC source, int32_t width, int32_t height) {
  const PictureWindow window{width, height};
  EXPECT_TRUE(BitBlt(window.Context(), 0, 0, width, height, source, 0, 0, SRCCOPY));
  return window.Snapshot();
}

double DistanceToSegment(double x, double y, POINT a, POINT b) {
  // The factor 1.0 moves the subtraction into double, since INT32_MAX - INT32_MIN overflows an
  // int32_t. The length is squared, and 0 for two equal points, which then count as one point.
  const double dx = 1.0 * b.x - a.x, dy = 1.0 * b.y - a.y, length = dx * dx + dy * dy;
  const double along = length == 0 ? 0 : std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0, 1.0);
  return std::hypot(a.x + along * dx - x, a.y + along * dy - y);
}

struct Whereabouts {
  bool inside = false;
  double distance = HUGE_VAL;  // To the nearest edge.
};

// Counts the edges that a ray upward crosses.
Whereabouts Locate(double x, double y, const Ring& ring) {
  Whereabouts found;
  for (size_t i = 0; i < ring.size(); ++i) {
    const POINT a = ring[i], b = ring[(i + 1) % ring.size()];
    // A vertex exactly at x belongs to one side only, so it is not counted twice, and a vertical
    // edge is skipped before the division by b.x - a.x. In a square from 0 to 4 the point 2, 1 has
    // one edge above it, at y = 0, and is inside.
    if ((a.x <= x) != (b.x <= x) && a.y + (x - a.x) * (1.0 * b.y - a.y) / (1.0 * b.x - a.x) < y) found.inside ^= true;
    found.distance = std::min(found.distance, DistanceToSegment(x, y, a, b));
  }
  return found;
}

// Vertices near the sheet, far from it, at the ends of the range, and opposite the one before, so that long edges
// cross the sheet too.
Ring RandomRing(std::mt19937& random) {
  const auto within = [&](int32_t low, int32_t high) { return std::uniform_int_distribution{low, high}(random); };
  Ring ring;
  for (int left = within(3, 9); left > 0; --left) {
    switch (within(0, 5)) {
      case 0: ring.push_back({within(0, 1) ? INT32_MIN : INT32_MAX, within(0, 1) ? INT32_MIN : INT32_MAX}); break;
      case 1: ring.push_back({within(-2000, 2000), within(-2000, 2000)}); break;
      case 2:
        ring.push_back({within(-2'147'483'000, 2'147'483'000), within(-2'147'483'000, 2'147'483'000)});
        // The two vertices add up to at most 140 and 60, so the middle of their edge lies on or at
        // the rim of the 70 by 30 sheet. The bounds above leave room for this: 2147483000 + 140
        // still fits.
        ring.push_back({within(0, 140) - ring.back().x, within(0, 60) - ring.back().y});
        break;
      default: ring.push_back({within(-10, 80), within(-10, 40)});
    }
  }
  return ring;
}

TEST(Figures, PolygonsAgreeWithARayTestAndOutlinesKeepToTheirEdges) {
  std::mt19937 random{5};
  for (int round = 0; round < 150; ++round) {
    const Ring ring = RandomRing(random);
    const int32_t pen_width = std::array{0, 1, 1, 4, 7}[static_cast<size_t>(round % 5)];
    const Sheet sheet{70, 30, pen_width == 0 ? PS_NULL : PS_SOLID, pen_width};
    ASSERT_TRUE(Polygon(sheet, ring.data(), static_cast<int32_t>(ring.size())));

    // Up to always_inked a pixel must have ink, beyond reach it must not. A pen of 1 gives 0.3 and
    // 0.5, one of 4 gives 2 for both, and no pen gives 0.
    const double reach = pen_width / 2.0, always_inked = pen_width > 1 ? reach : 0.3 * pen_width;
    const Picture picture = sheet.Snapshot();
    for (int32_t i = 0; i < picture.width * picture.height; ++i) {
      const int32_t x = i % picture.width, y = i / picture.width;
      const Whereabouts at = Locate(x, y, ring);
      // Pixels between the two limits may go either way; the 0.01 allows for rounding.
      if (at.distance > always_inked - 0.01 && at.distance < reach + 0.01) continue;
      const uint32_t expected = at.distance < always_inked ? kInk : at.inside ? kFill : 0;
      ASSERT_EQ(picture.At(x, y), expected) << round << ": " << x << ", " << y << ' ' << picture.Keep("polygon");
    }
  }
}

TEST(Figures, InnerRingsAreHolesAndTinyFiguresAreHarmless) {
  const Sheet sheet{9, 8, PS_NULL};
  const POINT points[] = {{2, 2}, {5, 2}, {5, 4}, {2, 4}, {8, 7}, {0, 0},
                          {7, 0}, {7, 0}, {7, 6}, {0, 6}, {1, 7}, {8, 1}};
  // The first four points are the hole, the five after 8, 7 are the outer ring with a repeated
  // vertex, and the rest are figures too small to fill anything. The counts must add up to the 12
  // points.
  const int32_t counts[] = {4, 0, 1, 5, 2};
  ASSERT_TRUE(PolyPolygon(sheet, points, counts, 5));
  EXPECT_TRUE(Polygon(sheet, nullptr, 0));
  EXPECT_FALSE(Polygon(sheet, points, -1));
  EXPECT_THAT(sheet.Sketch(), ElementsAre("ooooooo..", "ooooooo..", "oo...oo..", "oo...oo..", "ooooooo..", "ooooooo..",
                                          ".........", "........."));
}

TEST(Figures, ALineLeavesOutItsLastPixelAndDashesRunOnRoundCorners) {
  const Sheet solid{6, 3}, dashed{14, 3, PS_DASH}, wide{14, 4, PS_DASH, 2};
  const POINT slope[] = {{0, 0}, {4, 2}, {5, 2}}, corner[] = {{-20, 0}, {13, 0}, {13, 2}, {0, 2}};
  Polyline(solid, slope, 3);
  // A dash has 6 pixels and a gap 4. The line starts 20 pixels left of the sheet, two whole
  // periods, so column 0 begins a dash. The one from column 10 turns the corner and ends at 13, 2.
  Polyline(dashed, corner, 4);
  // A pen wider than 1 draws solid whatever its style.
  Polyline(wide, corner + 2, 2);
  EXPECT_THAT(solid.Sketch(), ElementsAre("##....", "..##..", "....#."));
  EXPECT_THAT(dashed.Sketch(), ElementsAre("######....####", ".............#", "...######....#"));
  EXPECT_THAT(wide.Sketch(), ElementsAre("..............", "##############", "##############", ".............."));
}

TEST(Figures, ClippingAndDirectionMoveNoPixelOfALine) {
  std::mt19937 random{7};
  std::uniform_int_distribution coordinate{-40, 59};
  for (int round = 0; round < 200; ++round) {
    const POINT a{coordinate(random), coordinate(random)}, b{coordinate(random), coordinate(random)};
    const Sheet clipped{20, 20}, whole{100, 100};
    const POINT there_and_back[] = {a, b}, moved[] = {{a.x + 40, a.y + 40}, {b.x + 40, b.y + 40}};
    // A polygon of two points draws the line there and back, so both end pixels are inked. The way
    // back must hit the same pixels, or the count below would exceed the longer side plus 1.
    Polygon(clipped, there_and_back, 2);
    Polygon(whole, moved, 2);
    ASSERT_EQ(whole.Snapshot().Count(kInk), std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)) + 1);
    const Sheet part{20, 20};
    BitBlt(part, 0, 0, 20, 20, whole, 40, 40, SRCCOPY);
    ASSERT_EQ(clipped.Sketch(), part.Sketch());
  }
}

TEST(Figures, RectanglesAndEllipsesExcludeTheirRightAndBottomEdges) {
  const Sheet sheet{24, 8};
  // Corners in the wrong order are swapped: this covers columns 0 to 3 and rows 0 to 2.
  Rectangle(sheet, 4, 3, 0, 0);
  Ellipse(sheet, 5, 0, 14, 7);
  Ellipse(sheet, 0, 7, 1, 8);
  Use(sheet, CreatePen(PS_SOLID, 2, ColorRef(kInk)));
  Rectangle(sheet, 16, 1, 22, 6);
  Use(sheet, GetStockObject(NULL_PEN));
  // Without a pen the box loses one more column and row: 0 to 4 fills columns 0 to 2. Later tests
  // therefore draw to 101 to fill 100.
  Rectangle(sheet, 0, 4, 4, 7);
  EXPECT_THAT(sheet.Sketch(), ElementsAre("####...#####...########.",  //
                                          "#oo#..#ooooo#..########.",  //
                                          "####.#ooooooo#.##oooo##.",  //
                                          ".....#ooooooo#.##oooo##.",  //
                                          "ooo..#ooooooo#.##oooo##.",  //
                                          "ooo...#ooooo#..########.",  //
                                          ".......#####...########.",  //
                                          "#......................."));
}

TEST(Figures, TheLargestBoxesCostOnlyWhatIsVisible) {
  for (const auto figure : {Rectangle, Ellipse}) {
    for (const int32_t style : {PS_SOLID, PS_DASH}) {
      const Sheet sheet{10, 4, style};
      figure(sheet, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
      EXPECT_EQ(sheet.Snapshot().Count(kFill), 40);
      // Only the top edge, at row 1, is in sight; row 0 keeps the fill from before. The box is
      // centred on column 0, where so wide an ellipse is flat across the whole sheet.
      figure(sheet, -INT32_MAX, 1, INT32_MAX, INT32_MAX);
      EXPECT_EQ(sheet.Sketch()[0], "oooooooooo");
      EXPECT_THAT(sheet.Sketch()[1], ::testing::HasSubstr(style == PS_SOLID ? "##########" : "###"));
    }
    const Sheet widest{10, 4, PS_SOLID, INT32_MAX};
    figure(widest, 100, 100, 102, 102);
    EXPECT_EQ(widest.Snapshot().Count(kInk), 40);
  }
}

TEST(Blit, EveryDepthIsReadByColourAndFromTheBottomUp) {
  // Rows are padded to four bytes and start with the lowest, while shown starts with the highest.
  // Indices beyond the two table colours come out black. At 16 bits a colour has 5 bits each:
  // 0x0200 is green 16, widened to 16 * 8 + 16 / 4 = 0x84.
  const struct {
    WORD depth;
    std::vector<uint8_t> rows;
    std::vector<uint32_t> shown;
  } cases[] = {
      {1, {0x80, 0, 0, 0, 0x40, 0, 0, 0}, {kInk, kFill, kFill, kInk}},
      {4, {0x1F, 0, 0, 0, 0x01, 0, 0, 0}, {kInk, kFill, kFill, 0}},
      {8, {1, 200, 0, 0, 0, 1, 0, 0}, {kInk, kFill, kFill, 0}},
      {16, {0x1F, 0, 0xFF, 0xFF, 0, 0x7C, 0, 0x02}, {0xFF0000, 0x008400, 0x0000FF, kWhite}},
      {24, {1, 2, 3, 4, 5, 6, 9, 9, 7, 8, 9, 10, 11, 12, 9, 9}, {0x090807, 0x0C0B0A, 0x030201, 0x060504}},
      {32, {1, 2, 3, 9, 4, 5, 6, 9, 7, 8, 9, 9, 10, 11, 12, 9}, {0x090807, 0x0C0B0A, 0x030201, 0x060504}},
  };
  for (const auto& test : cases) {
    const Dib source{2, 2, test.depth}, between{2, 2, 24};
    std::memcpy(source.bits, test.rows.data(), test.rows.size());
    EXPECT_EQ(Shown(source, 2, 2).pixels, test.shown) << test.depth;
    BitBlt(between, 0, 0, 2, 2, source, 0, 0, SRCPAINT);
    EXPECT_EQ(Shown(between, 2, 2).pixels, test.shown) << test.depth;
    EXPECT_EQ(Rectangle(source, 0, 0, 2, 2), test.depth > 8);
  }
}

TEST(Blit, AKeyedCopyEqualsMaskingAndIsClippedToBothSides) {
  constexpr DWORD kTargetAndNotSource = 0x220326;
  for (const WORD depth : {16, 24, 32}) {
    const Dib sprite{90, 12, depth};
    Use(sprite, CreateSolidBrush(ColorRef(kInk)));
    Rectangle(sprite, -1, -1, 91, 13);
    Use(sprite, GetStockObject(WHITE_BRUSH));
    Ellipse(sprite, 35, 1, 90, 12);

    const Sheet keyed{100, 10, PS_NULL}, masked{100, 10, PS_NULL};
    Rectangle(keyed, 0, 0, 101, 11);
    Rectangle(masked, 0, 0, 101, 11);
    // Equal sizes on both sides mean no scaling. Source column 0 lands at -7 + 10 = 3 and row 0 at
    // -1, which is where the masked copies below go.
    ASSERT_TRUE(
        TransparentBlt(keyed, -7, -1, INT32_MAX, INT32_MAX, sprite, -10, 0, INT32_MAX, INT32_MAX, ColorRef(kInk)));

    const HDC mask = CreateCompatibleDC(nullptr), colors = CreateCompatibleDC(nullptr);
    Use(mask, CreateBitmap(90, 12, 1, 1, nullptr));
    Use(colors, CreateCompatibleBitmap(sprite, 90, 12));
    // Copying to one bit per pixel sets a 1 where the source has its background colour, so the
    // mask is 1 at the key colour. As SRCAND that white keeps the target, and the black elsewhere
    // clears it for the SRCPAINT.
    SetBkColor(sprite, ColorRef(kInk));
    SetTextColor(masked, 0);
    BitBlt(mask, 0, 0, 90, 12, sprite, 0, 0, SRCCOPY);
    BitBlt(colors, 0, 0, 90, 12, sprite, 0, 0, SRCCOPY);
    BitBlt(masked, 3, -1, 90, 12, mask, 0, 0, SRCAND);
    BitBlt(colors, 0, 0, 90, 12, mask, 0, 0, kTargetAndNotSource);
    BitBlt(masked, 3, -1, 90, 12, colors, 0, 0, SRCPAINT);
    EXPECT_EQ(keyed.Snapshot(), masked.Snapshot()) << depth;
    EXPECT_THAT(keyed.Snapshot().BoxOf(0), FieldsAre(38, 0, 93, 10));
    DeleteDC(mask);
    DeleteDC(colors);
  }
}

TEST(Blit, AMaskTakesTheTargetsColoursAndAnOverlappingCopyLosesNothing) {
  const uint8_t rows[] = {0xA0, 0, 0x40, 0};
  const HDC mask = CreateCompatibleDC(nullptr);
  Use(mask, CreateBitmap(3, 2, 1, 1, rows));
  // Clipped to the mask, this sets just its last pixel, so the rows become 101 and 011. On the
  // sheet a 1 takes the background colour and a 0 the text colour.
  BitBlt(mask, 2, 1, 5, 5, nullptr, 0, 0, WHITENESS);
  const Sheet sheet{5, 3};
  SetBkColor(sheet, ColorRef(kFill));
  BitBlt(sheet, 0, 0, 3, 2, mask, 0, 0, SRCCOPY);
  // Row 1 is both source and target; copied from the top down, it would be overwritten before it
  // is read.
  BitBlt(sheet, 1, 1, 4, 2, sheet, 0, 0, SRCCOPY);
  BitBlt(sheet, INT32_MIN, 0, INT32_MAX, 3, sheet, INT32_MAX, 0, SRCCOPY);
  BitBlt(sheet, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS);
  EXPECT_THAT(sheet.Sketch(), ElementsAre(".#o..", "#o#o.", ".#oo."));
  DeleteDC(mask);
}

TEST(Contexts, StaleHandlesAndImpossibleBitmapsFailQuietly) {
  const HWND window = HostWindow_Create(u"", 4, 4);
  const HDC context = GetDC(window);
  HostWindow_Destroy(window);
  // The context outlives its window: drawing still succeeds, and the handle turns invalid only
  // with ReleaseDC.
  EXPECT_TRUE(Rectangle(context, 0, 0, 4, 4));
  EXPECT_EQ(GetDC(window), nullptr);
  EXPECT_EQ(CreateCompatibleBitmap(context, INT32_MAX, INT32_MAX), nullptr);
  EXPECT_EQ(GetLastError(), DWORD{ERROR_NOT_ENOUGH_MEMORY});
  EXPECT_FALSE(DeleteObject(context));
  EXPECT_TRUE(ReleaseDC(window, context));
  EXPECT_FALSE(Rectangle(context, 0, 0, 4, 4));
  EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
}

void UseFont(HDC context, int32_t height, bool bold = false, bool italic = false) {
  LOGFONTW font{height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, 0, 0, 0, 0, 0, 0, 0, u"Times"};
  Use(context, CreateFontIndirectW(&font));
}

RECT Measured(HDC context, const char16_t* text, int32_t width = 0) {
  RECT box{0, 0, width, 0};
  DrawTextW(context, text, -1, &box, DT_CALCRECT | DT_SINGLELINE | (width > 0 ? DT_WORDBREAK : 0));
  return box;
}

Picture Written(const char16_t* text, RECT box, UINT format, bool bold = false, bool italic = false) {
  const Sheet sheet{200, 100};
  UseFont(sheet, -20, bold, italic);
  DrawTextW(sheet, text, -1, &box, format);
  return sheet.Snapshot();
}

TEST(Text, AMeasuredBoxHoldsAllTheInkInEveryStyle) {
  std::vector<Picture> styles;
  for (const int style : {0, 1, 2, 3}) {
    const bool bold = style & 1, italic = style & 2;
    const Sheet sheet{1, 1};
    UseFont(sheet, -20, bold, italic);
    const char16_t* const text = u"j\u00C5\u00F8 & f";
    const Picture tight = Written(text, Measured(sheet, text), DT_WORDBREAK | DT_CENTER | DT_VCENTER, bold, italic);
    // The measured box leaves no room to spare, so centring moves nothing and a glyph outside the
    // box would be cut off. The count below also rules out shades between ink and black.
    EXPECT_EQ(tight, Written(text, {0, 0, 200, 100}, 0, bold, italic)) << tight.Keep("text");
    EXPECT_GT(tight.Count(kInk), 100);
    EXPECT_EQ(tight.Count(kInk) + tight.Count(0), 200 * 100);
    EXPECT_THAT(styles, ::testing::Not(::testing::Contains(tight)));
    styles.push_back(tight);
  }
}

TEST(Text, LinesBreakAtLineEndsAndBetweenWordsAndAreAlignedAndClipped) {
  const Sheet sheet{1, 1};
  UseFont(sheet, -20);
  const RECT word = Measured(sheet, u"HHH"), two_words = Measured(sheet, u"HHH HHH");
  EXPECT_NEAR(word.bottom, 24, 3);
  EXPECT_THAT(Measured(sheet, u"H\r\n\r\nHHH\nH"), FieldsAre(0, 0, word.right, 4 * word.bottom));
  EXPECT_THAT(Measured(sheet, u"HHH HHH  H", two_words.right), FieldsAre(0, 0, two_words.right, 2 * word.bottom));
  // A word wider than the box is not split; the box grows to the word instead.
  EXPECT_THAT(Measured(sheet, u"HHH HHH", 1), FieldsAre(0, 0, word.right, 2 * word.bottom));

  const RECT box{10, 10, 190, 90};
  const RECT first = Written(u"HHH\r\nHHH", box, 0).BoxOf(kInk);
  const int32_t spare_x = 180 - word.right, spare_y = 80 - 2 * word.bottom;
  const RECT centred = Written(u"HHH\r\nHHH", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE).BoxOf(kInk);
  const RECT last = Written(u"HHH\r\nHHH", box, DT_RIGHT | DT_BOTTOM).BoxOf(kInk);
  EXPECT_EQ(std::pair(centred.left - first.left, centred.top - first.top), std::pair(spare_x / 2, spare_y / 2));
  EXPECT_EQ(std::pair(last.left - first.left, last.top - first.top), std::pair(spare_x, spare_y));
  EXPECT_THAT(Written(u"HHH", {10, 10, 15, 20}, 0).BoxOf(kInk), FieldsAre(first.left, first.top, 15, 20));
}

TEST(Text, ThreadsShareOneWindowAndTheFonts) {
  constexpr int32_t kThreads = 4;
  const auto write = [](HWND window, int32_t row) {
    const HDC context = GetDC(window);
    for (int32_t size = 30; size >= 8; --size) {
      // The first height is absurd on purpose and must do no harm. Negative heights give the size
      // of the characters, not of the line.
      UseFont(context, size == 30 ? INT32_MIN : -size);
      RECT box{0, row * 20, 100, row * 20 + 20};
      DrawTextW(context, u"Skagen", -1, &box, 0);
    }
    ReleaseDC(window, context);
  };
  const PictureWindow together{100, 20 * kThreads}, in_turn{100, 20 * kThreads};
  std::vector<std::thread> threads;
  for (int32_t row = 0; row < kThreads; ++row) threads.emplace_back(write, together.Handle(), row);
  // Runs before the joins, so this thread uses the fonts at the same time as the other four.
  for (int32_t row = 0; row < kThreads; ++row) write(in_turn.Handle(), row);
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(together.Snapshot(), in_turn.Snapshot());
  EXPECT_GT(together.Snapshot().Count(kWhite), 0);
}

}  // namespace
}  // namespace pelorus::test
