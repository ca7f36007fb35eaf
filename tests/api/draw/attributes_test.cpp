/*
 * Creates drawing attributes through the C interface, gives them ordinary and extreme values and
 * checks what reads back. Several properties are read together into one vector or tuple, so a
 * setter that touched a neighbour would show. A refused style must leave the old one in place and
 * a message in the object's error handle.
 */
#include <gtest/gtest.h>

#include "support/interface.h"

namespace pelorus::test {
namespace {

TEST(Brush, StartsBlackAndTransparentAndKeepsWhatItIsGiven) {
  const Owned brush{Brush_New(), Brush_Delete};
  const auto state = [&] {
    return std::vector{Brush_GetRed(brush), Brush_GetGreen(brush), Brush_GetBlue(brush), Brush_GetTransparent(brush),
                       Brush_GetStyle(brush)};
  };
  EXPECT_EQ(state(), (std::vector{0, 0, 0, 1, 0}));
  Brush_SetStyle(brush, 1);
  Brush_SetRed(brush, 0xFFFF);
  Brush_SetGreen(brush, 300);
  Brush_SetBlue(brush, 0x10007);
  Brush_SetTransparent(brush, 0x100);
  // The colours are kept as signed 16-bit numbers: 0xFFFF reads as -1 and 0x10007 as 7, while 300
  // is not cut to a byte. Transparency keeps one byte, so 0x100 becomes 0.
  EXPECT_EQ(state(), (std::vector{-1, 300, 7, 0, 0}));
  EXPECT_EQ(ErrorOf(Brush_GetErrHandle(brush)), "10003 Invalid brush style is set.");
}

TEST(Pen, DropsTheSignOfItsWidthAndRefusesUnknownStyles) {
  const Owned pen{Pen_New(), Pen_Delete};
  const auto state = [&] {
    return std::vector{Pen_GetRed(pen), Pen_GetGreen(pen), Pen_GetBlue(pen), Pen_GetWidth(pen), Pen_GetStyle(pen)};
  };
  EXPECT_EQ(state(), (std::vector{0, 0, 0, 1, 0}));
  Pen_SetStyle(pen, PELORUS_PEN_DASHED);
  // Refused although its low 16 bits are 0, a known style; so the check sees the full number.
  Pen_SetStyle(pen, 0x10000);
  Pen_SetRed(pen, -1);
  Pen_SetGreen(pen, 300);
  Pen_SetBlue(pen, 0x10007);
  Pen_SetWidth(pen, -3);
  EXPECT_EQ(state(), (std::vector{-1, 300, 7, 3, 1}));
  EXPECT_EQ(ErrorOf(Pen_GetErrHandle(pen)), "10003 Invalid pen style is set.");
  // Without its sign this would be 32768, one more than 16 signed bits hold, so the width stops at
  // 32767.
  Pen_SetWidth(pen, -32768);
  EXPECT_EQ(Pen_GetWidth(pen), 32767);
}

TEST(TextFont, HasDefaultsAndSharesItsPen) {
  const Owned font{TextFont_New(), TextFont_Delete};
  const auto state = [&] {
    double size = 0;
    return std::tuple{Get(TextFont_GetFace, font), *TextFont_GetSize(font, &size), TextFont_GetBold(font),
                      TextFont_GetItalic(font)};
  };
  EXPECT_EQ(state(), std::tuple("Times", 10.0, 0, 0));
  TextFont_SetFace(font, u"Gr\u00F8n");
  Set(TextFont_SetSize, font, 7.5);
  TextFont_SetBold(font, 0x101);
  TextFont_SetItalic(font, 2);
  EXPECT_EQ(state(), std::tuple("Gr\xF8n", 7.5, 1, 2));

  {
    const Owned pen{Pen_New(), Pen_Delete};
    TextFont_SetColor(font, pen);
    // Changed after the font took the pen: the font sees the change, and keeps the pen alive
    // beyond this scope.
    Pen_SetRed(pen, 9);
  }
  EXPECT_EQ(Pen_GetRed(Owned{TextFont_GetColor(font), Pen_Delete}), 9);
  TextFont_SetColor(font, nullptr);
  EXPECT_EQ(TextFont_GetColor(font), nullptr);
  EXPECT_EQ(ErrorOf(TextFont_GetErrHandle(font)), "");
}

TEST(Point, HoldsAnyPixel) {
  const Owned point{Point_New(), Point_Delete};
  EXPECT_EQ(std::pair(Point_GetX(point), Point_GetY(point)), std::pair(0, 0));
  Point_SetX(point, INT32_MIN);
  Point_SetY(point, INT32_MAX);
  EXPECT_EQ(std::pair(Point_GetX(point), Point_GetY(point)), std::pair(INT32_MIN, INT32_MAX));
  double x = 0, y = 0;
  EXPECT_EQ(Point_GetDoubleX(point, &x), &x);
  EXPECT_EQ(Point_GetDoubleY(point, &y), &y);
  EXPECT_EQ(std::pair(x, y), std::pair(-2147483648.0, 2147483647.0));
}

}  // namespace
}  // namespace pelorus::test
