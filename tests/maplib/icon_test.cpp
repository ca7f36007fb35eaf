/*
 * Draws icons over a plain green map and checks their place, size, turning and transparent color.
 * Place loads a library with one icon and that map, copies the icon and puts the copy at the map's
 * middle. Show then draws map and icon together, so any green pixel is one that the icon left
 * uncovered. Place replaces both the library's content and map_, so each call starts afresh.
 */
#include "maplib/fixture.h"

namespace pelorus::test {
namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kMagenta = 0xFF00FF, kLand = 0x00C000;

class Icons : public LibraryTest {
 protected:
  // A copy of the icon in the middle of a green map of 100 by 100 pixels.
  Ref<vxIcon> Place(const IconEntry& entry) {
    const MapEntry land{
        .datum = 1, .affine = {0, 1, 1.0 / 128, 0, 0, -1.0 / 128}, .picture = SolidPicture(100, 100, kLand)};
    map_ = FirstMapOf(MapLibraryWriter{}.Encipher(1, "key").AddIcon(entry).AddMap(land), "key");
    auto icon = MakeRef<vxIcon>(library_->GetIconByIndex(1).get());
    // The position is taken from the map's own conversion, so the icon's middle belongs at pixel
    // (50, 50).
    const vxPoint middle{50, 50};
    icon->SetMap(map_);
    icon->SetPosition(map_->Point2Position(&middle));
    return icon;
  }

  Picture Show(vxIcon& icon) { return screen_.Show(*map_, 0, 0, &icon); }

  Ref<vxMap> map_;
  Screen screen_{100, 100};
};

// 40 by 20: red on the left, and blue on the right above a transparent quarter.
IconEntry Flag() {
  const auto pixel = [](int32_t x, int32_t y) { return x < 20 ? 0 : y < 10 ? 1 : 2; };
  return {.picture = {40, 20, 4, {kRed, kBlue, kMagenta}, pixel, {{1, 2}}}};
}

TEST_F(Icons, AreDrawnAtEveryDepthAroundTheirPosition) {
  for (const int depth : {1, 4, 8, 16, 24, 32}) {
    const IconEntry entry{
        .picture = NoisePicture(13, 7, depth), .description = "", .offset_x = -8, .offset_y = 12, .surplus = 4};
    const Ref<vxIcon> icon = Place(entry);
    // The library is closed before the first drawing, so the copy must be able to draw without it.
    library_->Close();
    map_->Invalidate(true);
    const Picture shown = Show(*icon);
    // Half of 13 by 7 is cut to 6 and 3, and the offsets are then added: the left edge is at 50 -
    // 6 - 8 = 36 and the top at 50 - 3 + 12 = 59.
    EXPECT_EQ(CountWrongPixels(shown, entry.picture, 50 - 6 - 8, 50 - 3 + 12), 0) << depth;
  }
}

TEST_F(Icons, ZoomAndTurnClockwise) {
  const Ref<vxIcon> icon = Place(Flag());
  // The size is that of the upright box around the turned icon: at 45 degrees (40 + 20) * 0.7071
  // is 42.4, cut to 42. At 90 degrees the red left half comes to the top. The last case returns to
  // no rotation, which shows that turns do not add up.
  const struct {
    double zoom, degrees;
    int32_t width, height;
    POINT red, blue, transparent;
  } cases[] = {
      {2, 0, 80, 40, {30, 50}, {70, 40}, {70, 60}},   {1, 90, 20, 40, {50, 40}, {55, 60}, {45, 60}},
      {1, 180, 40, 20, {60, 50}, {40, 55}, {40, 45}}, {1, -90, 20, 40, {50, 60}, {45, 40}, {55, 40}},
      {1, 45, 42, 42, {43, 43}, {60, 53}, {53, 60}},  {1, 135, 42, 42, {57, 43}, {46, 60}, {39, 53}},
      {1, 225, 42, 42, {57, 57}, {39, 46}, {46, 39}}, {1, 315, 42, 42, {43, 57}, {53, 39}, {60, 46}},
      {1, 0, 40, 20, {40, 50}, {60, 45}, {60, 55}},
  };
  for (const auto& [zoom, degrees, width, height, red, blue, transparent] : cases) {
    SCOPED_TRACE(degrees);
    icon->SetZoom(zoom);
    icon->SetRotation(degrees);
    EXPECT_EQ(icon->GetWidth(), width);
    EXPECT_EQ(icon->GetHeight(), height);
    const Picture shown = Show(*icon);
    EXPECT_EQ(shown.At(red.x, red.y), kRed);
    EXPECT_EQ(shown.At(blue.x, blue.y), kBlue);
    EXPECT_EQ(shown.At(transparent.x, transparent.y), kLand);
    EXPECT_EQ(shown.Count(kMagenta) + shown.Count(kWhite), 0);
  }

  for (const double zoom : {0.09, 10.01, std::nan("")}) {
    icon->SetZoom(zoom);
    EXPECT_EQ(ErrorOf(*icon), "10003 Invalid Zoom value");
  }
  // The lowest zoom allowed, at which 40 pixels become 4.
  icon->SetZoom(0.1);
  EXPECT_EQ(icon->GetWidth(), 4);
  // An icon with this rotation is left out, while the map is still drawn without an error.
  icon->SetRotation(std::nan(""));
  EXPECT_EQ(Show(*icon).Count(kLand), 100 * 100);
}

TEST_F(Icons, TurnedByQuarterTurnsShowEachPixelInItsPlace) {
  const IconEntry entry{.picture = NoisePicture(12, 8)};
  const Ref<vxIcon> icon = Place(entry);
  const struct {
    double zoom, degrees;
    // The picture's pixel that the box's pixel (u, v) shows, zoom left aside.
    int32_t (*x)(int32_t u, int32_t v);
    // For 90 degrees the box is 8 wide and 12 high, and its pixel (0, 0) shows (0, 7), the
    // picture's bottom left corner.
    int32_t (*y)(int32_t u, int32_t v);
  } cases[] = {
      {1, 90, [](int32_t, int32_t v) { return v; }, [](int32_t u, int32_t) { return 7 - u; }},
      {1, 180, [](int32_t u, int32_t) { return 11 - u; }, [](int32_t, int32_t v) { return 7 - v; }},
      {2, -90, [](int32_t, int32_t v) { return 11 - v; }, [](int32_t u, int32_t) { return u; }},
  };
  for (const auto& [zoom, degrees, x, y] : cases) {
    SCOPED_TRACE(degrees);
    icon->SetZoom(zoom);
    icon->SetRotation(degrees);
    const Picture shown = Show(*icon);
    // The squares that resampling averages are placed in fixed point, and may take a sixteenth of a neighbour each way;
    // those that reach the picture's edge show the background.
    const auto z = static_cast<int32_t>(zoom);
    // One picture pixel, z box pixels wide, is skipped along each edge, and u / z leads back to
    // the unzoomed box.
    for (int32_t v = z; v < icon->GetHeight() - z; ++v) {
      for (int32_t u = z; u < icon->GetWidth() - z; ++u) {
        const uint32_t color = shown.At(icon->GetLeft() + u, icon->GetTop() + v);
        const uint32_t expected = entry.picture.ColorAt(x(u / z, v / z), y(u / z, v / z));
        for (int channel = 0; channel < 3; ++channel) {
          const auto part = [channel](uint32_t rgb) { return static_cast<int>(rgb >> 8 * channel & 0xFF); };
          // A sixteenth of a neighbour in each of two directions can shift a channel by 2 * 256 /
          // 16 = 32.
          ASSERT_LE(std::abs(part(color) - part(expected)), 2 * 256 / 16) << u << ' ' << v;
        }
      }
    }
  }
}

TEST_F(Icons, ShareTheTransparentColorOfTheirDefinition) {
  const Ref<vxIcon> icon = Place(Flag());
  const Ref<vxIcon> definition = library_->GetIconByIndex(1);
  EXPECT_EQ(definition->GetBackground()->GetColorRef(), RGB(255, 0, 255));
  EXPECT_TRUE(definition->GetBackground()->GetTransparent());

  // A turned copy, made before the change, follows it too.
  const auto turned = MakeRef<vxIcon>(definition.get());
  turned->SetMap(map_);
  turned->SetPosition(icon->GetPosition());
  turned->SetRotation(90);
  // Drawn now so that its turned picture already exists when the transparent color changes.
  Show(*turned);

  const auto brush = MakeRef<vxBrush>(255, 0, 0);
  definition->SetBackground(brush);
  EXPECT_EQ(Show(*icon).Count(kRed), 0);
  // Red has become the transparent color, so the quarter of 20 by 10 pixels that was hidden now
  // shows its magenta.
  EXPECT_EQ(Show(*icon).Count(kMagenta), 200);
  EXPECT_EQ(Show(*turned).Count(kRed), 0);
  EXPECT_GT(Show(*turned).Count(kMagenta), 0);

  brush->SetTransparent(0);
  definition->SetBackground(brush);
  // With a brush that is not transparent the whole box is painted, 800 pixels whichever way it is
  // turned.
  EXPECT_EQ(Show(*icon).Count(kLand), 100 * 100 - 40 * 20);
  EXPECT_EQ(Show(*turned).Count(kLand), 100 * 100 - 40 * 20);
  EXPECT_EQ(definition->GetBackground(), brush);
}

TEST_F(Icons, ReportAPictureThatCannotBeRead) {
  const IconEntry entry{.name = "sixteen letters!",
                        .id = std::string(32, 'i'),
                        .picture = NoisePicture(8, 8),
                        .description = std::string(128, 'd'),
                        .surplus = 2};
  MapLibraryWriter writer;
  // The data inflates without trouble but is too short for 8 by 8 pixels. The texts of 16, 32 and
  // 128 characters must still come back whole.
  writer.AddChunk("ICO2", IconRecord(entry)).AddPictureHeader(entry.picture).AddChunk("PICD", Deflate("too short"));
  ASSERT_EQ(Load(writer.AddIcon(Flag()).Bytes()), "");

  vxIcon damaged{library_->GetIconByIndex(1).get()};
  EXPECT_EQ(ErrorOf(damaged), "10013 Unknown file format");
  EXPECT_EQ(damaged.GetName()->View(), entry.name);
  EXPECT_EQ(damaged.GetIdText()->View(), entry.id);
  EXPECT_EQ(damaged.GetDescription()->View(), *entry.description);

  const Ref<vxIcon> unread = library_->GetIconByIndex(2);
  // Nothing has asked for this icon's picture yet, and once it is removed the picture can no
  // longer be read, so the background is null.
  library_->RemoveIcon(unread.get());
  EXPECT_EQ(library_->GetIconCount(), 1);
  EXPECT_EQ(unread->GetBackground(), nullptr);
  EXPECT_EQ(ErrorOf(*unread), "10015 Maplib must be opened to do this operation");
}

}  // namespace
}  // namespace pelorus::test
