/*
 * Draws figures, images and text with GDI into a picture held by a memory context, and copies the
 * clipped part of it to a target context on Present. CreateBuffer or CreateFromImage has to make
 * the picture first; without one, BeginDrawing returns an unlocked guard and the drawing methods
 * leave at once. MarkDrawn and ExtendDirtyRect widen a dirty rectangle, from which
 * RestoreFromImage picks the rows to copy back from the image, and BlitTransparent the area to lay
 * over another buffer. Methods that hold the lock call others that take it again, so it must be a
 * lock that one thread can enter repeatedly.
 */
#include "draw/draw_buffer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/numeric.h"
#include "core/system/system_info.h"
#include "pelorus/host/system.h"

namespace pelorus {
namespace {

constexpr Error kNoDibSection{ErrorCode::kOutOfMemory, "CreateDIBSection() failed"};
constexpr Error kNothingDirty{ErrorCode::kWrongState, "Buffer is not initialized yet!"};
constexpr Error kPolygonWithoutBrush{ErrorCode::kInvalidArgument, "DrawPolygon() Brush object is null"};
constexpr Error kPolygonsWithoutBrush{ErrorCode::kInvalidArgument, "DrawPolyPolygon() Brush is null."};
constexpr Error kLineWithoutPen{ErrorCode::kInvalidArgument, "DrawPolyline() Pen object is null"};
constexpr Error kLinesWithoutPen{ErrorCode::kInvalidArgument, "DrawPolyPolyline() Pen object is null"};

constexpr std::u16string_view kEmptyViewText = u"Powered by\r\nVelkor Orbilux";
constexpr int32_t kEmptyViewTextRise = 20;  // Pixels above the middle of the view.

// Between a frame's outline and its text, in pixels.
constexpr int32_t kFramePadding = 2;

// The sum is formed in 64 bits and only then narrowed, so a coordinate near the end of the 32-bit
// range stops there instead of wrapping round.
int32_t Add(int32_t a, int64_t b) { return SaturateToInt32(a + b); }

// A negative `by` shrinks the rectangle: {10, 10, 20, 20} becomes {7, 7, 23, 23} by 3, and {13,
// 13, 17, 17} by -3.
RECT Grown(const RECT& rect, int64_t by) {
  return {Add(rect.left, -by), Add(rect.top, -by), Add(rect.right, by), Add(rect.bottom, by)};
}

// A rectangle without width or height still counts here, whereas the UnionRect of Windows ignores
// it. MarkDrawn needs this for single points and for corners in reverse order.
RECT Union(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// Right and bottom lie just outside the area, as GDI expects: a left of 10 and a width of 5 give a
// right of 15.
RECT EdgesOf(const vxScreenRect& rect) {
  return {rect.GetLeft(), rect.GetTop(), Add(rect.GetLeft(), rect.GetWidth()), Add(rect.GetTop(), rect.GetHeight())};
}

// A null brush and a transparent one come to the same: no fill.
std::optional<COLORREF> FillOf(const vxBrush* brush) {
  return brush && !brush->GetTransparent() ? std::optional{brush->GetColorRef()} : std::nullopt;
}

// The look is taken from the pen once, so the width tested here is also the width drawn with. A
// pen without a positive width counts as no outline.
std::optional<PenLook> OutlineOf(const vxPen* pen) {
  if (!pen) return std::nullopt;
  const PenLook look{*pen};
  return look.width > 0 ? std::optional{look} : std::nullopt;
}

// Whether there are as many points as the parts take.
bool HasPoints(std::span<const POINT> points, std::span<const int32_t> counts) {
  // Each count is compared with the points that are left, instead of adding up the counts, so no
  // sum can overflow. With 7 points, {3, 4} passes, and {3, 5} fails because 5 is more than the
  // remaining 4. Points left over at the end are allowed.
  size_t left = points.size();
  for (const int32_t count : counts) {
    if (count < 0 || static_cast<size_t>(count) > left) return false;
    left -= static_cast<size_t>(count);
  }
  return true;
}

void DrawEachPart(BOOL (*draw)(HDC, const POINT*, int32_t), HDC context, const POINT* points,
                  std::span<const int32_t> counts) {
  // The exchange passes the start of this part and moves on to the next: counts of {3, 4} draw
  // from points 0 and 3. HasPoints must have accepted the counts beforehand.
  for (const int32_t count : counts) draw(context, std::exchange(points, points + count), count);
}

UINT TextFormat(TextAlign horizontal, TextAlign vertical, bool wrap) {
  // Without DT_NOPREFIX, an ampersand would underline the next character instead of being drawn.
  // Left and top need no flag, as theirs are 0.
  UINT format = DT_NOPREFIX;
  if (horizontal == TextAlign::kCenter) format |= DT_CENTER;
  if (horizontal == TextAlign::kRight) format |= DT_RIGHT;
  if (vertical == TextAlign::kCenter) format |= DT_VCENTER | DT_SINGLELINE;
  if (vertical == TextAlign::kBottom) format |= DT_BOTTOM;
  return wrap ? format | DT_WORDBREAK : format;
}

// A copy of an image in a context of its own, from which it can be blitted.
class ImageSource {
 public:
  explicit ImageSource(const vxBitmap& image) {
    // An empty image has no header to make a section from, so Context then answers null.
    if (const BITMAPINFO* info = image.GetBitmapInfo()) section_ = DibSection::Create(context_.get(), *info);
    if (section_) section_->SetBits(image.GetBits());
  }

  // Null if the copy could not be made.
  HDC Context() const { return section_ ? context_.get() : nullptr; }

 private:
  // Declared before the section, and therefore destroyed after it, so that the section never
  // outlives the context it was made for.
  GdiPtr<HDC> context_{CreateCompatibleDC(nullptr)};
  std::unique_ptr<DibSection> section_;
};

// Blits the rows from `first` to before `end` of an image of another depth, a band at a time. A copy of a whole view
// would be large enough for the heap to take it from the system and give it back on every pass, which costs more than
// converting it.
bool ConvertInBands(const vxBitmap& image, int32_t first, int32_t end, HDC target) {
  constexpr int32_t kBandRows = 32;
  // Fewer than 32 rows make one smaller band.
  const int32_t height = image.GetHeight(), rows = std::min(end - first, kBandRows);
  BITMAPINFOHEADER header = image.GetBitmapInfo()->bmiHeader;
  header.biHeight = rows;
  // This bitmap only supplies a header followed by the image's colours, from which the section is
  // made. Its own pixels are not used.
  vxBitmap shape;
  if (!shape.Create(header)) return false;
  shape.SetPalette(image.GetPalette());
  const GdiPtr<HDC> context{CreateCompatibleDC(nullptr)};
  const auto band = DibSection::Create(context.get(), *shape.GetBitmapInfo());
  if (!band) return false;
  const auto stride = static_cast<size_t>(image.GetStride());
  // Works from the bottom of the range upward. For rows 0 to 70 the bands start at 38, 6 and 0;
  // the last one converts rows 6 to 31 a second time, which gives the same pixels and lets all
  // bands share one section.
  for (int32_t left = end; left > first; left -= rows) {
    const int32_t top = std::max(left - rows, first);  // The last band may overlap the one before.
    // The rows are stored from the bottom up, so a band's bytes begin with its lowest row. In an
    // image of 100 rows, the band of 32 from row 38 starts at stored row 100 - 38 - 32 = 30.
    band->SetBits(
        image.GetBits().subspan(static_cast<size_t>(height - top - rows) * stride, static_cast<size_t>(rows) * stride));
    BitBlt(target, 0, top, image.GetWidth(), rows, context.get(), 0, 0, SRCCOPY);
  }
  return true;
}

// The header is taken by value, so the image's own keeps its depth.
BITMAPINFOHEADER WithDepth(BITMAPINFOHEADER header, WORD bits_per_pixel) {
  header.biBitCount = bits_per_pixel;
  return header;
}

// Expands the rows from `first` to before `end` of an image of 8 bits into a picture of 24 bits and the same size, as a
// blit would. Most maps are paletted and most screens are not, so nearly every new view of a map comes this way: it
// goes straight into the picture, without the copy of each band that a blit needs, and four pixels at a time take
// two stores.
void ExpandIndexedRows(const vxBitmap& image, int32_t first, int32_t end, std::span<uint8_t> picture) {
  std::array<uint32_t, vxBitmap::kMaxColors> colors{};  // 0x00RRGGBB; those beyond the colours used stay black.
  const size_t used = std::min<size_t>(image.GetBitmapInfo()->bmiHeader.biClrUsed, colors.size());
  for (size_t i = 0; i < used; ++i) {
    const RGBQUAD color = image.GetPalette()[i];
    colors[i] = color.rgbBlue | uint32_t{color.rgbGreen} << 8 | uint32_t{color.rgbRed} << 16;
  }
  const auto width = static_cast<size_t>(image.GetWidth()), height = static_cast<size_t>(image.GetHeight());
  // The height is not 0 here, because CopyRows returns before this if there are no rows to copy.
  const auto from_stride = static_cast<size_t>(image.GetStride()), to_stride = picture.size() / height;
  // Turns rows counted from the top into stored rows: with a height of 100, rows 10 to 29 are
  // stored as rows 70 to 89.
  for (auto row = height - static_cast<size_t>(end); row < height - static_cast<size_t>(first); ++row) {
    const uint8_t* const from = image.GetBits().data() + row * from_stride;
    uint8_t* to = picture.data() + row * to_stride;
    size_t x = 0;
    for (; x + 4 <= width; x += 4, to += 12) {
      const uint64_t a = colors[from[x]], b = colors[from[x + 1]], c = colors[from[x + 2]], d = colors[from[x + 3]];
      // On a little-endian machine, the 12 bytes of four pixels lie in order in these two values.
      // The low one holds a, b and the blue and green of c, whose red is shifted out at the top;
      // the high one starts with that red and goes on with d.
      const uint64_t low = a | b << 24 | c << 48, high = c >> 16 | d << 8;
      std::memcpy(to, &low, 8);
      std::memcpy(to + 8, &high, 4);
    }
    // The one to three pixels that remain are stored with exactly 3 bytes each, since a store of 4
    // could run past the end of the picture. A width of 10 leaves two of them.
    for (; x < width; ++x, to += 3) std::memcpy(to, &colors[from[x]], 3);
  }
}

}  // namespace

vxDrawBuffer::vxDrawBuffer(std::shared_ptr<vxCriticalSection> lock, bool buffered)
    : lock_{std::move(lock)}, buffered_{buffered} {
  // The context is made even for an unbuffered object, because DrawText can measure text without a
  // picture.
  EnsureContext();
}

void vxDrawBuffer::EnsureContext() {
  if (memory_) return;
  memory_.reset(CreateCompatibleDC(nullptr));
  if (!memory_) return;
  // Otherwise text would paint a box of the background colour behind its letters.
  SetBkMode(memory_.get(), TRANSPARENT);
  // The tools exist exactly as long as the context does. Whoever has checked memory_, or picture_,
  // which needs it, may therefore use them.
  tools_.emplace(memory_.get());
}

// A picture is deselected before it is deleted; the tools are let go by the end of their context.
void vxDrawBuffer::DropContext() {
  picture_.reset();
  memory_.reset();
  tools_.reset();
}

HDC vxDrawBuffer::GetMemoryDC() {
  ClearError();
  const Guard guard{*lock_};
  // The handle still belongs to this object, and is no longer valid once SetEnabled(false) has
  // dropped the context.
  return memory_.get();
}

int32_t vxDrawBuffer::GetBitsPerPixel() const {
  const Guard guard{*lock_};
  // Early versions of Windows CE are always given 24 bits.
  if (!memory_ || (GetPlatformId() == VER_PLATFORM_WIN32_CE && GetOsMajorVersion() < 4)) return 24;
  // Only a product of 16 is answered as such; a screen of 32 bits in one plane counts as 24.
  return GetDeviceCaps(memory_.get(), BITSPIXEL) * GetDeviceCaps(memory_.get(), PLANES) == 16 ? 16 : 24;
}

void vxDrawBuffer::SetEnabled(bool buffered) {
  const Guard guard{*lock_};
  // The picture goes with the context. Enabling again brings back only the context, so a picture
  // must be made anew before anything can be drawn.
  if (buffered_ && !buffered) DropContext();
  if (buffered) EnsureContext();
  buffered_ = buffered;
}

// Keeps a picture that already has this shape, with whatever it shows.
bool vxDrawBuffer::EnsurePicture(int32_t width, int32_t height, int32_t bits_per_pixel) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  // The deeper of the two is taken: 8 bits asked for on a device of 24 give 24. As GetBitsPerPixel
  // answers 16 or 24, the picture never has a colour table, for which `info` would have no room.
  info.bmiHeader.biBitCount = static_cast<WORD>(std::max(bits_per_pixel, GetBitsPerPixel()));
  if (picture_ && picture_->HasShape(info.bmiHeader)) return true;
  // The old picture is released first, so that two large ones need not exist at once. After a
  // failure there is none, and the drawing methods do nothing.
  picture_.reset();
  picture_ = DibSection::Create(memory_.get(), info);
  if (!picture_) return FailWithLastError(kNoDibSection);
  return true;
}

void vxDrawBuffer::CreateBuffer(int32_t width, int32_t height, int32_t bits_per_pixel) {
  ClearError();
  const Guard guard{*lock_};
  // The picture will no longer show an image. Forgetting the ID makes the next RestoreFromImage
  // copy the image as a whole.
  dirty_.reset();
  image_id_.reset();
  width_ = width;
  height_ = height;
  // The size has been stored by now, so it is known even if there is no picture.
  if (!buffered_ || !memory_ || width < 0 || height < 0) return picture_.reset();
  if (!EnsurePicture(width, height, bits_per_pixel)) return;
  // EnsurePicture may have kept an old picture with its contents, so all of it is painted over
  // with the background, without an outline.
  tools_->UsePen(std::nullopt);
  tools_->UseBrush(background_.load());
  // Without a pen, a rectangle falls one pixel short each way.
  Rectangle(memory_.get(), 0, 0, Add(width, 1), Add(height, 1));
}

void vxDrawBuffer::Resize(const vxDrawBuffer& other) {
  ClearError();
  const Guard guard{*lock_};
  if (!buffered_) return;
  // The depth becomes the greater of the other buffer's and this one's own.
  CreateBuffer(other.GetWidth(), other.GetHeight(), other.GetBitsPerPixel());
  drawn_ = false;
}

void vxDrawBuffer::CreateFromImage(const vxBitmap* image) {
  ClearError();
  const Guard guard{*lock_};
  if (!memory_ || !image || !image->GetBitmapInfo()) return picture_.reset();
  const int32_t width = image->GetWidth(), height = image->GetHeight();
  if (!EnsurePicture(width, height, image->GetBitsPerPixel())) return;
  CopyRows(*image, 0, height);
  // CopyRows drops the picture if the conversion fails. Size and ID are taken over only after
  // success; an older ID that stays behind has no effect, since RestoreFromImage tests for the
  // picture first.
  if (!picture_) return;
  width_ = width;
  height_ = height;
  image_id_ = image->GetID();
}

void vxDrawBuffer::RestoreFromImage(const vxBitmap& image) {
  ClearError();
  const Guard guard{*lock_};
  // If the picture is gone or shows something else, the dirty rows alone would not be enough.
  if (!picture_ || image_id_ != image.GetID()) return CreateFromImage(&image);
  // The dirty bottom is a row that was itself painted, hence the 1. A dirty area from -3 to 40 in
  // an image of 30 rows copies rows 0 to 29, over their full width.
  if (dirty_) CopyRows(image, std::max(dirty_->top, 0), std::min(Add(dirty_->bottom, 1), image.GetHeight()));
}

// From `first` to before `end`, counted from the top. These must be all that differ from the image.
void vxDrawBuffer::CopyRows(const vxBitmap& image, int32_t first, int32_t end) {
  dirty_.reset();
  if (first >= end) return;
  const BITMAPINFOHEADER& header = image.GetBitmapInfo()->bmiHeader;
  // From the cheapest way to the dearest: equal shapes are copied byte for byte, 8 bits are
  // expanded to 24 directly, and GDI converts the rest.
  if (picture_->HasShape(header)) {
    const auto stride = static_cast<size_t>(image.GetStride());
    // With 100 rows and a stride of 400, rows 10 to 29 start at byte (100 - 30) * 400 = 28000 and
    // take 8000 bytes.
    const size_t offset = static_cast<size_t>(image.GetHeight() - end) * stride;
    picture_->SetBits(image.GetBits().subspan(offset, static_cast<size_t>(end - first) * stride), offset);
  } else if (header.biBitCount == 8 && picture_->HasShape(WithDepth(header, 24))) {
    ExpandIndexedRows(image, first, end, picture_->Bits());
  } else if (!ConvertInBands(image, first, end, memory_.get())) {
    FailWithLastError(kNoDibSection);
    // A picture that did not receive the image must not pass for a copy of it.
    picture_.reset();
  }
}

void vxDrawBuffer::ExtendDirtyRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  const RECT area{left, top, right, bottom};
  const Guard guard{*lock_};
  // The first area stands for itself; joining it with an empty rectangle at (0, 0) would stretch
  // it to the corner. The edges must come in order here, as only MarkDrawn sorts them.
  dirty_ = Union(dirty_.value_or(area), area);
}

bool vxDrawBuffer::GetDirtyRect(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) {
  const Guard guard{*lock_};
  // The caller's four values stay untouched on failure.
  if (!dirty_) return Fail(kNothingDirty);
  left = dirty_->left;
  top = dirty_->top;
  right = dirty_->right;
  bottom = dirty_->bottom;
  return true;
}

Guard vxDrawBuffer::BeginDrawing() {
  ClearError();
  Guard guard{*lock_};
  // An unlocked guard converts to false, which is what the callers test. A locked one keeps the
  // lock until the caller's scope ends.
  if (!picture_) guard.unlock();
  return guard;
}

// The area's corners may come in either order.
void vxDrawBuffer::MarkDrawn(const RECT& area, int64_t margin) {
  // Joining the area with its mirror image sorts the corners: {20, 5, 10, 8} and {10, 8, 20, 5}
  // give {10, 5, 20, 8}.
  const RECT painted = Grown(Union(area, {area.right, area.bottom, area.left, area.top}), margin);
  dirty_ = Union(dirty_.value_or(painted), painted);
  drawn_.store(true, std::memory_order_release);
}

void vxDrawBuffer::MarkDrawn(std::span<const POINT> points, const std::optional<PenLook>& pen) {
  drawn_.store(true, std::memory_order_release);
  if (!pen || pen->Reach() == 0 || points.empty()) return;
  // Starts inside out, so that the first point replaces all four edges.
  RECT box{kInt32Max, kInt32Max, kInt32Min, kInt32Min};
  for (const POINT& point : points) box = Union(box, {point.x, point.y, point.x, point.y});
  MarkDrawn(box, pen->Reach());
}

// Returns the outline it has selected, so that the caller marks the area for the same look that is
// drawn, even if another thread changes the pen meanwhile.
std::optional<PenLook> vxDrawBuffer::PrepareFill(const vxPen* pen, const vxBrush& brush) {
  const auto outline = OutlineOf(pen);
  tools_->UsePen(outline);
  tools_->UseBrush(FillOf(&brush));
  return outline;
}

void vxDrawBuffer::DrawPolygon(std::span<const POINT> points, const vxPen* pen, const vxBrush* brush) {
  const Guard guard = BeginDrawing();
  if (!guard) return;
  if (!brush) return void(Fail(kPolygonWithoutBrush));
  // PrepareFill runs as an argument here, and so selects pen and brush before the figure is drawn.
  MarkDrawn(points, PrepareFill(pen, *brush));
  Polygon(memory_.get(), points.data(), static_cast<int32_t>(points.size()));
}

void vxDrawBuffer::DrawPolyPolygon(std::span<const POINT> points, std::span<const int32_t> counts, const vxBrush* brush,
                                   const vxPen* pen) {
  const Guard guard = BeginDrawing();
  if (!guard || counts.empty()) return;
  if (!brush) return void(Fail(kPolygonsWithoutBrush));
  // GDI trusts the counts, and would read beyond the points if they asked for more.
  if (!HasPoints(points, counts)) return void(Fail(errors::kInvalidParameter));
  MarkDrawn(points, PrepareFill(pen, *brush));
  // Every part is a polygon of its own, so where two overlap, the later one covers the earlier.
  DrawEachPart(Polygon, memory_.get(), points.data(), counts);
}

void vxDrawBuffer::DrawPolygonsWithHoles(std::span<const POINT> points, std::span<const int32_t> counts,
                                         const vxBrush* brush, const vxPen* pen) {
  const Guard guard = BeginDrawing();
  if (!guard || counts.empty()) return;
  if (!brush) return void(Fail(kPolygonsWithoutBrush));
  if (!HasPoints(points, counts)) return void(Fail(errors::kInvalidParameter));
  MarkDrawn(points, PrepareFill(pen, *brush));
  // One call for all parts lets them cut holes into each other: in GDI's default fill mode, an
  // area inside two nested rings stays unfilled.
  PolyPolygon(memory_.get(), points.data(), counts.data(), static_cast<int32_t>(counts.size()));
}

void vxDrawBuffer::DrawPolyline(std::span<const POINT> points, const vxPen* pen) {
  const int32_t count[] = {static_cast<int32_t>(points.size())};
  DrawLines(points, count, pen, kLineWithoutPen);
}

void vxDrawBuffer::DrawPolyPolyline(std::span<const POINT> points, std::span<const int32_t> counts, const vxPen* pen) {
  DrawLines(points, counts, pen, kLinesWithoutPen);
}

void vxDrawBuffer::DrawLines(std::span<const POINT> points, std::span<const int32_t> counts, const vxPen* pen,
                             const Error& no_pen) {
  const Guard guard = BeginDrawing();
  if (!guard || counts.empty()) return;
  const auto look = OutlineOf(pen);
  // Unlike a filled figure, a line is nothing without its pen, so a pen of no width is an error
  // here, just as null is.
  if (!look) return void(Fail(no_pen));
  if (!HasPoints(points, counts)) return void(Fail(errors::kInvalidParameter));
  tools_->UsePen(look);
  DrawEachPart(Polyline, memory_.get(), points.data(), counts);
  MarkDrawn(points, look);
}

void vxDrawBuffer::DrawLine(POINT from, POINT to, const vxPen& pen) {
  const Guard guard = BeginDrawing();
  if (!guard) return;
  // GDI leaves out the last pixel of a thin line. To reach (10, 10) from (0, 0), the line is
  // therefore drawn towards (11, 11).
  const POINT ends[] = {from, {Add(to.x, 1), Add(to.y, 1)}};
  const PenLook look{pen};
  tools_->UsePen(look);
  Polyline(memory_.get(), ends, 2);
  MarkDrawn({ends[0].x, ends[0].y, ends[1].x, ends[1].y}, look.Reach());
}

void vxDrawBuffer::DrawRectangle(POINT top_left, POINT bottom_right, const vxPen& pen, const vxBrush* brush) {
  DrawInBox(Rectangle, top_left, bottom_right, pen, brush);
}

void vxDrawBuffer::DrawEllipse(POINT top_left, POINT bottom_right, const vxPen& pen, const vxBrush* brush) {
  DrawInBox(Ellipse, top_left, bottom_right, pen, brush);
}

void vxDrawBuffer::DrawInBox(BoxFigure figure, POINT top_left, POINT bottom_right, const vxPen& pen,
                             const vxBrush* brush) {
  const Guard guard = BeginDrawing();
  if (!guard) return;
  const PenLook look{pen};
  // The path is moved inward by half the pen's width, or less in a box too small for two outlines.
  const RECT box{top_left.x, top_left.y, Add(bottom_right.x, 1), Add(bottom_right.y, 1)};
  // For corners (0, 0) and (9, 9) the box is 10 wide. A pen of 4 fits twice and moves the path by
  // 2, to {2, 2, 8, 8}. A pen of 8 does not, so the thickness counts as 10 / 2 = 5, which also
  // moves it by 2.
  int64_t thickness = look.width;
  for (const int64_t size : {int64_t{box.right} - box.left, int64_t{box.bottom} - box.top}) {
    if (size < 2 * thickness) thickness = size / 2;
  }
  const RECT path = Grown(box, -(thickness / 2));
  tools_->UsePen(look);
  tools_->UseBrush(FillOf(brush));
  figure(memory_.get(), path.left, path.top, path.right, path.bottom);
  MarkDrawn(path, look.Reach());
}

void vxDrawBuffer::DrawImage(const vxBitmap& image, POINT top_left) {
  const Guard guard = BeginDrawing();
  if (!guard) return;
  const int32_t x = top_left.x, y = top_left.y, width = image.GetWidth(), height = image.GetHeight();
  // Marked before the test below, so even an image that lies wholly outside the picture extends
  // the dirty rectangle.
  MarkDrawn({x, y, Add(x, width), Add(y, height)});
  if (!vxScreenRect{x, y, width, height}.Intersects({0, 0, width_, height_})) return;

  const ImageSource source{image};
  if (image.HasTransparentColor()) {
    // A palette index has already been turned into its colour here, which is the form
    // TransparentBlt needs to leave out matching pixels.
    const RGBQUAD key = image.GetTransparentColorBytes();
    TransparentBlt(memory_.get(), x, y, width, height, source.Context(), 0, 0, width, height,
                   RGB(key.rgbRed, key.rgbGreen, key.rgbBlue));
  } else {
    BitBlt(memory_.get(), x, y, width, height, source.Context(), 0, 0, SRCCOPY);
  }
}

void vxDrawBuffer::DrawText(vxScreenRect& rect, const vxString* text, const vxTextFont* font, TextAlign horizontal,
                            TextAlign vertical, const vxPen& frame_pen, const vxBrush& frame_brush, bool draw) {
  ClearError();
  const Guard guard{*lock_};
  // Measuring needs only the context and its font, not a picture.
  if (!memory_ || (draw && !picture_)) return;
  const std::u16string_view units = text ? text->WideView() : u"";
  const auto length = static_cast<int32_t>(units.size());
  // A width of 0 means that the text sets its own width, so it is not wrapped.
  const UINT format = TextFormat(horizontal, vertical, rect.GetWidth() != 0);
  const bool framed = !frame_brush.GetTransparent();
  const int32_t margin = framed ? frame_pen.GetWidth() + kFramePadding : 0;
  RECT layout = EdgesOf(rect);
  tools_->UseFont(font);

  if (draw) {
    // This takes the lock again and selects its own pen and brush; the font chosen above is not
    // touched by it.
    if (framed) DrawRectangle({layout.left, layout.top}, {rect.GetRight(), rect.GetBottom()}, frame_pen, &frame_brush);
    MarkDrawn(layout, margin);
    layout = Grown(layout, -margin);
    if (length > 0) DrawTextW(memory_.get(), units.data(), length, &layout, format);
  } else if (length > 0) {
    // DT_CALCRECT draws nothing, and instead changes the layout to the size of the text.
    DrawTextW(memory_.get(), units.data(), length, &layout, format | DT_CALCRECT);
    // The scale leaves some air above and below the text.
    layout.bottom = TruncateToInt32(layout.bottom * (font ? tools_->PixelsPerPoint() : 0.0));
    // Adds the margin that drawing takes off again. Text 50 wide with a margin of 3 gives a width
    // of 50 + 6 + 1 = 57, of which drawing leaves 51 for the text.
    layout = Grown(layout, margin);
    rect.SetWidth(Add(1, int64_t{layout.right} - layout.left));
    rect.SetHeight(Add(1, int64_t{layout.bottom} - layout.top));
  }
  drawn_ = true;
}

void vxDrawBuffer::BlitTransparent(const vxDrawBuffer* source) {
  const Guard guard = BeginDrawing();
  if (!guard || !source) return;
  // Both buffers stay locked during the blit, so the source's picture cannot be replaced halfway.
  // If they share one lock, it is entered twice.
  const Guard source_guard{*source->lock_};
  if (!source->picture_ || !source->dirty_) return;
  const RECT& dirty = *source->dirty_;
  const int32_t x = std::max(dirty.left, 0), y = std::max(dirty.top, 0);
  // The dirty edges are inclusive: {-5, 2, 20, 12} is blitted from (0, 2) with a width of 21 and a
  // height of 11.
  const int32_t width = Add(1, int64_t{dirty.right} - x), height = Add(1, int64_t{dirty.bottom} - y);
  // Pixels in the source's background colour are left out, so this picture shows through wherever
  // the source was not drawn on.
  TransparentBlt(memory_.get(), x, y, width, height, source->memory_.get(), x, y, width, height, source->background_);
  ExtendDirtyRect(dirty.left, dirty.top, dirty.right, dirty.bottom);
}

void vxDrawBuffer::SetTargetDC(HDC target) {
  const Guard guard{*lock_};
  // The target must remain valid for as long as Present may draw to it.
  target_ = target;
  EnsureContext();
}

void vxDrawBuffer::SetClipRect(std::optional<vxScreenRect> clip) {
  const Guard guard{*lock_};
  clip_ = clip;
}

void vxDrawBuffer::SetOrigin(std::optional<POINT> origin) {
  const Guard guard{*lock_};
  origin_ = origin;
}

void vxDrawBuffer::Present() {
  ClearError();
  const Guard guard{*lock_};
  // Without a target or a clip rectangle nothing is shown; without a picture, the empty view
  // stands in for it.
  if (target_ && clip_) picture_ ? PresentBuffer() : DrawEmptyView();
}

void vxDrawBuffer::PresentBuffer() {
  if (!origin_) return;
  // The origin is the point of the picture that appears at the clip's top left corner: with an
  // origin of (100, 50), that pixel lands there.
  BitBlt(target_, clip_->GetLeft(), clip_->GetTop(), clip_->GetWidth(), clip_->GetHeight(), memory_.get(), origin_->x,
         origin_->y, SRCCOPY);
}

void vxDrawBuffer::DrawEmptyView() {
  // Stock objects belong to the system, so there is nothing to delete afterwards.
  const Selection pen{target_, GetStockObject(BLACK_PEN)}, brush{target_, GetStockObject(WHITE_BRUSH)};
  RECT box = EdgesOf(*clip_);
  Rectangle(target_, box.left, box.top, box.right, box.bottom);
  // The target's background mode is not set here. If it is opaque, the area behind the letters is
  // white like the box.
  SetBkColor(target_, RGB(255, 255, 255));
  // In a view 200 high, the text starts 200 / 2 - 20 = 80 pixels below the top.
  box.top = Add(box.top, clip_->GetHeight() / 2 - kEmptyViewTextRise);
  DrawTextW(target_, kEmptyViewText.data(), static_cast<int32_t>(kEmptyViewText.size()), &box, DT_CENTER);
}

GdiPtr<HPEN> vxDrawBuffer::MakePen(const vxPen* pen) { return pen ? PenLook{*pen}.Make() : nullptr; }

// Goes by the colour alone, so a transparent brush gets a handle too, unlike in FillOf. The caller
// owns the result.
GdiPtr<HBRUSH> vxDrawBuffer::MakeBrush(const vxBrush* brush) {
  return GdiPtr<HBRUSH>{brush ? CreateSolidBrush(brush->GetColorRef()) : nullptr};
}

}  // namespace pelorus
