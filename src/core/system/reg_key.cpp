#include "core/system/reg_key.h"

#include <vector>

#include "core/byte_reader.h"
#include "pelorus/host/errors.h"

namespace pelorus {
namespace {

constexpr DWORD kNameCapacity = 256;

Ref<vxVariant> ToVariant(DWORD type, std::vector<uint8_t> data) {
  ByteReader in{data};
  if (type == REG_DWORD && in.Holds(1, sizeof(int32_t))) return MakeRef<vxVariant>(in.I32Le());
  if (type == REG_BINARY) return MakeRef<vxVariant>(MakeRef<vxDataBlock>(std::move(data)));
  if (type != REG_SZ) return MakeRef<vxVariant>();
  std::u16string text;
  while (const char16_t unit = in.U16Le()) text += unit;  // Past the end, the reader gives 0.
  return MakeRef<vxVariant>(vxString::FromWide(text.c_str()));
}

// Calls `visit` with each string of a list, which may be null.
template <class Visit>
void ForEachName(const Ref<vxList>& names, Visit visit) {
  if (!names) return;
  for (auto name = names->First(); name; name = names->Next()) visit(static_cast<vxString*>(name.get()));
}

}  // namespace

bool vxRegKey::Accepts(const Name& name) {
  ClearError();
  return name ? true : Fail(errors::kInvalidParameter);
}

bool vxRegKey::Succeeded(LONG result, std::string_view failure_text) {
  if (result != ERROR_SUCCESS) SetError(result, failure_text);
  return result == ERROR_SUCCESS;
}

void vxRegKey::Attach(HKEY key) {
  if (key != key_) Close();
  key_ = key;
}

void vxRegKey::Close() {
  if (key_) RegCloseKey(Detach());
}

int32_t vxRegKey::Flush() {
  ClearError();
  return key_ ? RegFlushKey(key_) : ERROR_SUCCESS;
}

Ref<vxRegKey> vxRegKey::CreateSubKey(const Name& name) {
  if (!Accepts(name)) return nullptr;
  const auto sub_key = MakeRef<vxRegKey>(nullptr);
  const LONG result = RegCreateKeyExW(key_, name.Wide(), 0, nullptr, 0, 0, nullptr, &sub_key->key_, nullptr);
  return Succeeded(result, "Error creating or opening subkey") ? sub_key : nullptr;
}

Ref<vxRegKey> vxRegKey::OpenSubKey(const Name& name) {
  if (!Accepts(name)) return nullptr;
  const auto sub_key = MakeRef<vxRegKey>(nullptr);
  return Succeeded(RegOpenKeyExW(key_, name.Wide(), 0, 0, &sub_key->key_), "Error opening subkey") ? sub_key : nullptr;
}

void vxRegKey::DeleteSubKey(const Name& name) {
  if (Accepts(name)) Succeeded(RegDeleteKeyW(key_, name.Wide()), "Error deleting register subkey");
}

void vxRegKey::DeleteSubKeyTree(const Name& name) {
  if (const auto sub_key = OpenSubKey(name)) {
    ForEachName(sub_key->GetSubKeyNames(), [&](const vxString* each) { sub_key->DeleteSubKeyTree(each); });
    ForEachName(sub_key->GetValueNames(), [&](const vxString* each) { sub_key->DeleteValue(each); });
  }
  DeleteSubKey(name);
}

void vxRegKey::DeleteValue(const Name& name) {
  if (Accepts(name)) Succeeded(RegDeleteValueW(key_, name.Wide()), "Error deleting register value");
}

template <class Enumerate>
Ref<vxList> vxRegKey::ListNames(Enumerate enumerate, std::string_view failure_text) {
  ClearError();
  auto names = MakeRef<vxList>();
  for (DWORD index = 0;; ++index) {
    WCHAR name[kNameCapacity];
    DWORD length = kNameCapacity;
    const LONG result = enumerate(index, name, &length);
    if (result == ERROR_NO_MORE_ITEMS) return names;
    if (!Succeeded(result, failure_text)) return nullptr;
    names->Add(vxString::FromWideN({name, length}));
  }
}

Ref<vxList> vxRegKey::GetSubKeyNames() {
  const auto enumerate = [&](DWORD index, WCHAR* name, DWORD* length) {
    return RegEnumKeyExW(key_, index, name, length, nullptr, nullptr, nullptr, nullptr);
  };
  return ListNames(enumerate, "Error reading subkey names");
}

Ref<vxList> vxRegKey::GetValueNames() {
  const auto enumerate = [&](DWORD index, WCHAR* name, DWORD* length) {
    const LONG result = RegEnumValueW(key_, index, name, length, nullptr, nullptr, nullptr, nullptr);
    return result == ERROR_INVALID_DATA ? ERROR_SUCCESS : result;  // The name is good even where the data are not.
  };
  return ListNames(enumerate, "Error reading value names");
}

Ref<vxVariant> vxRegKey::GetValue(const Name& name) {
  if (!Accepts(name)) return nullptr;
  DWORD type = REG_NONE;
  DWORD size = 0;
  std::vector<uint8_t> data;
  LONG result = RegQueryValueExW(key_, name.Wide(), nullptr, &type, nullptr, &size);
  if (result == ERROR_SUCCESS && size != 0) {
    data.resize(size);
    result = RegQueryValueExW(key_, name.Wide(), nullptr, &type, data.data(), &size);
  }
  if (!Succeeded(result, "Error reading registry value") || size == 0) return nullptr;
  data.resize(size);
  return ToVariant(type, std::move(data));
}

Ref<vxString> vxRegKey::GetValueString(const Name& name) {
  const auto value = GetValue(name);
  return value ? value->ToString() : nullptr;
}

int32_t vxRegKey::GetValueInt(const Name& name, int32_t fallback) {
  const auto value = GetValue(name);
  return value ? value->GetInt() : fallback;
}

void vxRegKey::SetValue(const Name& name, vxVariant* value) {
  if (!Accepts(value ? name : nullptr)) return;
  const auto write = [&](DWORD type, const void* data, size_t size) {
    const auto* bytes = static_cast<const BYTE*>(data);
    Succeeded(RegSetValueExW(key_, name.Wide(), 0, type, bytes, static_cast<DWORD>(size)), "Error setting value");
  };
  if (value->GetType() == VariantType::kString) {
    const auto string = value->ToString();
    const std::u16string_view units = string ? string->WideView() : u"";
    write(REG_SZ, units.data(), (units.size() + 1) * sizeof(char16_t));
  } else if (value->GetType() == VariantType::kInteger) {
    const int32_t integer = value->GetInt();
    write(REG_DWORD, &integer, sizeof integer);
  } else if (value->GetType() == VariantType::kDataBlock) {
    const auto block = value->GetDataBlock();
    write(REG_BINARY, block ? block->GetData() : nullptr, block ? block->GetSize() : 0);
  } else {
    write(REG_NONE, nullptr, 0);
  }
}

void vxRegKey::SetValue(const Name& name, int32_t value) { SetValue(name, MakeRef<vxVariant>(value).get()); }

void vxRegKey::SetValue(const Name& name, const char* text) {
  SetValue(name, text ? MakeRef<vxVariant>(text).get() : nullptr);
}

void vxRegKey::SetValue(const Name& name, vxDataBlock* block) {
  SetValue(name, block ? MakeRef<vxVariant>(Ref{block}).get() : nullptr);
}

void vxRegKey::SetValue(const Name& name, vxObject* object) {
  SetValue(name, object ? MakeRef<vxVariant>(object->ToString()).get() : nullptr);
}

void vxRegKey::CopyFrom(vxRegKey* other, bool recursive) {
  ClearError();
  if (!other) {
    Fail(errors::kInvalidParameter);
    return;
  }
  vxError first_failure;
  const auto passed = [&](const vxError& step) {
    if (!first_failure.Failed()) first_failure.m_copy_err(&step);
    return !step.Failed();
  };

  const auto value_names = other->GetValueNames();
  passed(*other);
  ForEachName(value_names, [&](const vxString* name) {
    SetValue(name, other->GetValue(name).get());
    passed(*this);
  });
  if (recursive && !first_failure.Failed()) {
    const auto key_names = other->GetSubKeyNames();
    passed(*other);
    ForEachName(key_names, [&](const vxString* name) {
      const auto source = other->OpenSubKey(name);
      if (!passed(*other)) return;
      const auto copy = CreateSubKey(name);
      if (!passed(*this)) return;
      copy->CopyFrom(source.get(), true);
      passed(*copy);
    });
  }
  m_copy_err(&first_failure);
}

int32_t vxRegKey::QueryInfo() {
  return RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, &sub_key_count_, nullptr, nullptr, &value_count_, nullptr,
                          nullptr, nullptr, nullptr);
}

}  // namespace pelorus
