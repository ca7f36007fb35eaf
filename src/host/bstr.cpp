/*
 * Allocates, measures and frees BSTRs, each a single malloc block whose start lies kPrefixUnits
 * before the pointer that callers hold.
 */
#include <cstdlib>
#include <cstring>

#include "pelorus/host/strings.h"

namespace {

// A BSTR points just behind this prefix, which holds the length of the text in bytes.
using Prefix = uint32_t;
constexpr size_t kPrefixUnits = sizeof(Prefix) / sizeof(WCHAR);
constexpr UINT kLongest = (1u << 30) - 8;

}  // namespace

BSTR SysAllocStringLen(const WCHAR* units, UINT length) {
  // The limit keeps the byte count within the 32-bit prefix even for four-byte units: (2^30 - 8) *
  // 4 is 2^32 - 32.
  if (length > kLongest) return nullptr;
  const Prefix bytes = length * sizeof(WCHAR);
  auto* block = static_cast<WCHAR*>(std::malloc(sizeof(Prefix) + bytes + sizeof(WCHAR)));
  if (!block) return nullptr;
  std::memcpy(block, &bytes, sizeof bytes);
  BSTR text = block + kPrefixUnits;
  if (units) {
    std::memcpy(text, units, bytes);
  } else {
    std::memset(text, 0, bytes);
  }
  // The closing zero is not counted in the prefix.
  text[length] = 0;
  return text;
}

UINT SysStringLen(BSTR text) {
  Prefix bytes = 0;
  if (text) std::memcpy(&bytes, text - kPrefixUnits, sizeof bytes);
  return bytes / sizeof(WCHAR);
}

void SysFreeString(BSTR text) {
  if (text) std::free(text - kPrefixUnits);
}
