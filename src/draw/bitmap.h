// A picture in memory.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/files/file.h"
#include "core/object.h"
#include "draw/brush.h"
#include "pelorus/host/drawing.h"

namespace pelorus {

enum class TransparentColorKind : int32_t { kNone = 0, kPaletteIndex = 1, kRgb = 2 };

struct TransparentColor {
  TransparentColorKind kind = TransparentColorKind::kNone;
  uint32_t value = 0;  // The index, or 0x00RRGGBB.
};

// The 16-bit pixel of a colour: the top five bits of red, green and blue.
constexpr uint16_t PackRgb555(uint8_t red, uint8_t green, uint8_t blue) {
  return static_cast<uint16_t>(red >> 3 << 10 | green >> 3 << 5 | blue >> 3);
}

// A brush's colour as a colour table holds it.
inline RGBQUAD ColorBytesOf(const vxBrush& brush) {
  return {static_cast<BYTE>(brush.GetBlue()), static_cast<BYTE>(brush.GetGreen()), static_cast<BYTE>(brush.GetRed()),
          0};
}

// Leaves the bytes that a vector grows by as the heap gives them, for rows that are about to be written over.
template <class T>
struct UnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  template <class U>
  void construct(U* place) {
    ::new (static_cast<void*>(place)) U;
  }
};

// A device-independent bitmap of 1, 4, 8, 16, 24 or 32 bits a pixel, for one thread at a time. Rows are stored from the
// bottom up, and padded to 4 bytes. An empty bitmap answers 0 or nothing.
class vxBitmap final : public vxObject {
 public:
  // As many colours as a pixel can name.
  static constexpr size_t kMaxColors = 256;

  // Whether Create zeroes the pixels, or leaves them for a caller that writes every one. The padding at the end of
  // each row is zeroed either way.
  enum class Pixels { kZeroed, kUnset };

  // Makes rows and a black colour table from the header's width, height, depth and colours used. A width or height of 0
  // is valid. A negative size, or one beyond 31 bits, is "Out of memory", and leaves the bitmap empty.
  bool Create(const BITMAPINFOHEADER& header, Pixels pixels = Pixels::kZeroed);
  // The same, with a full colour table up to 8 bits.
  bool Create(int32_t width, int32_t height, int32_t bits_per_pixel);
  // Create with the pixels unset, in the rows of `donor` if the header makes just as many bytes of them. The pixels are
  // then the donor's, which is left empty. This spares a large bitmap the heap and the first touch of its pages.
  bool CreateInRowsOf(vxBitmap& donor, const BITMAPINFOHEADER& header);
  void FreeBuffer();
  void Close() override { FreeBuffer(); }

  // Reads the chunks "PICH", "PICP" and "PICD" from the file's position, and leaves the file behind them.
  bool Read(vxFile& file);

  int32_t GetWidth() const { return info_.header.biWidth; }
  int32_t GetHeight() const { return info_.header.biHeight; }
  int32_t GetBitsPerPixel() const { return info_.header.biBitCount; }
  // These three in bytes.
  int32_t GetStride() const { return stride_; }
  int32_t GetImageSize() const { return static_cast<int32_t>(bits_.size()); }
  int32_t GetPaletteSize() const { return static_cast<int32_t>(info_.header.biClrUsed * sizeof(RGBQUAD)); }

  // Null for an empty bitmap.
  const BITMAPINFO* GetBitmapInfo() const;
  std::span<uint8_t> GetBits() { return bits_; }
  std::span<const uint8_t> GetBits() const { return bits_; }

  // Entries beyond the colours used are black, and stay so.
  const std::array<RGBQUAD, kMaxColors>& GetPalette() const { return info_.colors; }
  void SetPalette(std::span<const RGBQUAD> colors);

  // An index outside the colour table, or an unknown kind, means no transparent colour.
  bool HasTransparentColor() const;
  // Zeros without one.
  RGBQUAD GetTransparentColorBytes() const;
  // A new brush of that colour; null without one.
  Ref<vxBrush> GetTransparentBrush() const;
  // 0x00RRGGBB.
  void SetTransparentRGB(uint32_t color) { transparent_ = {TransparentColorKind::kRgb, color}; }
  // Null for none.
  void SetTransparentFromBrush(const vxBrush* brush);

  // The background: white at first. Null is ignored.
  Ref<vxBrush> GetBrush() const { return brush_; }
  void SetBrush(Ref<vxBrush> brush);
  RGBQUAD GetBackgroundBytes() const { return ColorBytesOf(*brush_); }

  // Paints all pixels with the brush at 16 and 24 bits. At other depths every byte becomes 0xFF.
  void Fill();

  // A new bitmap of 16 bits, or else 24, that shows this one `zoom` times as large and turned by `angle` radians about
  // (x, y), which is counted from the top left and lands there. Each pixel is the average of a square of this bitmap,
  // or the background if that square reaches the edge. Null on failure, with the error in this bitmap.
  Ref<vxBitmap> RotateZoom(float x, float y, int32_t width, int32_t height, float zoom, float angle,
                           int32_t bits_per_pixel);
  // Each square of RotateZoom stands upright on the bottom left corner of its pixel, which after a turn is not where
  // the pixel's own turned square lies. Moving (x, y) by this, in pixels of this bitmap, centres every square on what
  // its pixel covers: x first, then y.
  static std::array<double, 2> CentringShift(double zoom, double angle);

 private:
  // Laid out as a BITMAPINFO.
  struct Info {
    BITMAPINFOHEADER header;
    std::array<RGBQUAD, kMaxColors> colors;
  };

  // The bytes of the rows that Create would make; none if it would refuse the header.
  static std::optional<int32_t> ImageSizeFor(const BITMAPINFOHEADER& header);
  bool Create(const BITMAPINFOHEADER& header, Pixels pixels, vxBitmap* donor);

  Info info_{};
  int32_t stride_ = 0;
  std::vector<uint8_t, UnsetAllocator<uint8_t>> bits_;
  TransparentColor transparent_;
  Ref<vxBrush> brush_ = MakeRef<vxBrush>(255, 255, 255);
};

}  // namespace pelorus
