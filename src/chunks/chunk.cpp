/*
 * Reads, checks and writes chunks, each an eight-byte header followed by a body. Reading goes
 * through ReadHeader, with CheckBody comparing the claimed size with the file; writing puts out a
 * header in BeginChunk and patches its size in EndChunk.
 */
#include "chunks/chunk.h"

#include <array>

#include "core/byte_reader.h"
#include "core/byte_writer.h"
#include "core/numeric.h"

namespace pelorus {

bool vxChunk::ReadHeader(vxFile& file, ChunkHeader& header) {
  alignas(4) std::array<uint8_t, kChunkHeaderSize> bytes;
  if (!ReadExact(file, bytes)) return false;
  ByteReader in{bytes};
  const auto tag = static_cast<ChunkTag>(in.U32Le());
  const int32_t size = in.I32Le();
  if (size < 0) return Fail(errors::kUnknownFormat);
  // Tell now points past the header, so a chunk starting at 100 gets body 108, and PeekHeader can
  // subtract 8 to return.
  header = {tag, size, file.Tell()};
  return m_copy_err(&file) == 0;
}

bool vxChunk::PeekHeader(vxFile& file, ChunkHeader& header) {
  return ReadHeader(file, header) && SeekTo(file, header.body - kChunkHeaderSize);
}

bool vxChunk::CheckBody(vxFile& file, const ChunkHeader& header, int64_t least_size) {
  const int32_t file_size = file.Size();
  if (m_copy_err(&file)) return false;
  // End adds in 64 bits, so a huge size cannot wrap round and pass.
  if (header.size < least_size || header.End() > file_size) return Fail(errors::kUnknownFormat);
  return true;
}

bool vxChunk::Expect(vxFile& file, ChunkTag tag, ChunkHeader& header, int64_t least_size) {
  if (!ReadHeader(file, header)) return false;
  if (header.tag != tag) return Fail(errors::kUnknownFormat);
  return CheckBody(file, header, least_size);
}

bool vxChunk::ReadExact(vxFile& file, std::span<uint8_t> buffer) {
  ClearError();
  return pelorus::ReadExact(file, buffer, *this);
}

bool vxChunk::SkipBody(vxFile& file, const ChunkHeader& header) {
  if (header.End() > kInt32Max) return Fail(errors::kUnknownFormat);
  return SeekTo(file, static_cast<int32_t>(header.End()));
}

bool vxChunk::SkipChunk(vxFile& file) {
  ChunkHeader header;
  return ReadHeader(file, header) && CheckBody(file, header) && SkipBody(file, header);
}

bool vxChunk::BeginChunk(vxFile& file, ChunkTag tag, int32_t size) {
  ByteWriter header;
  header.I32Le(static_cast<int32_t>(tag));
  header.I32Le(size);
  // There is one slot only: beginning a second chunk before EndChunk loses the first one's start.
  start_ = file.Tell();
  if (!file.Failed()) file.WriteRaw(header.Bytes());
  if (m_copy_err(&file)) file.Close();
  return !Failed();
}

bool vxChunk::EndChunk(vxFile& file, int32_t size) {
  ByteWriter field;
  field.I32Le(size);
  const int32_t position = file.Tell();
  // Skips the four tag bytes, so only the size field is overwritten.
  if (m_copy_err(&file) || !SeekTo(file, start_ + static_cast<int32_t>(sizeof(ChunkTag)))) return false;
  file.WriteRaw(field.Bytes());
  return m_copy_err(&file) == 0 && SeekTo(file, position);
}

bool vxChunk::SeekTo(vxFile& file, int32_t position) {
  file.Seek(position);
  return m_copy_err(&file) == 0;
}

}  // namespace pelorus
