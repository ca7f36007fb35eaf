// What a window shows, to be compared or looked at.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pelorus/host.h"

namespace pelorus::test {

struct Picture {
  bool operator==(const Picture&) const = default;

  uint32_t At(int32_t x, int32_t y) const { return pixels.at(static_cast<size_t>(y * width + x)); }
  int64_t Count(uint32_t color) const;
  // The smallest rectangle around all pixels of that colour; zeros if there is none.
  RECT BoxOf(uint32_t color) const;
  // A line of text for each row, with each colour's character from the legend, or "?".
  std::vector<std::string> Sketch(const std::map<uint32_t, char>& legend) const;
  void SavePng(const std::filesystem::path& path) const;
  // Saves the picture in the folder for temporary files, and says where: `EXPECT_EQ(...) << picture.Keep("name");`
  std::string Keep(const std::string& name) const;

  int32_t width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first.
};

// A window of the host, black at first, and a context that draws into it.
class PictureWindow {
 public:
  PictureWindow(int32_t width, int32_t height);
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;
  ~PictureWindow();

  HWND Handle() const { return window_; }
  HDC Context() const { return context_; }
  Picture Snapshot() const;

 private:
  int32_t width_, height_;
  HWND window_;
  HDC context_;
};

}  // namespace pelorus::test
