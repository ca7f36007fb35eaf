// Writes map-library files for tests and benchmarks. It shares no code with the library's reader.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelorus::test {

// A picture given by a function, so that a large one needs no memory.
struct SourcePicture {
  int32_t width = 0;
  int32_t height = 0;
  int depth = 24;
  std::vector<uint32_t> palette{};  // 0x00RRGGBB.
  // From the top left: an index into the palette up to 8 bits, otherwise 0x00RRGGBB.
  std::function<uint32_t(int32_t x, int32_t y)> pixel{};
  // Kind (1: a palette index, 2: 0x00RRGGBB) and value.
  std::optional<std::pair<uint32_t, uint32_t>> transparent{};

  // The colour that a screen should show there, 0x00RRGGBB. At 16 bits the low 3 bits of each channel are 0.
  uint32_t ColorAt(int32_t x, int32_t y) const;
};

// Neighbouring pixels are unrelated, so that any misplaced one shows.
SourcePicture NoisePicture(int32_t width, int32_t height, int depth = 24);
// Gentle waves of colour, for comparing resampled views.
SourcePicture SmoothPicture(int32_t width, int32_t height);
// Fields of a few colours, crossed by contour lines, with a sprinkling of specks for lettering. At 8 or 24 bits.
SourcePicture ChartPicture(int32_t width, int32_t height, int depth = 24);
SourcePicture SolidPicture(int32_t width, int32_t height, uint32_t color);

using MetadataItems = std::vector<std::pair<std::string, std::string>>;

struct MapEntry {
  std::string name = "map";
  std::string id{};
  int16_t major = 1, minor = 0;  // 1.0 is affine, 1.1 polar, and 2.x may have a datum and grid of its own.
  int16_t datum = 0, grid = 0;
  std::string zone{};
  // X0, Y0, then X per column, X per row, Y per column, Y per row; in metres with a grid, otherwise in radians.
  std::array<double, 6> affine{0, 0, 1, 0, 0, -1};
  // Version 1.1: the pole's column and negated row, X at angle 0, Y at the pole, radians per X, pixels per Y.
  std::array<double, 6> polar{};
  // The model word; by default 2 (polar) in version 1.1 and 1 (affine) in version 2.
  std::optional<uint32_t> model{};
  // Version 2: 1 for a datum of its own, 2 for a grid on that datum.
  int16_t custom_kind = 0;
  uint32_t algorithm = 0;
  // False easting and northing, longitude and latitude of origin, scale factor, the two standard parallels.
  std::array<double, 7> custom_grid{};
  // Semi-major axis, eccentricity squared, three shifts, three rotations, scale difference.
  std::array<double, 9> custom_datum{};
  int16_t tile_width = 256, tile_height = 256;
  SourcePicture picture{};
  MetadataItems metadata{};
  size_t surplus = 0;  // Bytes added behind the record.
};

struct IconEntry {
  std::string name = "icon";
  std::string id{};
  SourcePicture picture{};
  // With a description the record is the long one, which also holds the offsets.
  std::optional<std::string> description{};
  int32_t offset_x = 0, offset_y = 0;
  MetadataItems metadata{};
  size_t surplus = 0;
};

// The pieces of a file, for a test that damages or rearranges them.
std::string MapRecord(const MapEntry& map);
std::string IconRecord(const IconEntry& icon);
// The rows of one tile before compression. Tile rows count from the bottom.
std::string TilePixels(const MapEntry& map, int32_t column, int32_t row);
std::string Deflate(std::string_view bytes);

//   MapLibraryWriter{}.Encipher(2, "key").AddMap(map).AddIcon(icon).Save(folder / "maps.lib");
class MapLibraryWriter {
 public:
  explicit MapLibraryWriter(int16_t major = 1, int16_t minor = 0);

  // Declares the cipher. With type 1 or 2, all that follows is enciphered.
  MapLibraryWriter& Encipher(int32_t type, std::string_view key);
  MapLibraryWriter& AddMap(const MapEntry& map);
  MapLibraryWriter& AddIcon(const IconEntry& icon);
  MapLibraryWriter& AddMetadata(const MetadataItems& items);
  // The two chunks that come before a picture's pixels.
  MapLibraryWriter& AddPictureHeader(const SourcePicture& picture);
  // The tag as it is spoken, such as "MAPH".
  MapLibraryWriter& AddChunk(std::string_view tag, std::string_view body);

  const std::string& Bytes() const { return bytes_; }
  // Returns the path.
  std::filesystem::path Save(const std::filesystem::path& path) const;

 private:
  std::string bytes_;
  std::string key_;
};

}  // namespace pelorus::test
