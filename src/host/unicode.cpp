/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Each TakeCodePoint removes what it
 * read from the front of the view, which must not be empty, and the converters loop until nothing
 * is left.
 */
#include "host/unicode.h"

#include <bit>
#include <cstdint>

namespace pelorus::host {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFirstOfTwoUnits = 0x10000;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;

char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<uint8_t>(text[0]);
  text.remove_prefix(1);
  // The leading ones give the sequence's length: 0xE2 is 11100010, so 3. A count of 1 is a
  // continuation byte without a lead.
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;

  char32_t code = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    // The unfitting byte stays in the view and is read afresh: C3 41 gives U+FFFD and then "A".
    if (text.empty() || (text[0] & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text[0] & 0x3F);
    text.remove_prefix(1);
  }
  constexpr char32_t kSmallestOfLength[] = {0, 0, 0x80, 0x800, kFirstOfTwoUnits};
  // Refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  return code >= kSmallestOfLength[length] && code <= 0x10FFFF ? code : kReplacement;
}

}  // namespace

char32_t TakeCodePoint(std::u16string_view& text) {
  const char32_t first = text[0];
  text.remove_prefix(1);
  // An unpaired surrogate is returned as it stands, and ToUtf8 writes it as three bytes.
  if ((first & 0xFC00) != kHighSurrogates || text.empty() || (text[0] & 0xFC00) != kLowSurrogates) return first;
  const char32_t second = text[0];
  text.remove_prefix(1);
  // D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200), which is 0x1F600.
  return kFirstOfTwoUnits + ((first - kHighSurrogates) << 10 | (second - kLowSurrogates));
}

std::string ToUtf8(std::u16string_view text) {
  constexpr uint8_t kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
  std::string bytes;
  while (!text.empty()) {
    const char32_t code = TakeCodePoint(text);
    // Counts the bytes after the lead: U+20AC has 2 and becomes E2 82 AC.
    int following = (code >= 0x80) + (code >= 0x800) + (code >= kFirstOfTwoUnits);
    bytes += static_cast<char>(kLeadMarks[following] | code >> 6 * following);
    while (following-- > 0) bytes += static_cast<char>(0x80 | (code >> 6 * following & 0x3F));
  }
  return bytes;
}

std::u16string ToUtf16(std::string_view text) {
  std::u16string units;
  while (!text.empty()) {
    const char32_t code = TakeCodePoint(text);
    if (code < kFirstOfTwoUnits) {
      units += static_cast<char16_t>(code);
    } else {
      units += static_cast<char16_t>(kHighSurrogates + ((code - kFirstOfTwoUnits) >> 10));
      // Subtracting 0x10000 would not alter the low ten bits, so it is left out here.
      units += static_cast<char16_t>(kLowSurrogates + (code & 0x3FF));
    }
  }
  return units;
}

}  // namespace pelorus::host
