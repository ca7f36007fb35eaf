/*
 * Builds map libraries as byte strings with MapLibraryWriter, loads them through the fixture's
 * Load, and checks what the library then offers or which error text comes back; an empty text
 * stands for success. SmallMap and SmallIcon supply sound content around whatever a case varies.
 * The Damage tests send one richly filled file through loading, drawing and icon handling, first
 * cut at each length and then with one bit flipped at a time. The last test has a second thread
 * read icons and change the map, and another close the library, while the first one draws.
 */
#include <atomic>
#include <thread>

#include "maplib/fixture.h"

namespace pelorus::test {
namespace {

using Reading = LibraryTest;

constexpr const char* kUnknownFormat = "10013 Unknown file format";
constexpr const char* kUnknownVersion = "10014 Unknown version of file format";

// The picture of 20 by 12 pixels does not fill its tiles of 16 by 8: it takes two columns and two
// rows, and the second of each holds only 4 pixels.
MapEntry SmallMap(std::string name = "map") {
  return {.name = std::move(name), .datum = 1, .tile_width = 16, .tile_height = 8, .picture = NoisePicture(20, 12, 4)};
}

IconEntry SmallIcon() { return {.name = "flag", .picture = NoisePicture(5, 3, 1), .description = "A flag"}; }

TEST_F(Reading, FindsMapsAndIconsAmongOtherChunks) {
  MapEntry named = SmallMap("short");
  // The NAME entry takes the place of the header name "short": the map is found below under the
  // longer name, and in another mix of capitals, since lookups by name ignore case.
  named.metadata = {{"author", "Mercator"}, {"NAME", "A name too long for the header"}};
  named.id = "0123456789abcdefABCDEF0123456789";
  named.surplus = 9;
  MapLibraryWriter writer;
  writer.AddChunk("NOTE", "skipped").AddMap(named).AddIcon(SmallIcon()).AddChunk("NOTE", "");
  writer.AddMap(SmallMap("sixteen letters!")).AddMetadata({{"name", "of nothing"}});
  ASSERT_EQ(Load(writer.Bytes(), "unused key"), "");

  ASSERT_EQ(library_->GetMapCount(), 2);
  const Ref<vxMap> first = library_->GetMapByName(Text("a NAME too long for the header").get());
  ASSERT_EQ(first, library_->GetMapByIndex(1));
  EXPECT_EQ(first->GetIdText()->View(), "01234567-89ab-cdef-ABCD-EF0123456789");
  EXPECT_EQ(first->GetMetadataText(Text("Author").get())->View(), "Mercator");
  EXPECT_EQ(first->GetMetadataItem(1)->GetKey()->View(), "NAME");
  EXPECT_EQ(first->GetSize()->GetY(), 12);
  const Ref<vxMap> second = library_->GetMapById(library_->GetMapIdByIndex(2));
  EXPECT_EQ(second->GetName()->View(), "sixteen letters!");
  EXPECT_EQ(second->GetIdText()->View(), "");
  EXPECT_EQ(second->GetMetadataSize(Text("author").get()), -1);
  EXPECT_EQ(library_->GetIconByName(Text("FLAG").get())->GetDescription()->View(), "A flag");

  // Indices start at 1, so with two maps 0 and 3 are the nearest misses on either side.
  for (const int32_t index : {0, 3}) {
    EXPECT_EQ(library_->GetMapByIndex(index), nullptr);
    EXPECT_EQ(ErrorOf(*library_), "10004 Index out of bounds");
  }
}

TEST_F(Reading, MergesAddsAndRemoves) {
  const Ref<vxMap> first = LoadMap(SmallMap("twin"));
  // The third argument makes Load add to the maps already there. This copy is enciphered, so the
  // equal screens below also show that deciphering gives back the same pixels.
  ASSERT_EQ(Load(MapLibraryWriter{}.Encipher(1, "key").AddMap(SmallMap("Twin")).Bytes(), "key", true), "");
  const Ref<vxMap> second = library_->GetMapByIndex(2);
  EXPECT_EQ(library_->GetMapByName(Text("TWIN").get()), first);
  EXPECT_EQ(Screen(20, 12).Show(*first, 0, 0), Screen(20, 12).Show(*second, 0, 0));

  EXPECT_EQ(library_->NewMap(Text("tWin")), nullptr);
  EXPECT_EQ(ErrorOf(*library_), "10003 Map with that name already exists");
  EXPECT_EQ(library_->NewMap(Text("a blank map with a long name"))->GetName()->View(), "a blank map with a long name");

  EXPECT_FALSE(vxMapLib{}.RemoveMap(first.get()));
  EXPECT_FALSE(first->IsClosed());
  // With equal IDs on both maps, removal has to go by the object itself: the second is closed and
  // the first stays at index 1.
  second->SetID(first->GetID());
  EXPECT_TRUE(library_->RemoveMap(second.get()));
  EXPECT_TRUE(second->IsClosed());
  EXPECT_EQ(library_->GetMapByIndex(1), first);
  EXPECT_EQ(library_->GetMapCount(), 2);

  EXPECT_EQ(Load(MapLibraryWriter{}.Bytes()), "");
  EXPECT_EQ(library_->GetMapCount(), 0);
  EXPECT_TRUE(first->IsClosed());
}

TEST_F(Reading, NeedsTheRightKey) {
  // The file is enciphered with the same key in each case; only the type and the key given to Load
  // differ. Keys, unlike names, depend on case, and "seventeen letters" is one character over the
  // limit of 16.
  const struct {
    int32_t type;
    const char* key;
    const char* error;
  } cases[] = {
      {1, "s\xE9same", ""},
      {2, "s\xE9same", ""},
      {0, nullptr, ""},
      {-1, "anything", ""},
      {1, "open", kUnknownFormat},
      {2, "S\xC9SAME", kUnknownFormat},
      {1, "", "10032 Password key not set!"},
      {2, nullptr, "10010 Data is encrypted but no encryption key is set."},
      {3, "key", "10003 Unknown encryption type"},
      {1, "seventeen letters", "10003 Encryption key too long. Max length is 16 characters (128bit)"},
  };
  for (const auto& [type, key, error] : cases) {
    SCOPED_TRACE(std::to_string(type) + " " + (key ? key : "(null)"));
    EXPECT_EQ(Load(MapLibraryWriter{}.Encipher(type, "s\xE9same").AddMap(SmallMap()).Bytes(), key), error);
    EXPECT_EQ(library_->GetMapCount(), *error ? 0 : 1);
    // The type is read from the file without a key, so it is right even where Load failed, as with
    // the unknown type 3.
    EXPECT_EQ(library_->GetEncryptionType(Text((folder_ / "maps.lib").c_str()).get()), EncryptionType{type});
  }
}

TEST_F(Reading, RefusesWhatIsNoLibrary) {
  EXPECT_EQ(library_->Load(Text((folder_ / "missing").c_str()).get()), 2);
  EXPECT_EQ(Load(""), kUnknownFormat);
  EXPECT_EQ(Load("GIF89a, which is long enough"), kUnknownFormat);
  EXPECT_EQ(Load({"QVTK\2\0\0\0\1\0\0\0", 12}), kUnknownFormat);
  EXPECT_EQ(Load({"QVTK\6\0\0\0\1\0\0\0??", 14}), "");
  EXPECT_EQ(Load(MapLibraryWriter{1, 1}.Bytes()), kUnknownVersion);
}

TEST_F(Reading, StopsAtABadRecordAndKeepsThoseBefore) {
  const std::string plain = MapRecord({}), icon = IconRecord(SmallIcon());
  // What a body is refused for depends on how far reading gets: an ICO2 body of 201 bytes is a
  // format error, yet one of 66 bytes that starts with 2 is refused for its version.
  const struct {
    const char* tag;
    std::string body;
    const char* error;
  } cases[] = {
      {"MAPH", plain.substr(0, 133), kUnknownFormat},
      {"MAPH", MapRecord({.minor = 1}).substr(0, 185), kUnknownFormat},
      {"MAPH", MapRecord({.major = 2}).substr(0, 405), kUnknownFormat},
      {"MAPH", MapRecord({.minor = 1, .model = 1}), kUnknownVersion},
      {"MAPH", MapRecord({.minor = 2}), kUnknownVersion},
      {"MAPH", MapRecord({.major = 2, .minor = -1}), kUnknownVersion},
      {"MAPH", MapRecord({.major = 3}), kUnknownVersion},
      {"MAPH", MapRecord({.tile_width = 0}), kUnknownFormat},
      {"MAPH", MapRecord({.tile_height = -256}), kUnknownFormat},
      {"MAPH", MapRecord({.picture = {.height = kInt32Min}}), kUnknownFormat},
      {"ICOH", icon.substr(0, 65), kUnknownFormat},
      {"ICO2", icon.substr(0, 201), kUnknownFormat},
      {"ICO2", "\2" + icon.substr(1, 65), kUnknownVersion},
      {"ICOH", IconRecord({.picture = {.width = -1}}), kUnknownFormat},
      {"META", {"\4\0\0\0\1\0\0\0name", 12}, "10005 Metadata size doesn't match chunk size."},
  };
  for (const auto& [tag, body, error] : cases) {
    SCOPED_TRACE(tag + std::to_string(body.size()));
    // The bad chunk stands between a sound map and a sound icon, so one map and no icon mean that
    // reading stopped at it.
    EXPECT_EQ(Load(MapLibraryWriter{}.AddMap(SmallMap()).AddChunk(tag, body).AddIcon(SmallIcon()).Bytes()), error);
    EXPECT_EQ(library_->GetMapCount(), 1);
    EXPECT_EQ(library_->GetIconCount(), 0);
    EXPECT_EQ(CountWrongPixels(Screen(20, 12).Show(*library_->GetMapByIndex(1), 0, 0), SmallMap().picture, 0, 0), 0);
  }
  EXPECT_EQ(Load(MapLibraryWriter{}.AddMetadata({}).AddMetadata({}).Bytes()),
            "10005 Expected icon or map data after meta chunk.");
}

TEST_F(Reading, TakesTheCoordinateSystemFromTheHeader) {
  // Zone 32U is read as 32, and with a grid the datum 17 gives way to 1. A grid of 52 is refused
  // when the header names it, but it is the result for the second custom kind.
  const struct {
    MapEntry map;
    const char* system;  // Datum, grid and zone.
  } cases[] = {
      {{}, "none"},
      {{.datum = 17}, "17 0 0"},
      {{.datum = 17, .grid = 1, .zone = "32U"}, "1 1 32"},
      {{.datum = 99}, "none"},
      {{.grid = 52}, "none"},
      {{.major = 2}, "1 0 0"},
      {{.major = 2, .grid = 1, .zone = "33"}, "1 1 33"},
      {{.major = 2, .minor = 3, .grid = 1, .custom_kind = 1}, "28 0 0"},
      {{.major = 2, .custom_kind = 2}, "1 52 0"},
  };
  for (const auto& [entry, expected] : cases) {
    const Ref<vxPosition> system = LoadMap(entry)->GetDatumGridTemplate();
    const auto number = [](auto id) { return std::to_string(static_cast<int>(id)); };
    EXPECT_EQ(system ? number(system->GetDatum()) + ' ' + number(system->GetGrid()) + ' ' +
                           number(system->Coordinate().Zone())
                     : "none",
              expected);
  }
}

class Damage : public LibraryTest {
 protected:
  static std::string WholeFile() {
    MapEntry map = SmallMap();
    map.major = 2;
    map.custom_kind = 2;
    map.algorithm = 3;
    map.custom_grid = {500000, 0, 9, 0, 0.9996};
    map.custom_datum = {6378388, 0.00672267, -87, -98, -121};
    map.affine = {500000, 6100000, 10, 1, 1, -10};
    map.metadata = {{"name", "m"}};
    map.picture = NoisePicture(20, 12, 1);
    IconEntry icon = SmallIcon();
    icon.picture.transparent = {1, 1};
    return MapLibraryWriter{}.Encipher(0, "").AddMap(map).AddIcon(icon).Bytes();
  }

  // Does all that an application can do with what was loaded. Returns whether anything reported an error.
  bool Use(std::string_view bytes) {
    // A failed load is only noted, since the map before the damage may still be there to be used.
    bool failed = !Load(bytes).empty();
    const Ref<vxMap> map = library_->GetMapByIndex(1);
    if (!map) return true;
    const auto icon = MakeRef<vxIcon>(library_->GetIconByIndex(1).get());
    failed |= icon->Failed() || library_->Failed();
    const vxPoint middle{10, 6};
    icon->SetMap(map);
    icon->SetPosition(map->Point2Position(&middle));
    for (const double zoom : {1.0, 0.7}) {
      map->SetZoom(zoom);
      icon->SetRotation(zoom * 30 - 30);
      // At zoom 1 this view leaves a margin of 2 pixels around the 20 by 12 picture, so the area
      // outside it is asked for as well.
      const vxScreenRect view = map->PixelRectToTileRect({-2, -2, 24, 16});
      const Ref<vxBitmap> bitmap = map->Draw(view, 24);
      failed |= !bitmap;
      EXPECT_LT(bitmap ? bitmap->GetImageSize() : 0, 1 << 20);
      icon->IntersectsTileRect(view);
      if (bitmap) screen_.Draw(*map, -2, -2, icon.get());
    }
    return failed;
  }

  Screen screen_{24, 16};
};

TEST_F(Damage, EveryCutIsReported) {
  const std::string whole = WholeFile();
  // Without this check a file that fails even when whole would make each cut look reported.
  ASSERT_FALSE(Use(whole));
  for (size_t size = 0; size < whole.size(); ++size) EXPECT_TRUE(Use(whole.substr(0, size))) << size;
}

TEST_F(Damage, NoFlippedBitDoesHarm) {
  std::string bytes = WholeFile();
  for (size_t bit = 0; bit < bytes.size() * 8 && !HasFailure(); ++bit) {
    SCOPED_TRACE(bit);
    // Bit 10, for example, is bit 2 of byte 1, so the mask is 4; flipping twice restores the byte.
    const auto flip = [&] { bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ 1 << bit % 8); };
    flip();
    // The result is not checked, for a flipped bit in a pixel may raise no error; the checks
    // inside Use, and getting through the call, are the test.
    Use(bytes);
    flip();
  }
}

TEST_F(Reading, IconsAreReadAndTheMapIsChangedWhileItIsDrawn) {
  const MapEntry entry{.datum = 1, .tile_width = 16, .tile_height = 16, .picture = NoisePicture(64, 64)};
  MapLibraryWriter writer;
  writer.Encipher(2, "key").AddMap(entry);
  for (int i = 0; i < 200; ++i) writer.AddIcon({.picture = NoisePicture(8, 8)});
  const Ref<vxMap> map = FirstMapOf(writer, "key");

  std::atomic<bool> done{false};
  std::thread application{[&] {
    vxPosition position{0.9, 0.2, 0, 0, DatumId::kWgs84};
    const vxPoint point{10, 10};
    for (int32_t index = 1; index <= library_->GetIconCount(); ++index) {
      EXPECT_TRUE(library_->GetIconByIndex(index)->LoadImage());
      map->SetScale(&position, &point, nullptr, nullptr, nullptr, nullptr);
      map->SetBackground(MakeRef<vxBrush>(index, 0, 0));
      map->Invalidate(true);
      EXPECT_EQ(std::lround(map->Position2Point(&position)->GetDoubleX()), 10);
    }
    done = true;
  }};
  Screen screen{64, 64};
  do {
    map->ReleaseBitmaps();
    // The picture covers the whole screen of 64 by 64, so the changing background must not show in
    // a single pixel.
    EXPECT_EQ(CountWrongPixels(screen.Show(*map, 0, 0), entry.picture, 0, 0), 0);
  } while (!done);
  // The thread still counts and loads icons of the library, so it has to end before the closing
  // begins.
  application.join();

  std::thread closer{[&] { library_->Close(); }};
  while (!map->IsClosed()) {
    map->Invalidate(true);
    // Drawing must report no error whether it comes before, during or after the closing.
    EXPECT_EQ(screen.Draw(*map, 0, 0), "");
  }
  closer.join();
}

}  // namespace
}  // namespace pelorus::test
