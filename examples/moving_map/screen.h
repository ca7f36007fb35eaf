// Where the picture goes: onto the desktop through SDL, or into a file. The library itself needs neither.
#pragma once

#include <filesystem>

#include "chart.h"

struct SDL_Window;

void SavePng(const uint32_t* pixels, const std::filesystem::path& path);

class Screen {
 public:
  static bool IsAvailable();

  Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  ~Screen();

  void Show(const uint32_t* pixels);

  // Waits a moment for the keyboard and the mouse, and applies them to the chart. Returns whether there was anything.
  bool Steer(Chart& chart);
  bool IsClosed() const { return closed_; }

 private:
  void Press(int32_t key, Chart& chart);

  SDL_Window* window_ = nullptr;
  bool closed_ = false;
};
