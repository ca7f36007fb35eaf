/*
 * Builds a map library in memory, chunk by chunk. AddMap and AddIcon turn an entry into optional
 * metadata, a record, a picture header with its palette, and compressed pixels. All of it passes
 * through AddChunk, which frames each piece and enciphers it at once, so the order of the calls is
 * the order in the file, and Encipher must come before whatever it is to cover. Save writes out
 * what has gathered so far.
 */
#include "support/map_library_writer.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <stdexcept>

#include "support/scratch.h"

namespace pelorus::test {
namespace {

// Little-endian.
std::string Integer(uint64_t value, int size) {
  std::string bytes;
  // The cast keeps the low byte of each shift: 0x1234 in 2 bytes gives 34 12. Negative arguments
  // arrive sign-extended, so -1 gives FF FF.
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
  return bytes;
}

template <size_t kCount>
std::string Doubles(const std::array<double, kCount>& values) {
  std::string bytes;
  for (const double value : values) bytes += Integer(std::bit_cast<uint64_t>(value), 8);
  return bytes;
}

std::string Field(std::string text, size_t width) {
  // Pads with null bytes and cuts what is too long. A text that fills the width has no null behind
  // it.
  text.resize(width);
  return text;
}

// The 66 bytes with which maps and icons both begin.
std::string RecordStart(int16_t major, int16_t minor, const std::string& name, const std::string& id,
                        const SourcePicture& picture) {
  return Integer(major, 2) + Integer(minor, 2) + Integer(0, 4) + Integer(1, 2) + Field(name, 16) + Field(id, 32) +
         Integer(picture.width, 4) + Integer(picture.height, 4);
}

// Rows from `bottom` upwards. Pixels beyond the picture are 0.
std::string PackRows(const SourcePicture& picture, int32_t left, int32_t bottom, int32_t rows, size_t row_size) {
  // The zeros also serve as the padding at the end of a row.
  std::string bytes(row_size * rows, '\0');
  const auto depth = static_cast<size_t>(picture.depth);
  for (int32_t row = 0; row < rows; ++row) {
    if (bottom - row >= picture.height) continue;
    char* const line = &bytes[row * row_size];
    for (size_t bit = 0; bit + depth <= row_size * 8; bit += depth) {
      const int32_t x = left + static_cast<int32_t>(bit / depth);
      if (x >= picture.width) break;
      uint32_t value = picture.pixel(x, bottom - row);
      // Keeps the top 5 bits of each channel, red highest: 0xFF8040 becomes 0x7C00 | 0x0200 |
      // 0x0008 = 0x7E08.
      if (depth == 16) value = (value >> 9 & 0x7C00) | (value >> 6 & 0x03E0) | (value >> 3 & 0x001F);
      if (depth == 32) value |= 0x5A000000;  // Readers must ignore the fourth byte.
      // The leftmost pixel takes the highest bits: at depth 4 the first is shifted by 4 and the
      // second by 0.
      if (depth < 8) line[bit / 8] = static_cast<char>(line[bit / 8] | value << (8 - depth - bit % 8));
      // Lowest byte first, so 24 bits come out as blue, green, red. Below 8 bits this loop does
      // not run.
      for (size_t i = 0; i < depth / 8; ++i) line[bit / 8 + i] = static_cast<char>(value >> 8 * i);
    }
  }
  return bytes;
}

// The same input gives the same result, so pictures can be computed again pixel by pixel. The last
// shift leaves 24 bits, enough for a colour.
uint32_t Scramble(uint32_t value) {
  for (int round = 0; round < 2; ++round) value = (value ^ value >> 15) * 0x2C1B3C6D;
  return value >> 8;
}

// Rounds up: 300 pixels in tiles of 256 need 2.
int32_t CountOfTiles(int32_t pixels, int32_t tile) { return (pixels + tile - 1) / tile; }

}  // namespace

uint32_t SourcePicture::ColorAt(int32_t x, int32_t y) const {
  const uint32_t value = pixel(x, y);
  if (depth <= 8) return value < palette.size() ? palette[value] : 0;
  // The mask drops the same low bits that PackRows loses at 16 bits.
  return depth == 16 ? value & 0xF8F8F8 : value;
}

SourcePicture NoisePicture(int32_t width, int32_t height, int depth) {
  SourcePicture picture{width, height, depth};
  const uint32_t mask = depth <= 8 ? (1U << depth) - 1 : 0xFFFFFF;
  // Only depths up to 8 get a palette. Scramble(0) is 0, hence the + 1.
  for (uint32_t index = 0; depth <= 8 && index <= mask; ++index) picture.palette.push_back(Scramble(index + 1));
  picture.pixel = [mask](uint32_t x, uint32_t y) { return Scramble(y * 65537 + x + 1) & mask; };
  return picture;
}

SourcePicture SmoothPicture(int32_t width, int32_t height) {
  const auto pixel = [](int32_t x, int32_t y) {
    // Stays between 18 and 238, so no channel spills into the next.
    const auto wave = [](double phase) { return static_cast<uint32_t>(128 + 110 * std::sin(phase)); };
    return wave(x / 23.0) << 16 | wave(y / 19.0) << 8 | wave((x + y) / 41.0);
  };
  return {.width = width, .height = height, .pixel = pixel};
}

SourcePicture ChartPicture(int32_t width, int32_t height, int depth) {
  const SourcePicture noise = NoisePicture(width, height, 8);
  SourcePicture chart = depth == 8 ? noise : SourcePicture{width, height, depth};
  chart.pixel = [noise, depth](int32_t x, int32_t y) {
    // Lies between 5 and 135, so the cast below never meets a negative number and the fields get
    // indices 1 to 7.
    const double level = 40 * std::sin(x / 61.0) * std::cos(y / 47.0) + 25 * std::sin((x + 2 * y) / 97.0) + 70;
    // A contour runs wherever the level is just above a multiple of 5: 70.3 gives index 0, while
    // 73 gives 1 + 3 = 4.
    uint32_t index = std::fmod(level, 5) < 0.6 ? 0 : 1 + static_cast<uint32_t>(level / 20);
    // About one pixel in 64 becomes a speck, with an index from 10 to 13 that no field uses.
    if (noise.pixel(x, y) < 4) index = 10 + noise.pixel(x, y);
    return depth == 8 ? index : noise.palette[index];
  };
  return chart;
}

SourcePicture SolidPicture(int32_t width, int32_t height, uint32_t color) {
  return {.width = width, .height = height, .pixel = [color](int32_t, int32_t) { return color; }};
}

std::string MapRecord(const MapEntry& map) {
  // Without surplus the record has 134 bytes in version 1.0, 186 in 1.1 and 406 in 2.x.
  std::string record = RecordStart(map.major, map.minor, map.name, map.id, map.picture) + Integer(map.datum, 2) +
                       Integer(map.grid, 2) + Field(map.zone, 12) + Doubles(map.affine) + Integer(map.tile_width, 2) +
                       Integer(map.tile_height, 2);
  if (map.major == 1 && map.minor == 1) record += Integer(map.model.value_or(2), 4) + Doubles(map.polar);
  if (map.major == 2) {
    record += Integer(map.model.value_or(1), 4) + Integer(map.custom_kind, 2) + Integer(map.algorithm, 4) +
              Integer(0, 4) + Doubles(map.custom_grid) + Doubles(map.custom_datum) + Field("", 130);
  }
  return record + std::string(map.surplus, '?');
}

std::string IconRecord(const IconEntry& icon) {
  std::string record = RecordStart(1, 0, icon.name, icon.id, icon.picture);
  if (icon.description) record += Integer(icon.offset_x, 4) + Integer(icon.offset_y, 4) + Field(*icon.description, 128);
  return record + std::string(icon.surplus, '?');
}

std::string TilePixels(const MapEntry& map, int32_t column, int32_t row) {
  // The grid starts at the top of the picture, so the lowest tiles are the ones that may be partly
  // empty. With 300 rows in tiles of 256, tile row 0 starts at picture row 511 and tile row 1 at
  // 255.
  const int32_t bottom = (CountOfTiles(map.picture.height, map.tile_height) - row) * map.tile_height - 1;
  return PackRows(map.picture, column * map.tile_width, bottom, map.tile_height,
                  map.tile_width * map.picture.depth / 8);
}

std::string Deflate(std::string_view bytes) {
  // The bound is the worst case; compress then puts the true length into `size`.
  uLongf size = compressBound(bytes.size());
  std::string packed(size, '\0');
  const int result = compress(reinterpret_cast<Bytef*>(packed.data()), &size,
                              reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
  if (result != Z_OK) throw std::runtime_error{"cannot compress"};
  packed.resize(size);
  return packed;
}

MapLibraryWriter::MapLibraryWriter(int16_t major, int16_t minor) {
  // No key is set yet, so this chunk stays readable.
  AddChunk("KTVQ", Integer(major, 2) + Integer(minor, 2));
}

MapLibraryWriter& MapLibraryWriter::Encipher(int32_t type, std::string_view key) {
  // Added before the key is set, so that a reader can learn the type from plain bytes.
  AddChunk("MLIB", Integer(type, 4));
  if (type == 1 || type == 2) key_ = key;
  // Type 2 turns each byte of the key left by one bit: 0x81 becomes 0x03.
  for (char& c : key_) c = static_cast<char>(std::rotl(static_cast<uint8_t>(c), type == 2 ? 1 : 0));
  return *this;
}

MapLibraryWriter& MapLibraryWriter::AddMap(const MapEntry& map) {
  if (!map.metadata.empty()) AddMetadata(map.metadata);
  AddChunk("MAPH", MapRecord(map)).AddPictureHeader(map.picture);
  // Tiles follow from the bottom row upwards, and from left to right within a row.
  for (int32_t row = 0; row < CountOfTiles(map.picture.height, map.tile_height); ++row) {
    for (int32_t column = 0; column < CountOfTiles(map.picture.width, map.tile_width); ++column) {
      AddChunk("PICD", Deflate(TilePixels(map, column, row)));
    }
  }
  return *this;
}

MapLibraryWriter& MapLibraryWriter::AddIcon(const IconEntry& icon) {
  if (!icon.metadata.empty()) AddMetadata(icon.metadata);
  const SourcePicture& picture = icon.picture;
  // Icon rows are padded to whole groups of 4 bytes: 10 pixels at 24 bits take 30 bytes, stored as
  // 32.
  const size_t stride = (picture.width * picture.depth + 31) / 32 * 4;
  AddChunk(icon.description ? "ICO2" : "ICOH", IconRecord(icon)).AddPictureHeader(picture);
  return AddChunk("PICD", Deflate(PackRows(picture, 0, picture.height - 1, picture.height, stride)));
}

MapLibraryWriter& MapLibraryWriter::AddMetadata(const MetadataItems& items) {
  std::string body;
  // Both lengths come first, so keys and data may hold any bytes.
  for (const auto& [key, data] : items) body += Integer(key.size(), 4) + Integer(data.size(), 4) + key + data;
  return AddChunk("META", body);
}

MapLibraryWriter& MapLibraryWriter::AddPictureHeader(const SourcePicture& picture) {
  // The leading 40 is the length of these fields, without the transparency pair that may follow.
  std::string header = Integer(40, 4) + Integer(picture.width, 4) + Integer(picture.height, 4) + Integer(1, 2) +
                       Integer(picture.depth, 2) + Field("", 16) + Integer(picture.palette.size(), 4) + Integer(0, 4);
  if (picture.transparent) header += Integer(picture.transparent->first, 4) + Integer(picture.transparent->second, 4);
  std::string colors;
  for (const uint32_t color : picture.palette) colors += Integer(color, 4);
  return AddChunk("PICH", header).AddChunk("PICP", colors);
}

MapLibraryWriter& MapLibraryWriter::AddChunk(std::string_view tag, std::string_view body) {
  size_t at = bytes_.size();
  // The tag is stored backwards, "MAPH" as "HPAM". The length counts the body alone.
  bytes_.append(tag.rbegin(), tag.rend()).append(Integer(body.size(), 4)).append(body);
  // The key is indexed by the position in the whole file, not in the chunk: with 5 key bytes, a
  // chunk at offset 24 starts with key_[4]. Tag and length are enciphered too.
  for (; !key_.empty() && at < bytes_.size(); ++at) bytes_[at] = static_cast<char>(bytes_[at] ^ key_[at % key_.size()]);
  return *this;
}

std::filesystem::path MapLibraryWriter::Save(const std::filesystem::path& path) const {
  WriteWholeFile(path, bytes_);
  return path;
}

}  // namespace pelorus::test
