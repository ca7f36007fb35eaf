/*
 * Draws maps from libraries written on the spot and compares the window's pixels with the source
 * picture. FirstMapOf or LoadMap gives the map, Screen draws it with a chosen view pixel at the
 * top left, and the helpers count wrong pixels or measure the mean error. Many tests draw one map
 * several times in a fixed order, because a drawing may reuse tiles of the one before.
 */
#include <cmath>
#include <numbers>

#include "maplib/fixture.h"

namespace pelorus::test {
namespace {

using Drawing = LibraryTest;

constexpr uint32_t kSea = 0x0A141E;
constexpr double kDegree = std::numbers::pi / 180;

Ref<vxBrush> SeaBrush() { return MakeRef<vxBrush>(0x0A, 0x14, 0x1E); }

TEST_F(Drawing, ShowsEveryDepthPixelForPixelWhilePanning) {
  int32_t cipher = 0;
  for (const int depth : {1, 4, 8, 16, 24, 32}) {
    // A width of 24 fills whole bytes at 1 and 4 bits a pixel, which 27 would not.
    const MapEntry entry{.tile_width = static_cast<int16_t>(depth < 8 ? 24 : 27),
                         .tile_height = 19,
                         .picture = NoisePicture(101, 67, depth)};
    const Ref<vxMap> map = FirstMapOf(MapLibraryWriter{}.Encipher(++cipher % 3, "a key").AddMap(entry), "a key");
    Screen screen{60, 40};
    // The same map and screen serve all these steps, so tiles kept from one step can show up in
    // the next. Some steps reach past the picture's edges.
    for (const auto& [left, top] : {std::pair{55, 40}, {30, 40}, {31, 20}, {0, 0}, {-28, -20}, {70, -5}, {0, 50}}) {
      const Picture shown = screen.Show(*map, left, top);
      EXPECT_EQ(CountWrongPixels(shown, entry.picture, -left, -top), 0) << depth << " bits at " << left << ' ' << top;
    }
  }
}

TEST_F(Drawing, PaintsTheBackgroundBesideThePicture) {
  MapEntry entry{.tile_width = 32, .tile_height = 32, .picture = SolidPicture(50, 40, 0xF80000)};
  const Ref<vxMap> map = LoadMap(entry);
  const Ref<vxBrush> brush = SeaBrush();
  map->SetBackground(brush);
  Screen screen{150, 120};
  // The picture lies wholly inside the window, so 18000 - 2000 = 16000 pixels are background.
  EXPECT_EQ(screen.Show(*map, -40, -40).Count(kSea), 150 * 120 - 50 * 40);

  map->Invalidate(false);
  EXPECT_FALSE(map->NeedsRedraw());
  // The map shares this brush, so a change to its color has to be noticed without another
  // SetBackground.
  brush->SetRed(0);
  EXPECT_TRUE(map->NeedsRedraw());
  EXPECT_EQ(screen.Show(*map, -40, -40).Count(0x00141E), 150 * 120 - 50 * 40);

  map->SetZoom(2);
  map->SetRotation(1);
  const Picture turned = screen.Show(*map, -40, -90);
  EXPECT_EQ(turned.At(0, 0), 0x00141E);
  EXPECT_EQ(turned.Count(kWhite), 0);

  // Other depths have white there, and show what pads their last tiles.
  entry.picture.depth = 16;
  const Ref<vxMap> other = LoadMap(entry);
  other->SetBackground(brush);
  const Picture padded = screen.Show(*other, -40, -40);
  EXPECT_EQ(padded.At(50, 0) & 0xF8F8F8, 0xF8F8F8);
  // Tiles of 32 pixels cover 50 by 40 with 64 by 64, and the 4096 - 2000 = 2096 pixels of padding
  // are black.
  EXPECT_EQ(padded.Count(0), 64 * 64 - 50 * 40);
}

TEST_F(Drawing, ShowsTheBackgroundFarFromThePicture) {
  const Ref<vxMap> map = LoadMap({.tile_width = 30, .tile_height = 30, .picture = NoisePicture(50, 40)});
  map->SetBackground(SeaBrush());
  Screen screen{40, 30};
  for (const double zoom : {1.0, 3.0, 1e-30, std::nan("")}) {
    map->SetZoom(zoom);
    for (const int32_t far : {1000, -1000, kInt32Max, kInt32Min}) {
      EXPECT_EQ(screen.Show(*map, far, far).Count(kSea), 40 * 30) << zoom << ' ' << far;
    }
  }

  // The same tiles of the view, which the zoom has moved off the picture.
  map->SetZoom(1);
  EXPECT_LT(screen.Show(*map, 30, 30).Count(kSea), 40 * 30);
  map->SetZoom(0.25);
  // At a quarter the picture is only 12.5 by 10 view pixels, so a view that starts at (30, 30)
  // misses it. A bitmap kept from zoom 1 would still show some of it.
  EXPECT_EQ(screen.Show(*map, 30, 30).Count(kSea), 40 * 30);
}

TEST_F(Drawing, ZoomedAndTurnedViewsAverageThePictureWithoutSeams) {
  const MapEntry entry{.tile_width = 32, .tile_height = 16, .picture = SmoothPicture(384, 384)};
  const Ref<vxMap> map = LoadMap(entry);
  Screen screen{64, 48};
  for (const double zoom : {0.5, 0.8, 1.0, 2.0, 3.3, 6.0}) {
    for (const double degrees : {0.0, 17.0, 90.0, 112.5, 180.0, -67.5, -90.0}) {
      const double angle = degrees * kDegree;
      map->SetZoom(zoom);
      map->SetRotation(angle);
      // Whole tiles around the picture's middle, so that the window shows the very edges of what was drawn.
      const auto tile = [](double pixels, int size) {
        return static_cast<int32_t>(std::lround(pixels / size) - 1) * size;
      };
      const POINT corner{tile(zoom * 192 * (std::cos(angle) + std::sin(angle)), 32),
                         tile(zoom * 192 * (std::cos(angle) - std::sin(angle)), 16)};
      const Picture shown = screen.Show(*map, corner.x, corner.y);
      EXPECT_EQ(shown.Count(kWhite), 0) << zoom << ' ' << degrees;

      EXPECT_LT(LeastMeanError(shown, entry.picture, corner, zoom, angle), 3) << zoom << ' ' << degrees;
    }
  }
}

TEST_F(Drawing, TurnedViewsShowThePictureWhereTheConversionsPutIt) {
  // Sharp lines and specks, which show any displacement.
  const MapEntry entry{.tile_width = 32, .tile_height = 16, .picture = ChartPicture(384, 384)};
  const Ref<vxMap> map = LoadMap(entry);
  Screen screen{64, 48};
  for (const double zoom : {0.5, 1.0, 2.0}) {
    for (const double degrees : {17.0, 90.0, 112.5, 180.0, -67.5, -90.0}) {
      const double angle = degrees * kDegree;
      map->SetZoom(zoom);
      map->SetRotation(angle);
      // Half the window is taken off, so the picture's middle comes to the window's middle. At
      // zoom 2 and 180 degrees that is (-384 - 32, -384 - 24), which need not be a tile border.
      const POINT corner{static_cast<int32_t>(std::lround(zoom * 192 * (std::cos(angle) + std::sin(angle)))) - 32,
                         static_cast<int32_t>(std::lround(zoom * 192 * (std::cos(angle) - std::sin(angle)))) - 24};
      const Picture shown = screen.Show(*map, corner.x, corner.y);
      EXPECT_LT(MeanError(shown, entry.picture, corner, zoom, angle, {0, 0}), 3) << zoom << ' ' << degrees;
    }
  }
}

TEST_F(Drawing, AViewOfMoreThanIsWorthHoldingIsMadeInParts) {
  // Stripes of 256 rows, so that the tiles of a row are all alike.
  MapEntry entry{.picture = {4608, 4096, 1, {0x0000FF, 0xFF0000}, [](int32_t, int32_t y) { return y / 256 % 2; }}};
  const std::string tiles[] = {Deflate(TilePixels(entry, 0, 0)), Deflate(TilePixels(entry, 0, 1))};
  MapLibraryWriter writer;
  writer.AddChunk("MAPH", MapRecord(entry)).AddPictureHeader(entry.picture);
  // The picture takes 18 columns and 16 rows of tiles, and index / 18 is the row. Only two
  // different tiles have to be compressed for all 288.
  for (int index = 0; index < 18 * 16; ++index) writer.AddChunk("PICD", tiles[index / 18 % 2]);
  const Ref<vxMap> map = FirstMapOf(writer);
  map->SetZoom(1.0 / 32);

  // The top row and the last column reach the picture's edge.
  const SourcePicture expected{143, 127, 1, entry.picture.palette, [](int32_t, int32_t y) { return (y + 1) / 8 % 2; }};
  const Picture shown = Screen{160, 140}.Show(*map, 0, 0);
  EXPECT_EQ(CountWrongPixels(shown, expected, 0, 1), 0) << shown.Keep("parts");
  EXPECT_EQ(shown.Count(kWhite), 160 * 140 - 143 * 127);
}

TEST_F(Drawing, KeepsTheBitmapAndItsTiles) {
  const MapEntry entry{.tile_width = 16, .tile_height = 16, .picture = NoisePicture(64, 64)};
  const Ref<vxMap> map = LoadMap(entry);
  const Ref<vxBitmap> bitmap = map->Draw({0, 0, 4, 4}, 24);
  EXPECT_EQ(map->Draw({0, 0, 4, 4}, 24), bitmap);

  std::filesystem::resize_file(folder_ / "maps.lib", 0);
  Screen screen{32, 32};
  // The file is empty by now, so these pixels can only come from tiles already held.
  EXPECT_EQ(CountWrongPixels(screen.Show(*map, 16, 16), entry.picture, -16, -16), 0);
  // The smaller drawing before this one replaced the full bitmap, so the outer tiles have to be
  // read again, and that fails.
  EXPECT_EQ(screen.Draw(*map, 0, 0), "10013 Unknown file format");
}

// A pan moves the tiles it keeps within the rows that held them, unless somebody else still holds that bitmap.
TEST_F(Drawing, APanLeavesABitmapThatTheCallerHolds) {
  const MapEntry entry{.tile_width = 16, .tile_height = 16, .picture = NoisePicture(64, 64)};
  const Ref<vxMap> map = LoadMap(entry);
  const Ref<vxBitmap> kept = map->Draw({0, 0, 3, 3}, 24);
  const std::vector<uint8_t> before(kept->GetBits().begin(), kept->GetBits().end());
  const Ref<vxBitmap> panned = map->Draw({1, 1, 3, 3}, 24);
  EXPECT_NE(panned->GetID(), kept->GetID());
  EXPECT_TRUE(std::ranges::equal(kept->GetBits(), before));

  Screen screen{32, 32};
  // These steps go sideways, diagonally and, from (16, 0) to (32, 32), to tiles that share nothing
  // with the last ones.
  for (const auto& [left, top] : {std::pair{16, 16}, {0, 16}, {16, 0}, {32, 32}, {16, 32}}) {
    EXPECT_EQ(CountWrongPixels(screen.Show(*map, left, top), entry.picture, -left, -top), 0) << left << ' ' << top;
  }
}

TEST_F(Drawing, ADamagedTileIsBlankButAMissingOneIsAnError) {
  const MapEntry entry{.tile_width = 10, .tile_height = 10, .picture = SolidPicture(30, 20, 0xFF0000)};
  const std::string pixels = TilePixels(entry, 0, 0);
  MapLibraryWriter writer;
  writer.AddChunk("MAPH", MapRecord(entry)).AddPictureHeader(entry.picture);
  // Rows are stored from the bottom, so these three tiles are the lower row. The first breaks off
  // after 25 pixels and one byte, the second cannot be inflated, and the third has twice the bytes
  // it needs, of which the surplus is ignored. That makes 25 + 100 red pixels and 75 + 100 of
  // background.
  writer.AddChunk("PICD", Deflate(pixels.substr(0, 3 * 25 + 1))).AddChunk("PICD", "rubbish");
  writer.AddChunk("PICD", Deflate(pixels + pixels)).AddChunk("NOTE", "where the upper row should begin");
  const Ref<vxMap> map = FirstMapOf(writer);
  map->SetBackground(SeaBrush());

  Screen screen{30, 10};
  const Picture lower = screen.Show(*map, 0, 10);
  EXPECT_EQ(lower.Count(0xFF0000), 25 + 100);
  EXPECT_EQ(lower.Count(kSea), 75 + 100);
  EXPECT_EQ(screen.Draw(*map, 0, 0), "10013 Unknown file format");
  // Nothing of the picture is in this view, so the missing tiles are not asked for.
  EXPECT_EQ(screen.Draw(*map, 100, 0), "");
}

TEST_F(Drawing, BelievesVeryLargeTilesOnlyIfTheFileHoldsOne) {
  MapEntry entry{.tile_width = 2048, .tile_height = 4, .picture = NoisePicture(40, 8, 8)};
  Screen screen{40, 8};
  EXPECT_EQ(CountWrongPixels(screen.Show(*LoadMap(entry), 0, 0), entry.picture, 0, 0), 0);

  // Compressed before the height changes, so it holds 2048 * 4 = 8192 bytes. The header then
  // claims 2048 * 16388, over 33 million, and the map is refused.
  const std::string tile = Deflate(TilePixels(entry, 0, 0));
  entry.tile_height = 16388;
  MapLibraryWriter writer;
  writer.AddChunk("MAPH", MapRecord(entry)).AddPictureHeader(entry.picture).AddChunk("PICD", tile);
  EXPECT_EQ(screen.Draw(*FirstMapOf(writer), 0, 0), "10013 Unknown file format");
}

}  // namespace
}  // namespace pelorus::test
