#include "chunks/metadata.h"

#include <algorithm>

#include "chunks/chunk.h"
#include "core/byte_reader.h"
#include "core/byte_writer.h"

namespace pelorus {
namespace {

// An item is the length of its key and that of its data, 32 bits each, and then those two.
constexpr int32_t kItemHeaderSize = 8;

constexpr Error kSizeMismatch{ErrorCode::kUnexpectedData, "Metadata size doesn't match chunk size."};

}  // namespace

Ref<vxMetadataItem> vxMetadata::Find(const vxString* key) const {
  const auto found =
      std::find_if(items_.begin(), items_.end(), [&](const auto& item) { return item->GetKey()->EqualsAt(key); });
  return found == items_.end() ? nullptr : *found;
}

Ref<vxMetadataItem> vxMetadata::Get(int32_t position) const {
  return position >= 1 && position <= Count() ? items_[static_cast<size_t>(position - 1)] : nullptr;
}

void vxMetadata::Set(Ref<vxString> key, std::span<const uint8_t> data) {
  ClearError();
  if (!key) return void(Fail(errors::kInvalidParameter));
  if (const auto item = Find(key.get())) return item->SetData(data);
  items_.push_back(MakeRef<vxMetadataItem>(std::move(key), data));
}

bool vxMetadata::Remove(const vxString* key) {
  ClearError();
  return std::erase(items_, Find(key)) > 0;
}

int32_t vxMetadata::TotalSize() const {
  int32_t size = 0;
  for (const auto& item : items_) size += kItemHeaderSize + item->GetKey()->Length() + item->GetSize();
  return size;
}

bool vxMetadata::ReadChunk(vxFile& file) {
  vxChunk chunk;
  ChunkHeader header;
  std::vector<uint8_t> body;
  if (chunk.ReadHeader(file, header) && chunk.CheckBody(file, header)) {
    body.resize(static_cast<size_t>(header.size));
    chunk.ReadExact(file, body);
  }
  if (m_copy_err(&chunk)) return false;

  for (ByteReader in{body}; in.Remaining() > 0;) {
    const uint32_t key_length = in.U32Le();
    const uint32_t data_length = in.U32Le();
    const auto key = in.Bytes(key_length);
    const auto data = in.Bytes(data_length);
    if (in.Overrun()) return Fail(kSizeMismatch);
    items_.push_back(MakeRef<vxMetadataItem>(vxString::FromBytes(AsText(key)), data));
  }
  return true;
}

bool vxMetadata::WriteChunk(vxFile& file) {
  vxChunk chunk;
  chunk.BeginChunk(file, ChunkTag::kMetadata, TotalSize());
  if (m_copy_err(&chunk)) return false;
  for (const auto& item : items_) {
    const Ref<vxString> key = item->GetKey();
    ByteWriter lengths;
    lengths.I32Le(key->Length());
    lengths.I32Le(item->GetSize());
    for (const auto bytes : {lengths.Bytes(), AsBytes(key->View()), item->GetData()}) {
      if (!bytes.empty()) file.WriteRaw(bytes);
      if (m_copy_err(&file)) return false;
    }
  }
  return true;
}

}  // namespace pelorus
