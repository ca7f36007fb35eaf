// What the tests of this folder share: a library loaded from bytes, and the pixels of what it draws.
#pragma once

#include <gtest/gtest.h>

#include "maplib/map_lib.h"
#include "support/error_of.h"
#include "support/map_library_writer.h"
#include "support/map_pictures.h"
#include "support/scratch.h"

namespace pelorus::test {

inline constexpr uint32_t kWhite = 0xFFFFFF;

class LibraryTest : public ::testing::Test {
 protected:
  // Returns the library's error.
  std::string Load(std::string_view bytes, const char* key = nullptr, bool append = false) {
    const std::filesystem::path path = folder_ / (append ? "more.lib" : "maps.lib");
    std::filesystem::remove(path);
    WriteWholeFile(path, bytes);
    const int32_t number = library_->Load(Text(path.c_str()).get(), append, key ? Text(key) : nullptr);
    EXPECT_EQ(number, library_->ErrNum());
    return ErrorOf(*library_);
  }

  Ref<vxMap> LoadMap(const MapEntry& map) { return FirstMapOf(MapLibraryWriter{}.AddMap(map)); }

  Ref<vxMap> FirstMapOf(const MapLibraryWriter& writer, const char* key = nullptr) {
    EXPECT_EQ(Load(writer.Bytes(), key), "");
    return library_->GetMapByIndex(1);
  }

  static Ref<vxString> Text(const char* text) { return MakeRef<vxString>(text); }

  ScratchFolder folder_;
  Ref<vxMapLib> library_ = MakeRef<vxMapLib>();
};

// A canvas and a window, driven as a viewer drives them.
class Screen final : public DrawListener {
 public:
  Screen(int32_t width, int32_t height) : area_{0, 0, width, height}, window_{width, height} {}

  // Draws the map with that view pixel at the top left, and then the object. Returns the map's error.
  std::string Draw(vxMap& map, int32_t left, int32_t top, vxMapObject* object = nullptr) {
    const vxScreenRect tiles = map.PixelRectToTileRect({left, top, area_.GetWidth(), area_.GetHeight()});
    vxError outcome;
    const Ref<vxBitmap> bitmap = map.Draw(tiles, canvas_.GetBitsPerPixel(), &outcome);
    EXPECT_EQ(!bitmap, outcome.Failed());
    canvas_.CreateFromImage(bitmap.get());
    canvas_.SetOrigin(map.ImageToCanvasXY(left, top));
    if (object) object->Draw(canvas_, &tiles, *this);
    return ErrorOf(outcome);
  }

  Picture Show() {
    canvas_.SetTargetDC(window_.Context());
    canvas_.SetClipRect(area_);
    canvas_.Present();
    return window_.Snapshot();
  }

  Picture Show(vxMap& map, int32_t left, int32_t top, vxMapObject* object = nullptr) {
    EXPECT_EQ(Draw(map, left, top, object), "");
    return Show();
  }

  void SetChanged(bool /*changed*/) override {}

 private:
  vxScreenRect area_;
  PictureWindow window_;
  vxDrawBuffer canvas_{std::make_shared<vxCriticalSection>(), false};
};

}  // namespace pelorus::test
