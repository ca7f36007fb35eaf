// Finding the serial ports that the device has, among the registry's active drivers.
#pragma once

#include <cstdint>

#include "core/containers/list.h"
#include "core/containers/variant.h"
#include "core/string.h"

namespace pelorus {

// Bits: a port passes when it meets any of them.
enum class ComPortFilter : int32_t { kAll = 0, kBluetooth = 1, kMultiplexer = 4 };

// Names such as "COM4", or with `friendly` "COM4 Serial cable", in the order of their numbers, which are their IDs.
// A null prefix means "COM".
Ref<vxList> EnumComPorts(bool friendly = true, ComPortFilter filter = ComPortFilter::kAll,
                         const vxString* prefix = nullptr);

// The "COM" names that no port has, up to the given number or to the usual highest one.
Ref<vxList> ListFreeComPorts(int32_t highest);
Ref<vxList> ListFreeComPorts();

inline bool IsStringValue(const vxVariant* value) { return value && value->GetType() == VariantType::kString; }

}  // namespace pelorus
