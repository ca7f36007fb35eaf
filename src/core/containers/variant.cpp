#include "core/containers/variant.h"

namespace pelorus {

vxVariant::vxVariant(const vxVariant* other) {
  if (!other) return;
  value_ = other->value_;
  if (const auto string = Get<Ref<vxString>>()) SetString(vxString::Concat4(string.get()));
  if (const auto block = GetDataBlock()) SetDataBlock(MakeRef<vxDataBlock>(block->Bytes()));
}

Ref<vxString> vxVariant::ToString() {
  switch (GetType()) {
    case VariantType::kEmpty: break;
    case VariantType::kString: return Get<Ref<vxString>>();
    case VariantType::kInteger: return vxString::FromInt(GetInt());
    case VariantType::kDouble: return vxString::FromDouble(GetDouble(), -1);
    case VariantType::kDataBlock: return GetDataBlock() ? GetDataBlock()->ToString() : nullptr;
    case VariantType::kBoolean: return vxString::FromInt(GetBool());
  }
  return nullptr;
}

bool vxVariant::Equals(const vxVariant* other) const {
  if (!other || GetType() == VariantType::kDataBlock) return false;
  const auto string = Get<Ref<vxString>>();
  return value_ == other->value_ || (string && string->EqualsAt(other->Get<Ref<vxString>>().get()));
}

}  // namespace pelorus
