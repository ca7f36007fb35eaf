// An open key of the registry.
#pragma once

#include <cstdint>

#include "core/containers/list.h"
#include "core/containers/variant.h"
#include "core/object.h"
#include "core/string.h"
#include "pelorus/host/registry.h"

namespace pelorus {

// Names ignore case, and "\" nests keys. A failure leaves the host's code in the key on which the call was made. It has
// no lock.
class vxRegKey final : public vxObject {
 public:
  // A name as a string or as 8-bit text.
  class Name {
   public:
    Name(const vxString* string) : string_{string} {}
    Name(const char* text) : own_{text ? MakeRef<vxString>(text) : nullptr}, string_{own_.get()} {}
    Name(std::nullptr_t) {}

    explicit operator bool() const { return string_ != nullptr; }
    const char16_t* Wide() const { return string_->GetWide(); }

   private:
    Ref<vxString> own_;
    const vxString* string_ = nullptr;
  };

  static Ref<vxRegKey> CurrentUser() { return MakeRef<vxRegKey>(HKEY_CURRENT_USER); }
  static Ref<vxRegKey> LocalMachine() { return MakeRef<vxRegKey>(HKEY_LOCAL_MACHINE); }
  static Ref<vxRegKey> ClassesRoot() { return MakeRef<vxRegKey>(HKEY_CLASSES_ROOT); }
  static Ref<vxRegKey> Users() { return MakeRef<vxRegKey>(HKEY_USERS); }

  // Takes the handle over, as Attach does.
  explicit vxRegKey(HKEY key) : key_{key} {}
  void Attach(HKEY key);
  // Leaves the handle to the caller.
  HKEY Detach() { return std::exchange(key_, nullptr); }
  void Close() override;
  // The host's result.
  int32_t Flush();

  // Also opens one that exists.
  Ref<vxRegKey> CreateSubKey(const Name& name);
  Ref<vxRegKey> OpenSubKey(const Name& name);
  // Only one without sub-keys.
  void DeleteSubKey(const Name& name);
  void DeleteSubKeyTree(const Name& name);
  void DeleteValue(const Name& name);

  // Lists of vxString; null on failure.
  Ref<vxList> GetSubKeyNames();
  Ref<vxList> GetValueNames();

  // A string, an integer or a data block; empty for another type. A value without data is null, but no error.
  Ref<vxVariant> GetValue(const Name& name);
  Ref<vxString> GetValueString(const Name& name);
  // 0 for a value that is no integer, and the fallback for one that cannot be read.
  int32_t GetValueInt(const Name& name, int32_t fallback);

  // A variant of another type than those three is written without type or data.
  void SetValue(const Name& name, vxVariant* value);
  void SetValue(const Name& name, int32_t value);
  void SetValue(const Name& name, const char* text);
  void SetValue(const Name& name, vxDataBlock* block);
  // Writes the object's text.
  void SetValue(const Name& name, vxObject* object);

  // Copies the other key's values, and if `recursive` its sub-keys. The first failure is the one that is reported.
  void CopyFrom(vxRegKey* other, bool recursive);

  // Counts the sub-keys and values, and returns the host's result.
  int32_t QueryInfo();
  uint32_t GetSubKeyCount() const { return sub_key_count_; }
  uint32_t GetValueCount() const { return value_count_; }

 private:
  bool Accepts(const Name& name);
  bool Succeeded(LONG result, std::string_view failure_text);
  template <class Enumerate>
  Ref<vxList> ListNames(Enumerate enumerate, std::string_view failure_text);

  HKEY key_;
  DWORD value_count_ = 0;
  DWORD sub_key_count_ = 0;
};

}  // namespace pelorus
