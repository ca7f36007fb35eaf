// Two objects and a number, carried as one.
#pragma once

#include "core/object.h"
#include "core/string.h"

namespace pelorus {

class vxObjectPair final : public vxObject {
 public:
  vxObjectPair() = default;
  vxObjectPair(Ref<vxObject> first, Ref<vxObject> second, int32_t value)
      : first_{std::move(first)}, second_{std::move(second)}, value_{value} {}

  Ref<vxObject> GetFirst() const { return first_; }
  Ref<vxObject> GetSecond() const { return second_; }
  int32_t GetValue() const { return value_; }
  void SetFirst(Ref<vxObject> first) { first_ = std::move(first); }
  void SetSecond(Ref<vxObject> second) { second_ = std::move(second); }
  void SetValue(int32_t value) { value_ = value; }

  void Close() override { first_ = second_ = nullptr; }
  Ref<vxString> ToString() override { return second_ ? second_->ToString() : nullptr; }

 private:
  Ref<vxObject> first_;
  Ref<vxObject> second_;
  int32_t value_ = 0;
};

}  // namespace pelorus
