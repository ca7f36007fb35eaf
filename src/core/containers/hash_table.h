// Objects by name.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "core/object.h"
#include "core/string.h"

namespace pelorus {

// Keys that differ only in case are one key. The table grows as it fills, and is for one thread at a time.
class vxHashTable final : public vxObject {
 public:
  explicit vxHashTable(int32_t bucket_count) { Rebuild(bucket_count); }

  // Adds the pair, unless the key is there already: then the first value stays, and the result is true.
  bool Set(Ref<vxString> key, const Ref<vxObject>& value);
  // Lent; null for an unknown key.
  vxObject* Get(vxString* key) const;
  void Remove(vxString* key);
  void Clear() { entries_.clear(); }
  // Empties the table and gives it this many buckets to begin with.
  void Rebuild(int32_t bucket_count);

  static uint32_t Hash(const vxString& key);

 private:
  struct KeyHash {
    size_t operator()(const Ref<vxString>& key) const { return Hash(*key); }
  };
  struct KeyEquals {
    bool operator()(const Ref<vxString>& a, const Ref<vxString>& b) const { return a->EqualsAt(b.get()); }
  };

  std::unordered_map<Ref<vxString>, Ref<vxObject>, KeyHash, KeyEquals> entries_;
};

}  // namespace pelorus
