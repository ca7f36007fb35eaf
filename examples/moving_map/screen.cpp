/*
 * Copies the chart's finished pixels to an SDL window or a PNG file, and turns keys and mouse
 * movements into calls on the chart. Both outputs take a buffer of exactly Chart::kWidth by
 * Chart::kHeight pixels, 32 bits each. Steer changes the chart but draws nothing, so a new picture
 * appears only with the next Show.
 */
#include "screen.h"

#include <SDL.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kPanStep = 80;  // Pixels.
constexpr double kZoomStep = 1.25;
constexpr double kTurnStep = 15;  // Degrees.
// Bytes from one row to the next, without padding between rows.
constexpr int kPitch = Chart::kWidth * sizeof(uint32_t);

}  // namespace

void SavePng(const uint32_t* pixels, const std::filesystem::path& path) {
  // PNG_FORMAT_RGB has three bytes a pixel, so the unused fourth one is dropped first.
  std::vector<uint8_t> rgb(3 * Chart::kWidth * Chart::kHeight);
  SDL_ConvertPixels(Chart::kWidth, Chart::kHeight, SDL_PIXELFORMAT_XRGB8888, pixels, kPitch, SDL_PIXELFORMAT_RGB24,
                    rgb.data(), 3 * Chart::kWidth);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = Chart::kWidth;
  image.height = Chart::kHeight;
  image.format = PNG_FORMAT_RGB;
  // The second 0 is the row stride, by which libpng understands rows that follow each other
  // directly.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) {
    throw std::runtime_error{path.string() + ": " + image.message};
  }
}

bool Screen::IsAvailable() {
  // A variable that is set but empty counts as unset.
  const auto is_set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
  return is_set("DISPLAY") || is_set("WAYLAND_DISPLAY");
}

Screen::Screen() {
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    window_ = SDL_CreateWindow("PelorusCE: drag to pan, wheel to zoom, Q and E to turn, space to follow",
                               SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Chart::kWidth, Chart::kHeight, 0);
  }
  // Catches both failures, since window_ is also still null when SDL_Init fails.
  if (!window_) throw std::runtime_error{std::string{"opening a window: "} + SDL_GetError()};
}

Screen::~Screen() {
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void Screen::Show(const uint32_t* pixels) {
  // The surface borrows the pixels and is only read from, which is why the const_cast does no
  // harm. Freeing it leaves them alone.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), Chart::kWidth,
                                                            Chart::kHeight, 32, kPitch, SDL_PIXELFORMAT_XRGB8888);
  SDL_BlitSurface(picture, nullptr, SDL_GetWindowSurface(window_), nullptr);
  SDL_FreeSurface(picture);
  SDL_UpdateWindowSurface(window_);
}

bool Screen::Steer(Chart& chart) {
  SDL_Event event;
  if (!SDL_WaitEventTimeout(&event, 20)) return false;
  // The wait has already taken the first event, so it is handled before the queue is asked for
  // more.
  do {
    if (event.type == SDL_QUIT) closed_ = true;
    if (event.type == SDL_KEYDOWN) Press(event.key.keysym.sym, chart);
    // Two notches forward zoom by 1.25 * 1.25 = 1.5625, one back by 0.8.
    if (event.type == SDL_MOUSEWHEEL) chart.Zoom(std::pow(kZoomStep, event.wheel.y));
    // The signs are turned so that the map goes along with the pointer: dragging right pans left,
    // as the left arrow does.
    if (event.type == SDL_MOUSEMOTION && event.motion.state != 0) chart.Pan(-event.motion.xrel, -event.motion.yrel);
  } while (SDL_PollEvent(&event));
  return true;
}

void Screen::Press(int32_t key, Chart& chart) {
  switch (key) {
    case SDLK_LEFT: chart.Pan(-kPanStep, 0); break;
    case SDLK_RIGHT: chart.Pan(kPanStep, 0); break;
    case SDLK_UP: chart.Pan(0, -kPanStep); break;
    case SDLK_DOWN: chart.Pan(0, kPanStep); break;
    case SDLK_PLUS:
    // SDL reports the key without Shift, so a plus that shares its key with = arrives as =.
    case SDLK_EQUALS: chart.Zoom(kZoomStep); break;
    case SDLK_MINUS: chart.Zoom(1 / kZoomStep); break;
    case SDLK_q: chart.Turn(kTurnStep); break;
    case SDLK_e: chart.Turn(-kTurnStep); break;
    case SDLK_SPACE: chart.Follow(); break;
    case SDLK_ESCAPE: closed_ = true; break;
  }
}
