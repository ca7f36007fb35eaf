/*
 * Tests how bitmaps are made, filled, read from icon libraries, and drawn turned and scaled. The
 * fixture's Read writes a library to a scratch file, reads its picture into a new bitmap_ and
 * returns the error text; damaged input is a sound library with bytes changed or cut off. Pixels
 * are compared through ColorAt, which undoes the bottom-up order of the rows. RotateZoom is held
 * against AverageOfCells, a slow second calculation whose rounding has to agree with it exactly.
 */
#include "draw/bitmap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "chunks/chunk.h"
#include "chunks/crypt_file.h"
#include "core/numeric.h"
#include "support/error_of.h"
#include "support/map_library_writer.h"
#include "support/scratch.h"

namespace pelorus {
namespace {

using test::ErrorOf;
using test::MapLibraryWriter;
using test::NoisePicture;
using test::SourcePicture;

constexpr std::string_view kUnknownFormat = "10013 Unknown file format", kOutOfMemory = "10012 Out of memory";
// The same colour as the brush (10, 20, 30) that Read gives to bitmap_, so it marks pixels the
// picture did not reach.
constexpr uint32_t kBackground = 0x0A141E;

// Of a bitmap of 16 or 24 bits, counted from the top left.
uint32_t ColorAt(const vxBitmap& bitmap, int32_t x, int32_t y) {
  const int32_t size = bitmap.GetBitsPerPixel() / 8;
  uint32_t pixel = 0;
  std::memcpy(&pixel, &bitmap.GetBits()[(bitmap.GetHeight() - 1 - y) * bitmap.GetStride() + x * size], size);
  // Three bytes already read as 0xRRGGBB. Sixteen bits hold five for each colour, moved here to
  // the top of each byte: 0x0443 becomes 0x081018, which is 0x0A141E without its low three bits.
  return size == 3 ? pixel : (pixel & 0x7C00) << 9 | (pixel & 0x03E0) << 6 | (pixel & 0x001F) << 3;
}

std::string IconFile(const SourcePicture& picture) { return MapLibraryWriter{}.AddIcon({.picture = picture}).Bytes(); }

class Bitmap : public ::testing::Test {
 protected:
  // Reads the picture of a library's only icon, and returns the error.
  std::string Read(const std::string& library, int32_t picture_at, EncryptionType type = EncryptionType::kNone) {
    test::WriteWholeFile(folder_ / "icon", library);
    vxCryptFile file{type};
    file.SetKey(MakeRef<vxString>("key"));
    file.Open((folder_ / "icon").c_str(), FileOpenMode::kRead);
    file.Seek(picture_at);
    bitmap_ = MakeRef<vxBitmap>();
    bitmap_->SetBrush(MakeRef<vxBrush>(10, 20, 30));
    // A read that succeeds must also end exactly at the end of the file, so bytes left over count
    // as a failure.
    EXPECT_TRUE(!bitmap_->Read(file) || file.IsEOF());
    return ErrorOf(*bitmap_);
  }

  std::string Read(const SourcePicture& picture) { return Read(IconFile(picture), picture_at_); }

  const test::ScratchFolder folder_;
  // Found once in a 1 by 1 picture and used for the others, so it relies on the bytes before the
  // tag having the same length whatever the picture.
  const int32_t picture_at_ = static_cast<int32_t>(IconFile(NoisePicture(1, 1)).find("HCIP"));
  Ref<vxBitmap> bitmap_ = MakeRef<vxBitmap>();
};

TEST_F(Bitmap, IsSizedWithoutOverflowAndFilledByDepth) {
  bitmap_->SetBrush(MakeRef<vxBrush>(10, 20, 30 + 256));
  // Rows are padded to four bytes: 3 pixels of 24 bits take 9 bytes and get 12. The table has four
  // bytes a colour, 256 * 4 = 1024 or 2 * 4 = 8. The first bytes of the second row are
  // little-endian, so 0x1E0A141E is blue 30, green 20, red 10 and the next blue; 30 + 256 keeps
  // its low byte. At 8 and 1 bits the brush does not matter.
  for (const auto& [depth, stride, table, first_bytes] : {std::tuple{24, 12, 0, 0x1E0A141Eu},
                                                          {16, 8, 0, 0x04430443u},
                                                          {8, 4, 1024, 0xFFFFFFFFu},
                                                          {1, 4, 8, 0xFFFFFFFFu}}) {
    ASSERT_TRUE(bitmap_->Create(3, 2, depth));
    EXPECT_EQ(std::tuple(bitmap_->GetStride(), bitmap_->GetImageSize(), bitmap_->GetPaletteSize()),
              std::tuple(stride, 2 * stride, table));
    bitmap_->Fill();
    EXPECT_EQ(std::memcmp(&bitmap_->GetBits()[stride], &first_bytes, 4), 0) << depth;
  }
  // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits and would pass for a tiny image. A failed
  // Create also leaves no picture behind from the one before.
  for (const auto& [width, height] : {std::pair{-1, 1}, {1, -1}, {kInt32Max, kInt32Max}, {65536, 65536}}) {
    EXPECT_FALSE(bitmap_->Create(width, height, 24));
    EXPECT_EQ(ErrorOf(*bitmap_), kOutOfMemory);
    EXPECT_EQ(bitmap_->GetBitmapInfo(), nullptr);
  }
  EXPECT_FALSE(bitmap_->RotateZoom(0, 0, -1, 1, 1, 0, 24));
  EXPECT_EQ(ErrorOf(*bitmap_), kOutOfMemory);
  EXPECT_EQ(bitmap_->RotateZoom(0, 0, 0, 3, 1, 0, 24)->GetHeight(), 3);
}

// Rows left for the caller come from memory that a bitmap just filled and freed, where a stale byte would show.
TEST_F(Bitmap, RowsLeftUnsetStillHaveTheirPaddingZeroed) {
  BITMAPINFOHEADER header{};
  header.biWidth = 5;
  header.biHeight = 300;
  header.biBitCount = 24;
  for (const auto pixels : {vxBitmap::Pixels::kUnset, vxBitmap::Pixels::kZeroed}) {
    vxBitmap dirty;
    ASSERT_TRUE(dirty.Create(header));
    std::ranges::fill(dirty.GetBits(), uint8_t{0xFF});
    dirty.FreeBuffer();
    ASSERT_TRUE(bitmap_->Create(header, pixels));
    ASSERT_EQ(bitmap_->GetStride(), 16);
    for (size_t at = 0; at < bitmap_->GetBits().size(); ++at) {
      // Five pixels of three bytes fill 15 of the 16 in a row, so byte 15 is the padding. Pixel
      // bytes are checked only for kZeroed, as kUnset promises nothing about them.
      if (pixels == vxBitmap::Pixels::kZeroed || at % 16 == 15) {
        ASSERT_EQ(bitmap_->GetBits()[at], 0) << at;
      }
    }
  }
}

// A bitmap made in the rows of another keeps its pixels, with the padding zeroed again, and leaves it empty; rows of
// another size are not taken.
TEST_F(Bitmap, TakesTheRowsOfAnotherOfTheSameSize) {
  BITMAPINFOHEADER header{};
  header.biWidth = 5;
  header.biHeight = 300;
  header.biBitCount = 24;
  for (const int32_t height : {300, 299}) {
    vxBitmap donor;
    header.biHeight = height;
    ASSERT_TRUE(donor.Create(header));
    std::ranges::fill(donor.GetBits(), uint8_t{0xAB});
    const uint8_t* rows = donor.GetBits().data();
    header.biHeight = 300;
    ASSERT_TRUE(bitmap_->CreateInRowsOf(donor, header));
    ASSERT_EQ(bitmap_->GetImageSize(), 300 * 16);
    const bool taken = height == 300;
    EXPECT_EQ(bitmap_->GetBits().data() == rows, taken) << height;
    EXPECT_EQ(donor.GetBitmapInfo() == nullptr, taken) << height;
    EXPECT_EQ(donor.GetImageSize(), taken ? 0 : height * 16);
    if (!taken) continue;
    for (size_t at = 0; at < bitmap_->GetBits().size(); ++at)
      ASSERT_EQ(bitmap_->GetBits()[at], at % 16 == 15 ? 0 : 0xAB);
  }
}

TEST_F(Bitmap, EveryDepthIsReadThroughEveryCipherAndCopiedAtZoomOne) {
  for (const int depth : {1, 4, 8, 16, 24, 32}) {
    for (const int32_t type : {0, 1, 2}) {
      const SourcePicture picture = NoisePicture(13, 6, depth);
      const std::string library = MapLibraryWriter{}.Encipher(type, "key").AddIcon({.picture = picture}).Bytes();
      // In these libraries the picture starts kChunkHeaderSize + 4 bytes later than in those of
      // IconFile, for type 0 as well.
      ASSERT_EQ(Read(library, picture_at_ + kChunkHeaderSize + 4, EncryptionType{type}), "");
      const auto copy = bitmap_->RotateZoom(0, 0, 13, 6, 1, 0, 24);
      for (int32_t i = 0; i < 13 * 6; ++i) {
        const int32_t x = i % 13, y = i / 13;
        // A pixel turns to background when the far edge of its square reaches the picture's edge.
        // At zoom 1 the square of column 12 ends at 13, the width, and rows count from the bottom,
        // so the same happens to the top row.
        ASSERT_EQ(ColorAt(*copy, x, y), x == 12 || y == 0 ? kBackground : picture.ColorAt(x, y)) << depth << ' ' << i;
      }
    }
  }
}

TEST_F(Bitmap, TransparentColoursAndPixelsBeyondTheTable) {
  SourcePicture picture{3, 3, 8, {0x010203, 0x040506}, [](int32_t, int32_t) { return 2; }};
  // The first number tells how to take the second: 1 as an index into the table, 2 as a colour,
  // anything else as none. An index past the two entries also gives none. The pixels themselves
  // have index 2, beyond the table, and so are black.
  const std::pair<std::pair<uint32_t, uint32_t>, std::optional<uint32_t>> cases[] = {
      {{1, 1}, 0x040506}, {{2, 0xFF00FF}, 0xFF00FF}, {{0, 1}, {}}, {{1, 2}, {}}, {{1, ~0u}, {}}, {{3, 0}, {}}};
  for (const auto& [transparent, color] : cases) {
    picture.transparent = transparent;
    ASSERT_EQ(Read(picture), "");
    const auto copy = bitmap_->RotateZoom(1, 1, 1, 1, 1, 0, 24);
    EXPECT_EQ(ColorAt(*copy, 0, 0), 0u);
    EXPECT_EQ(copy->HasTransparentColor(), color.has_value());
    EXPECT_EQ(std::bit_cast<uint32_t>(copy->GetTransparentColorBytes()), color.value_or(0));
  }
}

TEST_F(Bitmap, WhatAHeaderClaimsIsHeldAgainstTheFile) {
  const std::string sound = IconFile(NoisePicture(8, 8, 4));
  // Offsets from the picture's tag; they fit a BITMAPINFOHEADER that starts at 8, with biWidth at
  // 4 in it. A row here takes 4 bytes, so 500,000,000 rows come to 2,000,000,000, which fits
  // int32_t but not the file, whereas kInt32Max rows overflow and count as out of memory. Sixteen
  // colours are the most for 4 bits, so 17 fails.
  constexpr size_t kSize = 4, kWidth = 12, kHeight = 16, kDepth = 22, kColors = 40;
  for (const auto& [field, value, error] : {std::tuple{kSize, 39, kUnknownFormat},
                                            {kSize, -8, kUnknownFormat},
                                            {kWidth, 0, kUnknownFormat},
                                            {kHeight, -8, kUnknownFormat},
                                            {kHeight, 9, kUnknownFormat},
                                            {kHeight, 500'000'000, kUnknownFormat},
                                            {kHeight, kInt32Max, kOutOfMemory},
                                            {kHeight, 7, ""},
                                            {kDepth, 2, kUnknownFormat},
                                            {kColors, 17, kUnknownFormat},
                                            {kColors, 3, ""}}) {
    std::string library = sound;
    std::memcpy(&library[picture_at_ + field], &value, sizeof value);
    EXPECT_EQ(Read(library, picture_at_), error) << field << ' ' << value;
    EXPECT_LT(bitmap_->GetImageSize(), 100);
  }
}

TEST_F(Bitmap, EveryCutIsAnErrorAndNoFlippedBitOfThePixelsGoesUnnoticed) {
  const std::string sound = IconFile(NoisePicture(5, 3, 1));
  ASSERT_EQ(Read(sound, picture_at_), "");
  const std::vector<uint8_t> rows{bitmap_->GetBits().begin(), bitmap_->GetBits().end()};
  const size_t pixels_at = sound.find("DCIP") + kChunkHeaderSize;
  for (size_t at = picture_at_; at < sound.size(); ++at) {
    EXPECT_EQ(Read(sound.substr(0, at), picture_at_), kUnknownFormat) << at;
    std::string flipped = sound;
    flipped[at] = static_cast<char>(flipped[at] ^ 1 << at % 8);
    // A flip among the pixels may pass without an error only if the rows come out unchanged. Flips
    // before pixels_at may alter the picture and are not compared, but still have to be read
    // without a crash.
    if (Read(flipped, picture_at_).empty() && at >= pixels_at) {
      EXPECT_THAT(rows, ::testing::ElementsAreArray(bitmap_->GetBits())) << at;
    }
  }
}

struct View {
  float x, y, zoom, angle;
};

// One pixel of a view, worked out by visiting every fixed-point cell of its square.
uint32_t AverageOfCells(const SourcePicture& source, const View& view, int32_t height, int32_t column, int32_t row) {
  // Cells along one side of a source pixel. Above zoom 4 the number grows so that side stays at
  // least 1: zoom 5 gives 8 and side 1.6, cut to 1. A side of 0 would divide by zero below.
  const int32_t one = view.zoom > 4 ? 2 << std::ilogb(view.zoom) : 16;
  const auto k = static_cast<float>(1.0 / view.zoom);
  const auto s = static_cast<float>(std::sin(double{view.angle})), c = static_cast<float>(std::cos(double{view.angle}));
  const float i = column, j = height - 1 - row, h = height;
  const auto side = static_cast<int32_t>(one * k);
  // The test compares for equality, so the float steps and the cut toward zero matter. With 16
  // cells, x = -0.03 becomes -0.48 and then 0, which still lies inside.
  const auto left = static_cast<int32_t>(one * (view.x + (i * c + j * s - h * s) * k));
  const auto bottom = static_cast<int32_t>(one * (source.height - view.y + (j * c - i * s - h * c) * k));
  if (left < 0 || bottom < 0 || (left + side) / one >= source.width || (bottom + side) / one >= source.height) {
    return kBackground;
  }
  uint32_t red = 0, green = 0, blue = 0;
  const int32_t cells = side * side;
  for (int32_t cell = 0; cell < cells; ++cell) {
    const uint32_t color = source.ColorAt((left + cell % side) / one, source.height - 1 - (bottom + cell / side) / one);
    red += color >> 16;
    green += color >> 8 & 0xFF;
    blue += color & 0xFF;
  }
  return red / cells << 16 | green / cells << 8 | blue / cells;
}

TEST_F(Bitmap, RotateZoomAveragesTheSquareUnderEachPixel) {
  constexpr int32_t kWidth = 9, kHeight = 7;
  for (const int depth : {4, 16, 24}) {
    const SourcePicture picture = NoisePicture(23, 19, depth);
    ASSERT_EQ(Read(picture), "");
    for (const float zoom : {0.3f, 0.48f, 0.5f, 0.7f, 0.94f, 1.0f, 1.5f, 3.0f, 4.0f, 5.0f, 8.0f, 20000.0f}) {
      for (const View view :
           {View{-0.03f, 0, zoom, 0}, {19.5f, 15.25f, zoom, 0}, {7.3f, 9.9f, zoom, 0.6f}, {21, 12, zoom, -2.5f}}) {
        // ColorAt and the unmasked comparison need 24 bits here, so a request for 8 must still
        // give full colour.
        const auto full = bitmap_->RotateZoom(view.x, view.y, kWidth, kHeight, zoom, view.angle, 8);
        const auto coarse = bitmap_->RotateZoom(view.x, view.y, kWidth, kHeight, zoom, view.angle, 16);
        for (int32_t i = 0; i < kWidth * kHeight; ++i) {
          const uint32_t expected = AverageOfCells(picture, view, kHeight, i % kWidth, i / kWidth);
          ASSERT_EQ(ColorAt(*full, i % kWidth, i / kWidth), expected)
              << depth << ' ' << zoom << ' ' << view.x << ' ' << i;
          ASSERT_EQ(ColorAt(*coarse, i % kWidth, i / kWidth), expected & 0xF8F8F8);
        }
      }
    }
  }
}

TEST_F(Bitmap, RotateZoomIsSoundForAnyNumber) {
  constexpr uint32_t kColor = 0xFFFEFD;
  ASSERT_EQ(Read(test::SolidPicture(400, 400, kColor)), "");
  // Zoom 0.003 makes a square of 5333 cells a side, about 28 million in all; times 255 that
  // exceeds 32 bits, so a 32-bit sum would spoil the colour. It spans 333 pixels, which is why the
  // picture is 400 wide. NaN and far-off positions must end as background before they are turned
  // into integers.
  const std::pair<View, uint32_t> cases[] = {
      {{9, 9, 0.003f, 0}, kColor},     {{9, 9, 3e38f, 1}, kColor},      {{9, 9, INFINITY, 0}, kColor},
      {{9, 9, -1, 0}, kColor},         {{9, 9, 0, 0}, kBackground},     {{9, 9, 1e-30f, 0}, kBackground},
      {{9, 9, NAN, 0}, kBackground},   {{9, 9, 1, NAN}, kBackground},   {{NAN, 9, 1, 0}, kBackground},
      {{9, 3e38f, 1, 0}, kBackground}, {{-1e12f, 9, 1, 0}, kBackground}};
  for (const auto& [view, color] : cases) {
    EXPECT_EQ(ColorAt(*bitmap_->RotateZoom(view.x, view.y, 1, 1, view.zoom, view.angle, 24), 0, 0), color) << view.zoom;
  }
  bitmap_->FreeBuffer();
  EXPECT_EQ(ColorAt(*bitmap_->RotateZoom(0, 0, 1, 1, 1, 0, 24), 0, 0), kBackground);
}

}  // namespace
}  // namespace pelorus
