/*
 * Stores metadata values as the bytes of their text and turns them back into strings on reading;
 * the container is made at the first write.
 */
#include "map/metadata_owner.h"

#include "core/byte_reader.h"

namespace pelorus {

Ref<vxString> MetadataOwner::GetMetadataText(const vxString* key) const {
  const Ref<vxMetadataItem> item = FindMetadata(key);
  return item && item->GetSize() > 0 ? vxString::FromBytes(AsText(item->GetData())) : nullptr;
}

void MetadataOwner::SetMetadataText(Ref<vxString> key, const vxString& value) {
  if (!metadata_) metadata_ = MakeRef<vxMetadata>();
  metadata_->Set(std::move(key), AsBytes(value.View()));
}

}  // namespace pelorus
