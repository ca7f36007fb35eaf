// The chunks of which a map library is made.
#pragma once

#include <cstdint>
#include <span>

#include "core/files/file.h"

namespace pelorus {

// The first character is the most significant byte, so a file shows the four in reverse.
constexpr uint32_t PackTag(const char (&name)[5]) {
  uint32_t tag = 0;
  for (int i = 0; i < 4; ++i) tag = tag << 8 | static_cast<uint8_t>(name[i]);
  return tag;
}

enum class ChunkTag : uint32_t {
  kFileVersion = PackTag("KTVQ"),
  kLibrary = PackTag("MLIB"),
  kMetadata = PackTag("META"),
  kMapHeader = PackTag("MAPH"),
  kIconHeader = PackTag("ICOH"),
  kIconHeader2 = PackTag("ICO2"),
  kPictureHeader = PackTag("PICH"),
  kColorTable = PackTag("PICP"),
  kPictureData = PackTag("PICD"),
};

// In the file: the tag and the size of the body, 32 bits each, little-endian.
inline constexpr int32_t kChunkHeaderSize = 8;

struct ChunkHeader {
  // Where the next chunk begins.
  int64_t End() const { return int64_t{body} + size; }

  ChunkTag tag{};
  int32_t size = 0;  // Of the body; never negative.
  int32_t body = 0;  // Where that begins in the file.
};

// Reads, skips and writes chunks. A method that returns false leaves the file's error in this object, or else
// "Unknown file format".
class vxChunk final : public vxObject {
 public:
  // Leaves the file at the body. Fails for a header that is cut, or whose size is negative.
  bool ReadHeader(vxFile& file, ChunkHeader& header);
  // The same, but the file stays at the start of the chunk.
  bool PeekHeader(vxFile& file, ChunkHeader& header);
  // Fails unless the body has at least `least_size` bytes and ends within the file.
  bool CheckBody(vxFile& file, const ChunkHeader& header, int64_t least_size = 0);
  // ReadHeader and CheckBody, for a chunk that must have the given tag.
  bool Expect(vxFile& file, ChunkTag tag, ChunkHeader& header, int64_t least_size = 0);

  // Fills the whole buffer from the file's position.
  bool ReadExact(vxFile& file, std::span<uint8_t> buffer);
  // Moves to the next chunk, from anywhere.
  bool SkipBody(vxFile& file, const ChunkHeader& header);
  // Moves over the chunk at the file's position, which must end within the file.
  bool SkipChunk(vxFile& file);

  // Writes a header. A failure closes the file.
  bool BeginChunk(vxFile& file, ChunkTag tag, int32_t size);
  // Corrects the size in the header that BeginChunk wrote, and returns to the file's position.
  bool EndChunk(vxFile& file, int32_t size);

 private:
  bool SeekTo(vxFile& file, int32_t position);

  int32_t start_ = 0;  // Of the chunk being written.
};

}  // namespace pelorus
