/*
 * Walks the chunks of a library file once, front to back, and collects its maps and icons in file
 * order. `Open` comes first because it consumes the version chunk. After it, `ReadEntries` calls
 * `ReadChunk`, which picks a reader by the next tag, until the end or a failure, while
 * `ReadEncryptionType` looks only at the next chunk. They share one stream, whose position and
 * cipher carry over from chunk to chunk, and failures are copied into the reader's own error.
 */
#include "maplib/library_reader.h"

#include <array>

namespace pelorus {
namespace {

constexpr Error kNoKey{ErrorCode::kFileAccess, "Data is encrypted but no encryption key is set."};
constexpr Error kMetadataTwice{ErrorCode::kUnexpectedData, "Expected icon or map data after meta chunk."};

constexpr RecordVersion kFileVersion{1, 0};

}  // namespace

bool LibraryReader::Open(const vxString* file_name) {
  if (!stream_.Open(file_name, FileOpenMode::kRead)) return !m_copy_err(&stream_);
  ChunkHeader header;
  std::array<uint8_t, 2 * sizeof(int16_t)> bytes;
  if (!chunk_.Expect(stream_, ChunkTag::kFileVersion, header, bytes.size()) || !chunk_.ReadExact(stream_, bytes) ||
      !chunk_.SkipBody(stream_, header)) {
    return !m_copy_err(&chunk_);
  }
  ByteReader in{bytes};
  // Items in braces are evaluated from left to right, so the first two bytes are the first number:
  // 01 00 00 00 reads as 1, 0.
  if (RecordVersion{in.I16Le(), in.I16Le()} != kFileVersion) return Fail(errors::kUnknownVersion);
  return true;
}

void LibraryReader::ReadEntries(const Ref<vxString>& key) {
  const int32_t size = stream_.Size();
  while (stream_.Tell() < size && ReadChunk(key)) {
  }
  // Behind the cipher, a record that does not decode says that the key is wrong, whichever check it happens to fail.
  const bool garbled = ErrNum() == static_cast<int32_t>(ErrorCode::kUnexpectedData) ||
                       ErrNum() == static_cast<int32_t>(ErrorCode::kUnknownVersion);
  if (garbled && stream_.GetEncryptionType() > EncryptionType::kNone) Fail(errors::kUnknownFormat);
}

EncryptionType LibraryReader::ReadEncryptionType() {
  ChunkHeader header;
  // They stay zero, and so does the type, if the file ends here or the next chunk has another tag.
  std::array<uint8_t, sizeof(int32_t)> bytes{};
  // The type follows the header at once, whatever size that gives.
  if (!stream_.IsEOF() && chunk_.ReadHeader(stream_, header) && header.tag == ChunkTag::kLibrary) {
    chunk_.ReadExact(stream_, bytes);
  }
  return m_copy_err(&chunk_) ? EncryptionType::kNone : EncryptionType{ByteReader{bytes}.I32Le()};
}

bool LibraryReader::ReadChunk(const Ref<vxString>& key) {
  ChunkHeader header;
  // Peeking leaves the header in the stream, since the readers chosen below start at the header
  // themselves.
  if (!chunk_.PeekHeader(stream_, header)) return !m_copy_err(&chunk_);
  switch (header.tag) {
    case ChunkTag::kMapHeader: return ReadEntry(&vxMap::ReadHeader, maps_);
    case ChunkTag::kIconHeader:
    case ChunkTag::kIconHeader2: return ReadEntry(&vxIcon::Read, icons_);
    case ChunkTag::kMetadata: return ReadMetadata();
    case ChunkTag::kLibrary: return StartCipher(key);
    default: return (chunk_.CheckBody(stream_, header) && chunk_.SkipBody(stream_, header)) || !m_copy_err(&chunk_);
  }
}

template <class Entry>
bool LibraryReader::ReadEntry(bool (Entry::*read)(Ref<LibraryFile>), std::vector<Ref<Entry>>& list) {
  auto entry = MakeRef<Entry>();
  // The entry takes the waiting metadata and empties the slot, so that the next entry does not get
  // it too and another meta chunk is accepted.
  entry->SetMetadata(std::exchange(metadata_, nullptr));
  if (!(*entry.*read)(file_)) return !m_copy_err(entry.get());
  list.push_back(std::move(entry));
  return true;
}

bool LibraryReader::ReadMetadata() {
  if (metadata_) return Fail(kMetadataTwice);
  metadata_ = MakeRef<vxMetadata>();
  return metadata_->ReadChunk(stream_) || !m_copy_err(metadata_.get());
}

bool LibraryReader::StartCipher(const Ref<vxString>& key) {
  const EncryptionType type = ReadEncryptionType();
  // A failed read gives no cipher as well, so only the error tells whether the walk may go on.
  if (type <= EncryptionType::kNone) return !Failed();
  if (!key) return Fail(kNoKey);
  stream_.SetEncryptionType(type);
  if (!stream_.Failed()) stream_.SetKey(key);
  return !m_copy_err(&stream_);
}

}  // namespace pelorus
