// Access by key to the metadata of a map or an icon.
#pragma once

#include "chunks/metadata.h"

namespace pelorus {

// For one thread at a time.
class MetadataOwner {
 public:
  // Null for none.
  void SetMetadata(Ref<vxMetadata> metadata) { metadata_ = std::move(metadata); }

  int32_t GetMetadataCount() const { return metadata_ ? metadata_->Count() : 0; }
  // Null when the key is missing or has no data.
  Ref<vxString> GetMetadataText(const vxString* key) const;
  void SetMetadataText(Ref<vxString> key, const vxString& value);
  // Whether there was such an item.
  bool RemoveMetadata(const vxString* key) { return metadata_ && metadata_->Remove(key); }

 protected:
  // Null when there is none. Positions count from 1.
  Ref<vxMetadataItem> FindMetadata(const vxString* key) const { return metadata_ ? metadata_->Find(key) : nullptr; }
  Ref<vxMetadataItem> MetadataAt(int32_t position) const { return metadata_ ? metadata_->Get(position) : nullptr; }

 private:
  Ref<vxMetadata> metadata_;
};

}  // namespace pelorus
