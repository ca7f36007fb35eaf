/*
 * Takes the pixels of a host window as a Picture, then counts, locates or sketches its colours or
 * saves it as a PNG. A PictureWindow owns the window and its drawing context, and Snapshot copies
 * what the window holds at that moment, so later drawing leaves the Picture as it was. The PNG is
 * put together here from chunks, with zlib's checksum.
 */
#include "support/picture.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

#include "support/map_library_writer.h"
#include "support/scratch.h"

namespace pelorus::test {
namespace {

std::string BigEndian(uint32_t value) {
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

// The length counts the body alone, while the checksum covers the type and the body.
std::string PngChunk(const std::string& type, const std::string& body) {
  const std::string checked = type + body;
  const uLong sum = crc32_z(0, reinterpret_cast<const Bytef*>(checked.data()), checked.size());
  return BigEndian(static_cast<uint32_t>(body.size())) + checked + BigEndian(static_cast<uint32_t>(sum));
}

}  // namespace

int64_t Picture::Count(uint32_t color) const { return std::count(pixels.begin(), pixels.end(), color); }

RECT Picture::BoxOf(uint32_t color) const {
  // Starts inside out, so that the first match sets every side. Right and bottom are exclusive: a
  // single pixel at (3, 2) gives {3, 2, 4, 3}.
  RECT box{width, height, 0, 0};
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (At(x, y) != color) continue;
      // Rows are visited downwards, so the latest match is also the lowest and the bottom needs no
      // max().
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), y + 1};
    }
  }
  // A match makes right at least 1, so 0 means that there was none.
  return box.right > 0 ? box : RECT{};
}

std::vector<std::string> Picture::Sketch(const std::map<uint32_t, char>& legend) const {
  std::vector<std::string> rows(static_cast<size_t>(height));
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Pixels lie row after row: with a width of 4, pixel 6 belongs to row 1.
    rows[i / static_cast<size_t>(width)] += legend.contains(pixels[i]) ? legend.at(pixels[i]) : '?';
  }
  return rows;
}

void Picture::SavePng(const std::filesystem::path& path) const {
  std::string rows;
  for (int32_t y = 0; y < height; ++y) {
    rows += '\0';  // No filter.
    // The first of the four bytes is the unused one of 0x00RRGGBB; without it, red, green and blue
    // remain.
    for (int32_t x = 0; x < width; ++x) rows += BigEndian(At(x, y)).substr(1);
  }
  // Built from a list, because a string literal would end at its first zero.
  const std::string eight_bit_rgb{8, 2, 0, 0, 0};
  const std::string header = BigEndian(static_cast<uint32_t>(width)) + BigEndian(static_cast<uint32_t>(height));
  WriteWholeFile(path, "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header + eight_bit_rgb) +
                           PngChunk("IDAT", Deflate(rows)) + PngChunk("IEND", ""));
}

// The same name gives the same path, so a later picture replaces an earlier one.
std::string Picture::Keep(const std::string& name) const {
  const auto path = std::filesystem::temp_directory_path() / ("pelorus-" + name + ".png");
  SavePng(path);
  return "see " + path.string();
}

PictureWindow::PictureWindow(int32_t width, int32_t height)
    : width_{width}, height_{height}, window_{HostWindow_Create(u"picture", width, height)}, context_{GetDC(window_)} {
  if (!context_) throw std::runtime_error{"cannot make a window"};
}

PictureWindow::~PictureWindow() {
  // The context goes back while its window still exists.
  ReleaseDC(window_, context_);
  HostWindow_Destroy(window_);
}

Picture PictureWindow::Snapshot() const {
  const uint32_t* const pixels = HostWindow_GetPixels(window_);
  return {width_, height_, {pixels, pixels + width_ * height_}};
}

}  // namespace pelorus::test
