// Between the numbers of serial ports and their names.
#pragma once

#include <cstdint>

#include "core/string.h"

namespace pelorus {

inline constexpr const char* kDefaultPortPrefix = "COM";
inline constexpr size_t kPortPrefixLength = 3;

// Whether devices are named "COM4:", from 0 to 9, as they are at first; or else "\\.\COM4", from 1 to 256.
bool UseCePortNames();
void SetUseCePortNames(bool use);

bool IsValidComPortNumber(int32_t number);

// "COM4", or the device's name. A null prefix means "COM".
Ref<vxString> MakeComPortName(int32_t number, bool device_form = false, const vxString* prefix = nullptr);

// Both take a name in any form. For null or one that is too short they give -1 and null.
int32_t ParseComPortNumber(const vxString* name);
Ref<vxString> GetComPortPrefix(const vxString* name);

// "COM4" of "COM4 Bluetooth".
Ref<vxString> TrimComPortName(const vxString& name);

}  // namespace pelorus
