// The surface on which maps and their objects are drawn.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "core/object.h"
#include "core/string.h"
#include "draw/bitmap.h"
#include "draw/brush.h"
#include "draw/drawing_tools.h"
#include "draw/gdi.h"
#include "draw/pen.h"
#include "draw/screen_rect.h"
#include "draw/text_font.h"

namespace pelorus {

// Where text stands in its rectangle. A value that does not suit the direction counts as left, or as top.
enum class TextAlign : int32_t { kCenter = 0, kLeft = 1, kRight = 2, kTop = 3, kBottom = 4 };

// A viewer's canvas, which gets its picture from the map, or a layer's buffer, which makes its own and is laid over the
// canvas. Every method takes the lock that these share. A drawing operation clears the error; without a picture it does
// nothing more. Coordinates are pixels of the picture, and may lie anywhere.
class vxDrawBuffer final : public vxObject {
 public:
  vxDrawBuffer(std::shared_ptr<vxCriticalSection> lock, bool buffered);
  ~vxDrawBuffer() override { DropContext(); }

  const std::shared_ptr<vxCriticalSection>& GetLock() const { return lock_; }
  HDC GetMemoryDC();
  int32_t GetWidth() const { return width_; }
  int32_t GetHeight() const { return height_; }
  // The depth for new pictures: 16 or 24.
  int32_t GetBitsPerPixel() const;

  // Fills a new buffer, and is left out when that is laid over another surface.
  COLORREF GetBackgroundColor() const { return background_; }
  void SetBackgroundColor(COLORREF color) { background_ = color; }

  // Whether anything was drawn since the last Resize.
  bool IsDrawn() const { return drawn_; }
  void SetDrawn(bool drawn) { drawn_ = drawn; }

  // ---- The picture ----

  // Switching a buffer off frees its picture. Once it is on again, Resize gives it a new one.
  void SetEnabled(bool buffered);
  // Takes the size and forgets the dirty rectangle. A buffer gets a blank picture; a canvas loses the one it had.
  void CreateBuffer(int32_t width, int32_t height, int32_t bits_per_pixel);
  // Makes a buffer blank, and like the other surface in size and depth. It does nothing to a canvas.
  void Resize(const vxDrawBuffer& other);
  // The picture becomes a copy of the image, at no less than the screen's depth. Null leaves none.
  void CreateFromImage(const vxBitmap* image);
  // The same for an image that never changes. If the picture was last made from it, only the rows that have been drawn
  // on since are copied.
  void RestoreFromImage(const vxBitmap& image);

  // ---- The dirty rectangle: what BlitTransparent copies. All four edges lie inside it. ----

  void ExtendDirtyRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  bool GetDirtyRect(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);

  // ---- Figures of many points. Part i has the next counts[i] of them. The caller extends the dirty rectangle by the
  // points' box; what a wide pen paints beyond that is added here. A polygon has no outline if the pen is null or its
  // width 0; a line fails then. ----

  void DrawPolygon(std::span<const POINT> points, const vxPen* pen, const vxBrush* brush);
  // Each part by itself, one over the other.
  void DrawPolyPolygon(std::span<const POINT> points, std::span<const int32_t> counts, const vxBrush* brush,
                       const vxPen* pen);
  // One figure, filled by the even-odd rule over all its parts, whatever their order and direction.
  void DrawPolygonsWithHoles(std::span<const POINT> points, std::span<const int32_t> counts, const vxBrush* brush,
                             const vxPen* pen);
  void DrawPolyline(std::span<const POINT> points, const vxPen* pen);
  void DrawPolyPolyline(std::span<const POINT> points, std::span<const int32_t> counts, const vxPen* pen);

  // ---- These extend the dirty rectangle themselves. A pen of width 0 draws like one of 1. ----

  // The line ends just before the pixel to the lower right of `to`.
  void DrawLine(POINT from, POINT to, const vxPen& pen);
  // Both corners lie inside the figure, and so does a wide outline.
  void DrawRectangle(POINT top_left, POINT bottom_right, const vxPen& pen, const vxBrush* brush);
  void DrawEllipse(POINT top_left, POINT bottom_right, const vxPen& pen, const vxBrush* brush);
  // Without its transparent colour.
  void DrawImage(const vxBitmap& image, POINT top_left);

  // Draws the text, inside a frame unless the brush is transparent. Words wrap unless the rectangle's width is 0.
  // If `draw` is false, the rectangle instead gets the size that the text and its frame need; that takes no picture.
  void DrawText(vxScreenRect& rect, const vxString* text, const vxTextFont* font, TextAlign horizontal,
                TextAlign vertical, const vxPen& frame_pen, const vxBrush& frame_brush, bool draw);

  // Lays the source's dirty rectangle over this surface, without the source's background colour.
  void BlitTransparent(const vxDrawBuffer* source);

  // ---- The window ----

  // The context is borrowed, for the next Present.
  void SetTargetDC(HDC target);
  // The part of the window that Present fills.
  void SetClipRect(std::optional<vxScreenRect> clip);
  // The pixel of the picture that lands on the top left corner of that part.
  void SetOrigin(std::optional<POINT> origin);
  // Shows the picture, or without one the box of an empty view. Without a clip rectangle it does nothing.
  void Present();

  // Null for null.
  static GdiPtr<HPEN> MakePen(const vxPen* pen);
  static GdiPtr<HBRUSH> MakeBrush(const vxBrush* brush);

 private:
  using BoxFigure = BOOL (*)(HDC, int32_t, int32_t, int32_t, int32_t);

  void EnsureContext();
  void DropContext();
  bool EnsurePicture(int32_t width, int32_t height, int32_t bits_per_pixel);

  void CopyRows(const vxBitmap& image, int32_t first, int32_t end);

  // Clears the error and takes the lock. Without a picture, the guard that comes back is false.
  Guard BeginDrawing();
  void MarkDrawn(const RECT& area, int64_t margin = 0);
  void MarkDrawn(std::span<const POINT> points, const std::optional<PenLook>& pen);
  // Selects the pen and the brush for a polygon, and returns the pen.
  std::optional<PenLook> PrepareFill(const vxPen* pen, const vxBrush& brush);
  void DrawLines(std::span<const POINT> points, std::span<const int32_t> counts, const vxPen* pen, const Error& no_pen);
  void DrawInBox(BoxFigure figure, POINT top_left, POINT bottom_right, const vxPen& pen, const vxBrush* brush);
  void PresentBuffer();
  void DrawEmptyView();

  const std::shared_ptr<vxCriticalSection> lock_;
  std::atomic<int32_t> width_{0}, height_{0};
  std::atomic<COLORREF> background_{0};
  std::atomic<bool> drawn_{false};

  // Guarded by the lock.
  bool buffered_;
  GdiPtr<HDC> memory_;
  std::optional<DrawingTools> tools_;    // Of memory_.
  std::unique_ptr<DibSection> picture_;  // Selected in memory_.
  std::optional<RECT> dirty_;
  std::optional<int32_t> image_id_;  // Of the image that the picture shows outside the dirty rectangle.
  HDC target_ = nullptr;
  std::optional<vxScreenRect> clip_;
  std::optional<POINT> origin_;
};

}  // namespace pelorus
