/*
 * Holds a picture as a header, a color table and one buffer of padded pixel rows, and creates,
 * reads, fills and rotates it. The ways of making a bitmap end in the Create that takes a donor:
 * it empties the object, checks the size, gets the rows and sets the header last. Read calls it
 * once the file's headers have passed, then inflates the data into the rows. RotateZoom draws into
 * a second bitmap made the same way.
 */
#include "draw/bitmap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

#include "chunks/inflate_stream.h"
#include "core/numeric.h"
#include "draw/picture_chunks.h"
#include "draw/resample.h"

namespace pelorus {
namespace {

int64_t StrideFor(const BITMAPINFOHEADER& header) {
  // Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, so 16 bytes.
  return (int64_t{header.biBitCount} * header.biWidth + 31) / 32 * 4;
}

}  // namespace

std::optional<int32_t> vxBitmap::ImageSizeFor(const BITMAPINFOHEADER& header) {
  const int64_t stride = StrideFor(header);
  // Negative heights, which mark top-down bitmaps, are refused. Bounding the stride first keeps
  // the product below within 64 bits.
  if (header.biWidth < 0 || header.biHeight < 0 || stride > kInt32Max) return std::nullopt;
  const int64_t image_size = stride * header.biHeight;
  const int64_t table_size = int64_t{header.biClrUsed} * int64_t{sizeof(RGBQUAD)};
  if (int64_t{sizeof header} + table_size + image_size > kInt32Max) return std::nullopt;
  return static_cast<int32_t>(image_size);
}

bool vxBitmap::Create(const BITMAPINFOHEADER& header, Pixels pixels) { return Create(header, pixels, nullptr); }

bool vxBitmap::CreateInRowsOf(vxBitmap& donor, const BITMAPINFOHEADER& header) {
  return Create(header, Pixels::kUnset, &donor);
}

bool vxBitmap::Create(const BITMAPINFOHEADER& header, Pixels pixels, vxBitmap* donor) {
  BITMAPINFOHEADER normal{};  // The argument may be this bitmap's own header.
  normal.biSize = sizeof normal;
  normal.biWidth = header.biWidth;
  normal.biHeight = header.biHeight;
  normal.biPlanes = 1;
  normal.biBitCount = header.biBitCount;
  normal.biClrUsed = header.biClrUsed;

  // The old rows go before new ones are allocated, and a failure below leaves an empty bitmap with
  // no header.
  FreeBuffer();
  const auto image_size = ImageSizeFor(normal);
  if (!image_size) return Fail(errors::kOutOfMemory);
  normal.biSizeImage = static_cast<DWORD>(*image_size);
  // Rows are taken over only if their size matches exactly; otherwise the donor keeps its picture.
  // A donor that gave its rows away is emptied, so that its header does not describe rows it no
  // longer has.
  if (donor && donor != this && donor->bits_.size() == normal.biSizeImage) {
    bits_ = std::move(donor->bits_);
    donor->FreeBuffer();
  }
  try {
    bits_.resize(normal.biSizeImage);
  } catch (const std::bad_alloc&) {
    return Fail(errors::kOutOfMemory);
  }
  info_.header = normal;
  stride_ = static_cast<int32_t>(StrideFor(normal));
  if (pixels == Pixels::kZeroed) {
    std::fill(bits_.begin(), bits_.end(), uint8_t{0});
    return true;
  }
  const auto stride = static_cast<size_t>(stride_);
  // Without kZeroed, only the padding behind the pixels is cleared here: 5 pixels of 24 bits use
  // 15 of 16 bytes, so the last byte of each row is set to 0.
  const size_t used = (size_t{normal.biBitCount} * static_cast<size_t>(normal.biWidth) + 7) / 8;
  // This also returns for a width of 0, where the loop below would step by 0 and never end.
  if (used == stride) return true;
  const std::span<uint8_t> rows{bits_};
  for (size_t start = used; start < rows.size(); start += stride)
    std::ranges::fill(rows.subspan(start, stride - used), 0);
  return true;
}

bool vxBitmap::Create(int32_t width, int32_t height, int32_t bits_per_pixel) {
  BITMAPINFOHEADER header{};
  header.biWidth = width;
  header.biHeight = height;
  header.biBitCount = static_cast<WORD>(bits_per_pixel);
  // Depths up to 8 get a full table, such as 16 colors for 4 bits.
  header.biClrUsed = header.biBitCount <= 8 ? 1u << header.biBitCount : 0;
  return Create(header);
}

void vxBitmap::FreeBuffer() {
  ClearError();
  info_ = {};
  stride_ = 0;
  // The transparent color and the brush are not reset, so they outlast a new Create.
  bits_ = decltype(bits_){};
}

bool vxBitmap::Read(vxFile& file) {
  vxChunk chunk;
  PictureHeader header;
  ReadPictureHeader(file, chunk, header);
  if (m_copy_err(&chunk)) return false;
  if (header.info.biWidth < 1 || header.info.biHeight < 1) return Fail(errors::kUnknownFormat);
  const auto image_size = ImageSizeFor(header.info);
  if (!image_size) return Fail(errors::kOutOfMemory);

  // Nothing is allocated for the rows until the file has shown enough data to fill them.
  std::vector<RGBQUAD> colors;
  ChunkHeader data;
  if (ReadColorTable(file, chunk, header.info.biClrUsed, colors)) {
    // The last argument is the least amount of data that could inflate to the whole picture.
    chunk.Expect(file, ChunkTag::kPictureData, data, *image_size / vxInflateStream::kGreatestRatio);
  }
  // The chunk's error has to be looked at first, because Create clears the error state of this
  // object.
  if (m_copy_err(&chunk) || !Create(header.info)) return false;
  // Must follow Create, which blanks the table and sets the color count that limits the copy.
  SetPalette(colors);
  transparent_ = header.transparent.value_or(transparent_);

  vxInflateStream stream{file};
  stream.Init(data.size);
  if (m_copy_err(&stream)) return false;
  if (stream.Inflate(bits_) < bits_.size()) return Fail(errors::kUnknownFormat);
  // Surplus data is dropped, but only the checksum behind it tells that it does not come of damage.
  bool has_surplus = false;
  for (std::array<uint8_t, 1024> surplus; stream.Inflate(surplus) > 0;) has_surplus = true;
  // Data that fills the rows exactly is accepted even if the stream has not ended.
  if (stream.IsDamaged() || (has_surplus && !stream.HasEnded())) return Fail(errors::kUnknownFormat);
  return true;
}

const BITMAPINFO* vxBitmap::GetBitmapInfo() const {
  // Create sets biSize on success and FreeBuffer zeroes it, so it tells whether there is a
  // picture.
  return info_.header.biSize != 0 ? reinterpret_cast<const BITMAPINFO*>(&info_) : nullptr;
}

void vxBitmap::SetPalette(std::span<const RGBQUAD> colors) {
  std::copy_n(colors.begin(), std::min({colors.size(), kMaxColors, size_t{info_.header.biClrUsed}}),
              info_.colors.begin());
}

bool vxBitmap::HasTransparentColor() const {
  if (transparent_.kind != TransparentColorKind::kPaletteIndex) return transparent_.kind == TransparentColorKind::kRgb;
  // An index counts only inside the table: with 16 colors, 15 does and 16 does not.
  // GetTransparentColorBytes relies on this when it indexes the colors.
  return transparent_.value < std::min<size_t>(info_.header.biClrUsed, kMaxColors);
}

RGBQUAD vxBitmap::GetTransparentColorBytes() const {
  if (!HasTransparentColor()) return {};
  return transparent_.kind == TransparentColorKind::kRgb ? std::bit_cast<RGBQUAD>(transparent_.value)
                                                         : info_.colors[transparent_.value];
}

Ref<vxBrush> vxBitmap::GetTransparentBrush() const {
  const RGBQUAD color = GetTransparentColorBytes();
  return HasTransparentColor() ? MakeRef<vxBrush>(color.rgbRed, color.rgbGreen, color.rgbBlue) : nullptr;
}

void vxBitmap::SetTransparentFromBrush(const vxBrush* brush) {
  transparent_ = {};
  if (brush) SetTransparentRGB(std::bit_cast<uint32_t>(ColorBytesOf(*brush)));
}

void vxBitmap::SetBrush(Ref<vxBrush> brush) {
  if (brush) brush_ = std::move(brush);
}

void vxBitmap::Fill() {
  const int32_t depth = GetBitsPerPixel();
  // At other depths the background color is not used and every bit is set, so an 8-bit pixel
  // becomes index 255.
  if (depth != 16 && depth != 24) return std::fill(bits_.begin(), bits_.end(), uint8_t{0xFF});
  if (bits_.empty()) return;

  const RGBQUAD color = GetBackgroundBytes();
  const uint32_t pixel =
      depth == 16 ? PackRgb555(color.rgbRed, color.rgbGreen, color.rgbBlue) : std::bit_cast<uint32_t>(color);
  const auto pixel_size = static_cast<size_t>(depth / 8), stride = static_cast<size_t>(stride_);
  // Paints the first row, which the next line copies to the others. At 24 bits the copy takes the
  // first three bytes of the RGBQUAD, blue, green and red, and leaves out the reserved one.
  for (size_t x = 0; x < static_cast<size_t>(GetWidth()); ++x) std::memcpy(&bits_[x * pixel_size], &pixel, pixel_size);
  for (size_t row = stride; row < bits_.size(); row += stride) std::memcpy(&bits_[row], bits_.data(), stride);
}

std::array<double, 2> vxBitmap::CentringShift(double zoom, double angle) {
  // The angle is in radians. At angle 0 the shift is 0 for any zoom; at zoom 1 a quarter turn
  // gives (0, 1) and a half turn (-1, 1).
  const double half = 0.5 / zoom, cos = std::cos(angle), sin = std::sin(angle);
  return {half * (cos + sin - 1), half * (sin - cos + 1)};
}

Ref<vxBitmap> vxBitmap::RotateZoom(float x, float y, int32_t width, int32_t height, float zoom, float angle,
                                   int32_t bits_per_pixel) {
  auto result = MakeRef<vxBitmap>();
  result->Create(width, height, bits_per_pixel == 16 ? 16 : 24);
  if (m_copy_err(result.get())) return nullptr;
  Resample(*this, {x, y, zoom, angle}, *result);
  // The result has no color table, so a transparent palette index is passed on as the color it
  // stands for.
  if (HasTransparentColor()) result->SetTransparentRGB(std::bit_cast<uint32_t>(GetTransparentColorBytes()));
  return result;
}

}  // namespace pelorus
