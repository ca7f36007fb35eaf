#include "core/containers/hash_table.h"

#include <algorithm>

#include "core/ascii.h"

namespace pelorus {

bool vxHashTable::Set(Ref<vxString> key, const Ref<vxObject>& value) {
  return key && !entries_.try_emplace(std::move(key), value).second;
}

vxObject* vxHashTable::Get(vxString* key) const {
  const auto found = key ? entries_.find(Ref{key}) : entries_.end();
  return found == entries_.end() ? nullptr : found->second.get();
}

void vxHashTable::Remove(vxString* key) {
  if (key) entries_.erase(Ref{key});
}

void vxHashTable::Rebuild(int32_t bucket_count) {
  entries_.clear();
  entries_.rehash(static_cast<size_t>(std::max(bucket_count, 1)));
}

uint32_t vxHashTable::Hash(const vxString& key) {
  // Bernstein's hash, over just what the comparison of keys looks at.
  uint32_t hash = 5381;
  for (const char c : UpToNul(key.View()))
    hash = hash * 33 + static_cast<uint32_t>(static_cast<int8_t>(CharToLower(c)));
  return hash;
}

}  // namespace pelorus
