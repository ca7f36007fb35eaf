/*
 * Builds port names from numbers and takes them apart again, with a prefix always counted as three
 * characters. One flag for the whole process picks the naming style and the valid range, while
 * parsing accepts the device path whatever the flag says.
 */
#include "gps/ports/com_port_names.h"

#include <atomic>
#include <string>

#include "core/number_text.h"

namespace pelorus {
namespace {

constexpr std::string_view kDevicePath = R"(\\.\)";
constexpr size_t kLongestTrimmedName = 127;

std::atomic<bool> use_ce_names{true};

// From the prefix on; empty when nothing follows it.
std::string_view PlainName(const vxString* name) {
  std::string_view text = name ? name->View() : "";
  // The path goes only if more than a prefix follows: "\\.\COM4" has 8 characters, above 4 + 3,
  // and leaves "COM4".
  if (text.starts_with(kDevicePath) && text.size() > kDevicePath.size() + kPortPrefixLength) {
    text.remove_prefix(kDevicePath.size());
  }
  return text.size() > kPortPrefixLength ? text : "";
}

}  // namespace

bool UseCePortNames() { return use_ce_names; }

void SetUseCePortNames(bool use) { use_ce_names = use; }

bool IsValidComPortNumber(int32_t number) {
  return UseCePortNames() ? number >= 0 && number <= 9 : number >= 1 && number <= 256;
}

Ref<vxString> MakeComPortName(int32_t number, bool device_form, const vxString* prefix) {
  const std::string name = std::string{prefix ? prefix->View() : kDefaultPortPrefix} + FormatInteger(number);
  if (!device_form) return vxString::FromBytes(name);
  return vxString::FromBytes(UseCePortNames() ? name + ':' : std::string{kDevicePath} + name);
}

int32_t ParseComPortNumber(const vxString* name) {
  const std::string_view plain = PlainName(name);
  return plain.empty() ? -1 : ParseDecimal(plain.substr(kPortPrefixLength));
}

Ref<vxString> GetComPortPrefix(const vxString* name) {
  const std::string_view plain = PlainName(name);
  return plain.empty() ? nullptr : vxString::FromBytes(plain.substr(0, kPortPrefixLength));
}

Ref<vxString> TrimComPortName(const vxString& name) {
  const std::string_view text = name.View().substr(0, kLongestTrimmedName);
  // This matches a set of characters, not a pattern: "COM4 Bluetooth" stops at the space, "COM4"
  // stays whole because nothing is found, and "SER1" becomes empty.
  return vxString::FromBytes(text.substr(0, text.find_first_not_of("0123456789COMcom")));
}

}  // namespace pelorus
