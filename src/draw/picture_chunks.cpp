#include "draw/picture_chunks.h"

#include <algorithm>
#include <array>

#include "core/byte_reader.h"

namespace pelorus {
namespace {

// The body of "PICH" is a BITMAPINFOHEADER, which the kind and the value of a transparent colour may follow.
constexpr int32_t kInfoSize = 40;
constexpr int32_t kSizeWithTransparency = 48;

constexpr bool IsKnownDepth(int bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

bool ReadPictureHeader(vxFile& file, vxChunk& chunk, PictureHeader& header) {
  ChunkHeader found;
  if (!chunk.Expect(file, ChunkTag::kPictureHeader, found, kInfoSize)) return false;
  alignas(4) std::array<uint8_t, kSizeWithTransparency> buffer;
  const auto body = std::span{buffer}.first(found.size >= kSizeWithTransparency ? kSizeWithTransparency : kInfoSize);
  if (!chunk.ReadExact(file, body)) return false;

  ByteReader in{body};
  header = {};
  in.Skip(4);  // The header's size.
  header.info.biWidth = in.I32Le();
  header.info.biHeight = in.I32Le();
  in.Skip(2);  // Planes.
  header.info.biBitCount = in.U16Le();
  in.Skip(16);  // Compression, the image's size, and two resolutions.
  header.info.biClrUsed = in.U32Le();
  in.Skip(4);  // Important colours.
  if (in.Remaining() > 0) header.transparent = {static_cast<TransparentColorKind>(in.I32Le()), in.U32Le()};

  if (!IsKnownDepth(header.info.biBitCount)) return chunk.Fail(errors::kUnknownFormat);
  return chunk.SkipBody(file, found);
}

bool ReadColorTable(vxFile& file, vxChunk& chunk, uint32_t colors_used, std::vector<RGBQUAD>& table) {
  ChunkHeader found;
  if (!chunk.Expect(file, ChunkTag::kColorTable, found, int64_t{colors_used} * int64_t{sizeof(RGBQUAD)})) return false;
  table.resize(std::min<size_t>(colors_used, vxBitmap::kMaxColors));
  return chunk.ReadExact(file, {reinterpret_cast<uint8_t*>(table.data()), table.size() * sizeof(RGBQUAD)}) &&
         chunk.SkipBody(file, found);
}

}  // namespace pelorus
