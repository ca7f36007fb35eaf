#include "host/registry/registry_key.h"

#include <algorithm>

#include "host/unicode.h"

namespace pelorus::host {
namespace {

template <class Item>
Item* Named(std::vector<Item>& items, const std::string& name) {
  const std::string folded = FoldCase(name);
  const auto found = std::ranges::find_if(
      items, [&](const Item& item) { return item.name.size() == name.size() && FoldCase(item.name) == folded; });
  return found != items.end() ? &*found : nullptr;
}

}  // namespace

KeyPath Extend(KeyPath path, std::string_view more) {
  for (size_t start = 0; start < more.size();) {
    const size_t end = std::min(more.find('\\', start), more.size());
    if (end > start) path.emplace_back(more.substr(start, end - start));
    start = end + 1;
  }
  return path;
}

RegistryValue RegistryValue::Text(std::string name, std::string_view text) {
  const std::u16string units = ToUtf16(text);
  const auto* bytes = reinterpret_cast<const uint8_t*>(units.c_str());
  return {std::move(name), REG_SZ, {bytes, bytes + (units.size() + 1) * sizeof(char16_t)}};
}

RegistryKey* RegistryKey::Find(std::span<const std::string> path) {
  RegistryKey* key = this;
  for (size_t i = 0; key && i < path.size(); ++i) key = Named(key->sub_keys, path[i]);
  return key;
}

RegistryKey& RegistryKey::FindOrAdd(std::span<const std::string> path) {
  RegistryKey* key = this;
  for (const std::string& part : path) {
    RegistryKey* existing = Named(key->sub_keys, part);
    key = existing ? existing : &key->sub_keys.emplace_back(RegistryKey{part, {}, {}, {}, {}, {}});
  }
  return *key;
}

RegistryValue* RegistryKey::FindValue(const std::string& value_name) { return Named(values, value_name); }

void RegistryKey::Set(RegistryValue value) {
  if (RegistryValue* existing = FindValue(value.name)) {
    existing->type = value.type;
    existing->data = std::move(value.data);
  } else {
    values.push_back(std::move(value));
  }
}

}  // namespace pelorus::host
