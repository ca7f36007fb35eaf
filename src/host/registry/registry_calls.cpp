#include <algorithm>
#include <optional>
#include <utility>

#include "host/handle_table.h"
#include "host/registry/registry_store.h"
#include "host/registry/registry_text.h"
#include "host/unicode.h"

using namespace pelorus::host;

namespace {

// A handle holds only the path, since any process may change the registry at any time.
struct OpenKey final : KernelObject {
  explicit OpenKey(KeyPath key_path) : path{std::move(key_path)} {}

  const KeyPath path;
};

// Null for any other handle. Callers in other languages may widen a root's 32 bits with or without their sign.
const char* RootName(HKEY key) {
  const auto index =
      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key) - reinterpret_cast<uintptr_t>(HKEY_CLASSES_ROOT));
  return index < std::size(kRootNames) ? kRootNames[index] : nullptr;
}

std::string NameOf(const WCHAR* name) { return name ? ToUtf8(name) : ""; }

// Nothing for a handle that is not open.
std::optional<KeyPath> PathOf(HKEY key, const WCHAR* sub_key = nullptr) {
  if (const char* root = RootName(key)) return Extend({root}, NameOf(sub_key));
  const auto open = FromHandle<OpenKey>(key);
  if (!open) return std::nullopt;
  return Extend(open->path, NameOf(sub_key));
}

HKEY HandleFor(KeyPath path) { return static_cast<HKEY>(OpenHandle(std::make_shared<OpenKey>(std::move(path)))); }

// Runs `use` on the key as it is now.
template <class Use>
LONG Read(HKEY handle, Use use) {
  const auto path = PathOf(handle);
  if (!path) return ERROR_INVALID_HANDLE;
  RegistryKey top = ReadRegistry();
  RegistryKey* key = top.Find(*path);
  return key ? use(*key) : ERROR_KEY_DELETED;
}

// Runs `change` on what is stored of the key, which for a device's key may be nothing yet.
template <class Change>
LONG Edit(HKEY handle, Change change) {
  const auto path = PathOf(handle);
  if (!path) return ERROR_INVALID_HANDLE;
  return EditRegistry([&](RegistryKey& stored) -> LONG {
    return stored.Find(*path) || ReadRegistry().Find(*path) ? change(stored.FindOrAdd(*path)) : ERROR_KEY_DELETED;
  });
}

LONG CopyName(const std::string& name, WCHAR* buffer, DWORD* length) {
  if (!buffer || !length) return ERROR_INVALID_PARAMETER;
  const std::u16string units = ToUtf16(name);
  if (units.size() >= *length) return ERROR_MORE_DATA;
  std::copy_n(units.c_str(), units.size() + 1, buffer);
  *length = static_cast<DWORD>(units.size());
  return ERROR_SUCCESS;
}

LONG CopyValue(const RegistryValue& value, DWORD* type, BYTE* data, DWORD* size) {
  if (type) *type = value.type;
  if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  const DWORD room = std::exchange(*size, static_cast<DWORD>(value.data.size()));
  if (data && room < value.data.size()) return ERROR_MORE_DATA;
  if (data) std::ranges::copy(value.data, data);
  return ERROR_SUCCESS;
}

template <class Items, class Measure>
void StoreLargest(DWORD* result, const Items& items, Measure measure) {
  if (!result) return;
  *result = 0;
  for (const auto& item : items) *result = std::max(*result, static_cast<DWORD>(measure(item)));
}

}  // namespace

LONG RegCreateKeyExW(HKEY parent, const WCHAR* name, DWORD, WCHAR*, DWORD, DWORD, void*, HKEY* key,
                     DWORD* disposition) {
  const auto path = PathOf(parent, name);
  if (!path) return ERROR_INVALID_HANDLE;
  if (!key || path->size() > kDeepestKey || !FitsInHeading(*path)) return ERROR_INVALID_PARAMETER;
  const bool exists = ReadRegistry().Find(*path) != nullptr;
  const auto add = [&](RegistryKey& stored_parent) {
    stored_parent.FindOrAdd(Extend({}, NameOf(name)));
    return ERROR_SUCCESS;
  };
  if (const LONG error = exists ? ERROR_SUCCESS : Edit(parent, add)) return error;
  if (disposition) *disposition = exists ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  *key = HandleFor(*path);
  return ERROR_SUCCESS;
}

LONG RegOpenKeyExW(HKEY parent, const WCHAR* name, DWORD, DWORD, HKEY* key) {
  const auto path = PathOf(parent, name);
  if (!path) return ERROR_INVALID_HANDLE;
  if (!key) return ERROR_INVALID_PARAMETER;
  *key = ReadRegistry().Find(*path) ? HandleFor(*path) : nullptr;
  return *key ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegCloseKey(HKEY key) {
  return RootName(key) || (FromHandle<OpenKey>(key) && CloseHandle(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegFlushKey(HKEY key) { return PathOf(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; }

LONG RegDeleteKeyW(HKEY parent, const WCHAR* name) {
  const auto path = PathOf(parent, name);
  if (!path) return ERROR_INVALID_HANDLE;
  if (!name) return ERROR_INVALID_PARAMETER;
  return EditRegistry([&](RegistryKey& stored) -> LONG {
    const RegistryKey* key = stored.Find(*path);
    if (!key) return ReadRegistry().Find(*path) ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    if (path->size() == 1 || !key->sub_keys.empty()) return ERROR_ACCESS_DENIED;
    auto& siblings = stored.Find(std::span{*path}.first(path->size() - 1))->sub_keys;
    siblings.erase(siblings.begin() + (key - siblings.data()));
    return ERROR_SUCCESS;
  });
}

LONG RegEnumKeyExW(HKEY handle, DWORD index, WCHAR* name, DWORD* length, DWORD*, WCHAR*, DWORD*, void*) {
  return Read(handle, [&](const RegistryKey& key) {
    return index < key.sub_keys.size() ? CopyName(key.sub_keys[index].name, name, length) : ERROR_NO_MORE_ITEMS;
  });
}

LONG RegEnumValueW(HKEY handle, DWORD index, WCHAR* name, DWORD* length, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  return Read(handle, [&](const RegistryKey& key) -> LONG {
    if (index >= key.values.size()) return ERROR_NO_MORE_ITEMS;
    if (const LONG error = CopyName(key.values[index].name, name, length)) return error;
    return CopyValue(key.values[index], type, data, size);
  });
}

LONG RegQueryValueExW(HKEY handle, const WCHAR* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  return Read(handle, [&](RegistryKey& key) {
    const RegistryValue* value = key.FindValue(NameOf(name));
    return value ? CopyValue(*value, type, data, size) : ERROR_FILE_NOT_FOUND;
  });
}

LONG RegSetValueExW(HKEY handle, const WCHAR* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size != 0) return ERROR_INVALID_PARAMETER;
  return Edit(handle, [&](RegistryKey& key) {
    key.Set({NameOf(name), type, {data, data + size}});
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueW(HKEY handle, const WCHAR* name) {
  return Edit(handle, [&](RegistryKey& key) {
    const RegistryValue* value = key.FindValue(NameOf(name));
    if (!value) return ERROR_FILE_NOT_FOUND;
    key.values.erase(key.values.begin() + (value - key.values.data()));
    return ERROR_SUCCESS;
  });
}

LONG RegQueryInfoKeyW(HKEY handle, WCHAR*, DWORD*, DWORD*, DWORD* sub_keys, DWORD* longest_sub_key_name, DWORD*,
                      DWORD* values, DWORD* longest_value_name, DWORD* largest_value, DWORD*, void*) {
  return Read(handle, [&](const RegistryKey& key) {
    const auto name_length = [](const auto& item) { return ToUtf16(item.name).size(); };
    if (sub_keys) *sub_keys = static_cast<DWORD>(key.sub_keys.size());
    if (values) *values = static_cast<DWORD>(key.values.size());
    StoreLargest(longest_sub_key_name, key.sub_keys, name_length);
    StoreLargest(longest_value_name, key.values, name_length);
    StoreLargest(largest_value, key.values, [](const RegistryValue& value) { return value.data.size(); });
    return ERROR_SUCCESS;
  });
}
