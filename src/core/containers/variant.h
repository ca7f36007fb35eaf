// A value of one of several types, as the registry holds them.
#pragma once

#include <cstdint>
#include <variant>

#include "core/containers/data_block.h"
#include "core/object.h"
#include "core/string.h"

namespace pelorus {

enum class VariantType : int32_t { kEmpty = 0, kString = 1, kInteger = 2, kDouble = 3, kDataBlock = 4, kBoolean = 5 };

// It has no lock, and sets no error.
class vxVariant final : public vxObject {
 public:
  vxVariant() = default;
  explicit vxVariant(Ref<vxString> string) : value_{std::move(string)} {}
  explicit vxVariant(const char* text) { SetString(text); }
  explicit vxVariant(int32_t integer) : value_{integer} {}
  explicit vxVariant(double real) : value_{real} {}
  explicit vxVariant(Ref<vxDataBlock> block) : value_{std::move(block)} {}
  explicit vxVariant(bool flag) : value_{flag} {}
  // A copy that shares neither string nor block with the other; empty for null.
  explicit vxVariant(const vxVariant* other);

  void SetString(Ref<vxString> string) { value_ = std::move(string); }
  void SetString(const char* text) { SetString(text ? MakeRef<vxString>(text) : nullptr); }
  void SetInt(int32_t integer) { value_ = integer; }
  void SetDouble(double real) { value_ = real; }
  void SetDataBlock(Ref<vxDataBlock> block) { value_ = std::move(block); }
  void SetBool(bool flag) { value_ = flag; }
  void Clear() { value_ = std::monostate{}; }
  void Close() override { Clear(); }

  VariantType GetType() const { return static_cast<VariantType>(value_.index()); }
  // Nothing is converted: a value of another type reads as 0 or null.
  int32_t GetInt() const { return Get<int32_t>(); }
  double GetDouble() const { return Get<double>(); }
  bool GetBool() const { return Get<bool>(); }
  Ref<vxDataBlock> GetDataBlock() const { return Get<Ref<vxDataBlock>>(); }

  // The string, or any other value as text; null when empty.
  Ref<vxString> ToString() override;

  // The same type and value; strings without regard to case. Data blocks are never equal.
  bool Equals(const vxVariant* other) const;

 private:
  template <class T>
  T Get() const {
    const T* value = std::get_if<T>(&value_);
    return value ? *value : T{};
  }

  // In the order of VariantType.
  std::variant<std::monostate, Ref<vxString>, int32_t, double, Ref<vxDataBlock>, bool> value_;
};

}  // namespace pelorus
