/*
 * Makes the pens, brushes, fonts and bitmaps that contexts draw with, and gives each one a handle.
 * Every creating function fills in a plain object and passes it to Register, which moves it into
 * shared ownership and opens its handle. Bitmaps first go through MakeBitmap, which checks the
 * size and allocates the pixels; HandleFor then turns its result into a handle or null. Stock
 * objects are marked as such, and serve both GetStockObject and the initial Selections of a
 * context.
 */
#include "host/drawing/objects.h"

#include <cstring>
#include <string_view>

#include "host/drawing/device_context.h"
#include "host/process_wide.h"

namespace pelorus::host {
namespace {

constexpr int32_t kWidestPen = 1 << 16;

// Gives a new object its handle.
template <class Object>
std::shared_ptr<Object> Register(Object object) {
  auto shared = std::make_shared<Object>(std::move(object));
  shared->handle = OpenHandle(shared);
  return shared;
}

template <class Object>
std::shared_ptr<Object> RegisterStock(Object object) {
  // The mark has to be set before Register, as an object stays unchanged once it has a handle.
  object.stock = true;
  return Register(std::move(object));
}

template <class Object>
Object Colored(std::optional<Color> color) {
  Object object;
  object.color = color;
  return object;
}

// A context's first bitmap has no pixel to draw on, since all contexts share it.
struct StockObjects {
  std::shared_ptr<Brush> white_brush = RegisterStock(Colored<Brush>(kWhite));
  std::shared_ptr<Brush> black_brush = RegisterStock(Colored<Brush>(kBlack));
  std::shared_ptr<Brush> null_brush = RegisterStock(Brush{});
  std::shared_ptr<Pen> white_pen = RegisterStock(Colored<Pen>(kWhite));
  std::shared_ptr<Pen> black_pen = RegisterStock(Colored<Pen>(kBlack));
  std::shared_ptr<Pen> null_pen = RegisterStock(Pen{});
  std::shared_ptr<Font> font = RegisterStock(Font{});
  std::shared_ptr<Bitmap> bitmap = RegisterStock(Bitmap{});
};

// Which row lies first in memory. Row(0) of the raster is the top one either way.
enum class RowOrder { kTopFirst, kBottomFirst };

// None on failure, with the reason left for GetLastError.
std::optional<Bitmap> MakeBitmap(PixelFormat format, int64_t width, int64_t height, RowOrder order) {
  if (width < 0 || height < 0) return Fail<std::optional<Bitmap>>(ERROR_INVALID_PARAMETER);
  // Rows are padded to four bytes: 3 pixels of 24 bits take (72 + 31) / 32 * 4 = 12 bytes, not 9.
  const int64_t stride = (width * BitsPerPixel(format) + 31) / 32 * 4;
  Bitmap bitmap;
  // Each factor is checked before the product, which could otherwise overflow even 64 bits.
  if (stride <= INT32_MAX && height <= INT32_MAX && stride * height <= INT32_MAX) {
    // The extra byte makes a bitmap without pixels still ask for memory, so null bits mean failure
    // alone. The zeroed pixels start out black in the formats without a palette.
    bitmap.bits.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(stride * height) + 1, 1)));
  }
  if (!bitmap.bits) return Fail<std::optional<Bitmap>>(ERROR_NOT_ENOUGH_MEMORY);

  bitmap.raster = {format, static_cast<int32_t>(width), static_cast<int32_t>(height), bitmap.bits.get(),
                   static_cast<ptrdiff_t>(stride)};
  // With 3 rows of 12 bytes, the top row starts at byte 24 and the pitch becomes -12, so Row(2) is
  // byte 0. Row must be called while the pitch is still positive. Without rows there is no last
  // one to point at.
  if (order == RowOrder::kBottomFirst && height > 0) {
    bitmap.raster.top_row = bitmap.raster.Row(height - 1);
    bitmap.raster.pitch = -bitmap.raster.pitch;
  }
  return bitmap;
}

void SetPalette(Bitmap& bitmap, const Palette& palette) {
  // The raster points at the copy on the heap, not into the Bitmap, so the pointer stays valid
  // when the Bitmap is moved into Register.
  bitmap.palette = std::make_unique<Palette>(palette);
  bitmap.raster.palette = bitmap.palette.get();
}

HBITMAP HandleFor(std::optional<Bitmap> bitmap) {
  return bitmap ? static_cast<HBITMAP>(Register(std::move(*bitmap))->handle) : nullptr;
}

std::optional<PixelFormat> FormatOf(const BITMAPINFOHEADER& header) {
  // A longer header is accepted, since it begins with the same fields. As only BI_RGB passes, 16
  // bits always mean 5 for each channel.
  if (header.biCompression != BI_RGB || header.biSize < sizeof header) return std::nullopt;
  switch (header.biBitCount) {
    case 1: return PixelFormat::kIndexed1;
    case 4: return PixelFormat::kIndexed4;
    case 8: return PixelFormat::kIndexed8;
    case 16: return PixelFormat::kRgb555;
    case 24: return PixelFormat::kBgr24;
    case 32: return PixelFormat::kBgrx32;
    default: return std::nullopt;
  }
}

Palette PaletteOf(const BITMAPINFO& info) {
  const BITMAPINFOHEADER& header = info.bmiHeader;
  const DWORD most = 1u << header.biBitCount;
  // Zero stands for a full table. The upper limit, at most 256 for an indexed format, keeps the
  // copy within the palette; entries that are not given stay black.
  const size_t count = header.biClrUsed == 0 ? most : std::min(header.biClrUsed, most);
  Palette palette{};
  // The colours follow the header at its stated size, which may be more than that of
  // BITMAPINFOHEADER.
  std::memcpy(palette.data(), reinterpret_cast<const uint8_t*>(&info) + header.biSize, count * sizeof(RGBQUAD));
  // Clears the reserved byte of each RGBQUAD, so that a colour can be compared with kWhite.
  for (Color& color : palette) color &= kWhite;
  return palette;
}

}  // namespace

Selections::Selections() {
  const auto& stock = ProcessWide<StockObjects>();
  pen = stock.black_pen;
  brush = stock.white_brush;
  font = stock.font;
  bitmap = stock.bitmap;
}

}  // namespace pelorus::host

using namespace pelorus::host;

HPEN CreatePen(int32_t style, int32_t width, COLORREF color) {
  Pen pen;
  if (style != PS_NULL) pen.color = ToColor(color);
  // A width of 0 or less becomes 1. Dashes are kept only up to that width: a PS_DASH pen of width
  // 5 is solid.
  pen.stroke = {std::clamp(width, 1, kWidestPen), style == PS_DASH && width <= 1};
  return static_cast<HPEN>(Register(std::move(pen))->handle);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  return static_cast<HBRUSH>(Register(Colored<Brush>(ToColor(color)))->handle);
}

HFONT CreateFontIndirectW(const LOGFONTW* description) {
  if (!description) return Fail<HFONT>(ERROR_INVALID_PARAMETER);
  // The name may fill the whole array without a terminator; find then gives npos, and substr takes
  // all of it.
  const std::u16string_view face{description->lfFaceName, LF_FACESIZE};
  Font font;
  // The limit is (400 + 700) / 2 = 550, so a weight of 600 counts as bold and 500 does not.
  font.request = {std::u16string{face.substr(0, face.find(u'\0'))}, description->lfHeight,
                  description->lfWeight > (FW_NORMAL + FW_BOLD) / 2, description->lfItalic != 0};
  return static_cast<HFONT>(Register(std::move(font))->handle);
}

HGDIOBJ GetStockObject(int32_t index) {
  const auto& stock = ProcessWide<StockObjects>();
  switch (index) {
    case WHITE_BRUSH: return stock.white_brush->handle;
    case BLACK_BRUSH: return stock.black_brush->handle;
    case NULL_BRUSH: return stock.null_brush->handle;
    case WHITE_PEN: return stock.white_pen->handle;
    case BLACK_PEN: return stock.black_pen->handle;
    case NULL_PEN: return stock.null_pen->handle;
    case SYSTEM_FONT: return stock.font->handle;
    default: return Fail<HGDIOBJ>(ERROR_INVALID_PARAMETER);
  }
}

BOOL DeleteObject(HGDIOBJ object) {
  // Deleting a stock object succeeds but leaves its handle open, as others share it. A context
  // that has the object selected holds its own reference, so closing the handle does not destroy
  // it there.
  const auto found = FromHandle<DrawingObject>(object);
  return found && (found->stock || CloseHandle(object));
}

HBITMAP CreateDIBSection(HDC /*context*/, const BITMAPINFO* info, UINT /*usage*/, void** bits, HANDLE /*section*/,
                         DWORD /*offset*/) {
  // Cleared first, so that the caller finds null after any failure below.
  if (bits) *bits = nullptr;
  const auto format = info ? FormatOf(info->bmiHeader) : std::nullopt;
  if (!format) return Fail<HBITMAP>(ERROR_INVALID_PARAMETER);
  // Widened before std::abs, because the lowest 32-bit value has no positive counterpart. A
  // negative height means that the top row comes first.
  const int64_t height = info->bmiHeader.biHeight;
  auto bitmap = MakeBitmap(*format, info->bmiHeader.biWidth, std::abs(height),
                           height < 0 ? RowOrder::kTopFirst : RowOrder::kBottomFirst);
  if (!bitmap) return nullptr;
  if (IsIndexed(*format)) SetPalette(*bitmap, PaletteOf(*info));
  // This is the start of the memory, thus the bottom row if the height is positive. It must be
  // read before the bitmap is moved away, and stays valid afterwards.
  if (bits) *bits = bitmap->bits.get();
  return HandleFor(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC context, int32_t width, int32_t height) {
  const auto dc = FromHandle<DeviceContext>(context);
  if (!dc) return nullptr;
  const Raster& model = dc->selected.bitmap->raster;
  // A context without a window passes on the format of its selected bitmap. With the stock bitmap
  // still selected, that is monochrome.
  auto bitmap = MakeBitmap(dc->window ? PixelFormat::kBgr24 : model.format, width, height, RowOrder::kTopFirst);
  if (bitmap && model.palette) SetPalette(*bitmap, *model.palette);
  return HandleFor(std::move(bitmap));
}

HBITMAP CreateBitmap(int32_t width, int32_t height, UINT planes, UINT bits_per_pixel, const void* bits) {
  if (planes != 1 || bits_per_pixel != 1) return Fail<HBITMAP>(ERROR_NOT_SUPPORTED);
  auto bitmap = MakeBitmap(PixelFormat::kMonochrome, width, height, RowOrder::kTopFirst);
  if (bitmap && bits) {
    // The caller's rows are padded to two bytes, ours to four: at width 10 they take 2 and 4.
    // Hence the copy goes row by row, and a source row always fits.
    const size_t stride = (static_cast<size_t>(width) + 15) / 16 * 2;
    const auto* row = static_cast<const uint8_t*>(bits);
    for (int32_t y = 0; y < height; ++y, row += stride) std::memcpy(bitmap->raster.Row(y), row, stride);
  }
  return HandleFor(std::move(bitmap));
}
