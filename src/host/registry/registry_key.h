// The registry as a tree in memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pelorus/host/registry.h"

namespace pelorus::host {

// The names of the keys that lead to one, from a root on. All names here are UTF-8.
using KeyPath = std::vector<std::string>;

inline constexpr size_t kDeepestKey = 512;

// The path with the parts of `more` added, which "\" separates.
KeyPath Extend(KeyPath path, std::string_view more);

struct RegistryValue {
  // A REG_SZ.
  static RegistryValue Text(std::string name, std::string_view text);

  std::string name;
  DWORD type = REG_NONE;
  std::vector<uint8_t> data;
};

// Values and sub-keys stay in the order in which they were added.
struct RegistryKey {
  // The Find methods give null for what is not there.
  RegistryKey* Find(std::span<const std::string> path);
  RegistryKey& FindOrAdd(std::span<const std::string> path);
  RegistryValue* FindValue(const std::string& value_name);
  void Set(RegistryValue value);

  std::string name;
  std::vector<RegistryValue> values;
  std::vector<RegistryKey> sub_keys;
  std::vector<std::string> remarks;  // Lines of the file that are no value. They are written back as they stood.
  std::string heading_remark;        // What stood behind the "]" of its heading, as it stood: blanks and a remark.
  // Of the nameless key that holds the roots: each heading that names no key it can have, with the lines under it.
  // They belong to no key, and are written back as they stood, behind all keys.
  std::vector<std::string> apart;
};

}  // namespace pelorus::host
