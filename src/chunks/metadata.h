// The free pairs of key and data that a map or an icon may carry.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/files/file.h"
#include "core/string.h"

namespace pelorus {

class vxMetadataItem final : public vxObject {
 public:
  vxMetadataItem(Ref<vxString> key, std::span<const uint8_t> data)
      : key_{std::move(key)}, data_{data.begin(), data.end()} {}

  Ref<vxString> GetKey() const { return key_; }
  // Valid until the next SetData.
  std::span<const uint8_t> GetData() const { return data_; }
  int32_t GetSize() const { return static_cast<int32_t>(data_.size()); }
  void SetData(std::span<const uint8_t> data) { data_ = std::vector<uint8_t>{data.begin(), data.end()}; }

 private:
  Ref<vxString> key_;
  std::vector<uint8_t> data_;
};

// The items of a "META" chunk, in its order. Keys are compared without regard to case, and the first match counts.
class vxMetadata final : public vxObject {
 public:
  // Null when there is no such item. Positions count from 1.
  Ref<vxMetadataItem> Find(const vxString* key) const;
  Ref<vxMetadataItem> Get(int32_t position) const;
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }

  // Replaces the key's data, or appends an item.
  void Set(Ref<vxString> key, std::span<const uint8_t> data);
  // Whether there was such an item.
  bool Remove(const vxString* key);

  // Of the chunk's body.
  int32_t TotalSize() const;
  // Appends the items of the chunk at the file's position, and leaves the file behind it.
  bool ReadChunk(vxFile& file);
  bool WriteChunk(vxFile& file);

 private:
  std::vector<Ref<vxMetadataItem>> items_;
};

}  // namespace pelorus
