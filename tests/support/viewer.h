// A viewer in a window, and things to put on its map, through the exported functions.
#pragma once

#include <cstdint>

#include "support/picture.h"
#include "support/positions.h"

namespace pelorus::test {

inline constexpr uint32_t kWhite = 0xffffff, kBlack = 0, kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff;

inline Owned<PelorusPoint> PointAt(int32_t x, int32_t y) {
  Owned point{Point_New(), Point_Delete};
  Point_SetX(point, x);
  Point_SetY(point, y);
  return point;
}

// Colours are 0x00RRGGBB.
inline void SetColor(PelorusPen* pen, uint32_t color) {
  Pen_SetRed(pen, color >> 16 & 0xff);
  Pen_SetGreen(pen, color >> 8 & 0xff);
  Pen_SetBlue(pen, color & 0xff);
}

inline void SetColor(PelorusBrush* brush, uint32_t color) {
  Brush_SetRed(brush, color >> 16 & 0xff);
  Brush_SetGreen(brush, color >> 8 & 0xff);
  Brush_SetBlue(brush, color & 0xff);
}

inline Owned<PelorusPen> PenOf(uint32_t color, int32_t width = 1) {
  Owned pen{Pen_New(), Pen_Delete};
  SetColor(pen, color);
  Pen_SetWidth(pen, width);
  return pen;
}

inline Owned<PelorusBrush> OpaqueBrush(uint32_t color) {
  Owned brush{Brush_New(), Brush_Delete};
  SetColor(brush, color);
  Brush_SetTransparent(brush, 0);
  return brush;
}

inline void CloseAndDelete(PelorusViewer* viewer) {
  Viewer_Close(viewer);
  Viewer_Delete(viewer);
}

// A viewer of the size of its window, which is passed like a handle. Its methods are for any thread.
class ViewerInWindow {
 public:
  ViewerInWindow(int32_t width, int32_t height) : width_{width}, height_{height}, window_{width, height} {
    Viewer_SetSize(viewer_, width, height);
  }

  PelorusViewer* get() const { return viewer_; }
  operator PelorusViewer*() const { return viewer_; }
  PelorusRefresh* Refresh() const { return Viewer_GetRefreshObject(viewer_); }

  void Open(const std::filesystem::path& library, const char16_t* key = nullptr) const {
    Viewer_Open(viewer_, library.u16string().c_str(), key);
  }

  void Update() const { Viewer_Update(viewer_, width_, height_); }
  void UpdateAsync() const { Viewer_UpdateAsync(viewer_, width_, height_); }
  void OnDraw() const { Viewer_OnDraw(viewer_, 0, 0, width_, height_, window_.Context()); }

  // What the window shows after painting, and after an update and painting.
  Picture Paint() const {
    OnDraw();
    return window_.Snapshot();
  }
  Picture Show() const {
    Update();
    return Paint();
  }

  // Where a position lies in the window as last updated, with its fraction.
  std::pair<double, double> InWindow(PelorusPosition* position) const {
    const Owned point{Viewer_Position2Point(viewer_, position), Point_Delete};
    double x = 0, y = 0;
    return {*Point_GetDoubleX(point, &x) - Viewer_GetLeft(viewer_),
            *Point_GetDoubleY(point, &y) - Viewer_GetTop(viewer_)};
  }

 private:
  int32_t width_, height_;
  PictureWindow window_;
  Owned<PelorusViewer> viewer_{Viewer_New(), CloseAndDelete};
};

// ---- The plain map: blank, with a hundredth of a degree to the pixel, and pixel (0, 0) at 50 N 10 E ----

// Moves a position to the middle of one of its pixels.
inline void MoveToPixel(PelorusPosition* position, int32_t x, int32_t y) {
  SetLatLon(position, 50 - (y + 0.5) / 100, 10 + (x + 0.5) / 100);
}

inline Owned<PelorusPosition> AtPixel(int32_t x, int32_t y) {
  Owned position = NewPosition();
  MoveToPixel(position, x, y);
  return position;
}

// Activates it, and centres the view so that a window of that size shows its pixels from (0, 0) on.
inline void UsePlainMap(PelorusViewer* viewer, int32_t width, int32_t height) {
  const Owned map{Viewer_ActiveMapData(viewer, u"plain"), Map_Delete};
  Map_SetScale(map, PositionAt(50, 10), PointAt(0, 0), PositionAt(40, 20), PointAt(1000, 1000), nullptr, nullptr);
  Viewer_SetPosition(viewer, AtPixel(width / 2, height / 2));
}

// A rectangle of one colour, which covers `size` + 1 pixels each way; null if the viewer is closed.
inline Owned<PelorusRectangle> AddSquare(PelorusViewer* viewer, PelorusPosition* middle, int32_t size, uint32_t color) {
  Owned square{Viewer_NewRectangle(viewer), Rectangle_Delete};
  if (!square.get()) return square;
  Rectangle_SetPosition(square, middle);
  Rectangle_SetWidth(square, size);
  Rectangle_SetHeight(square, size);
  Rectangle_SetPen(square, PenOf(color));
  Rectangle_SetBrush(square, OpaqueBrush(color));
  return square;
}

}  // namespace pelorus::test
