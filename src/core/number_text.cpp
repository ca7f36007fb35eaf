#include "core/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>

#include "core/ascii.h"
#include "core/numeric.h"

namespace pelorus {
namespace {

// Removes white space and a sign from the front, and tells whether the sign was a minus.
bool TakeSign(std::string_view& text) {
  while (!text.empty() && (text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r'))) text.remove_prefix(1);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

// Whether an unsigned number that no double can hold is too large, rather than too small.
bool IsTooLarge(std::string_view number) {
  const size_t exponent_mark = number.find_first_of("eE");
  const std::string_view digits = number.substr(0, exponent_mark);
  const auto point = static_cast<int64_t>(std::min(digits.find('.'), digits.size()));
  const auto first_significant = static_cast<int64_t>(digits.find_first_of("123456789"));
  const int64_t exponent = exponent_mark == std::string_view::npos ? 0 : ParseDecimal(number.substr(exponent_mark + 1));
  return point - first_significant + exponent > 0;
}

// Most numbers start with a digit, and have neither white space nor a sign to take.
bool TakeAnySign(std::string_view& text) { return !text.empty() && CharIsDigit(text[0]) ? false : TakeSign(text); }

// A number of at most 2^53 without an exponent, divided by a power of ten that a double holds exactly: one division of
// two exact values is rounded as correctly as any parser rounds. Nothing, for a number that needs a full parser.
std::optional<double> ParsePlainDecimal(std::string_view text) {
  constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr uint64_t kLargestExact = uint64_t{1} << 53;
  uint64_t mantissa = 0;
  size_t digits = 0, decimals = 0;
  bool point = false;
  for (const char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (CharIsDigit(c)) {
      if (mantissa > (kLargestExact - 9) / 10) return std::nullopt;
      mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
      ++digits;
      decimals += point ? 1 : 0;
    } else {
      if (c == 'e' || c == 'E') return std::nullopt;
      break;
    }
  }
  if (digits == 0 || decimals >= std::size(kPowersOfTen)) return std::nullopt;
  return static_cast<double>(mantissa) / kPowersOfTen[decimals];
}

bool TakeWordIgnoringCase(std::string_view& text, std::string_view word) {
  if (!EqualsIgnoringCase(text.substr(0, word.size()), word)) return false;
  text.remove_prefix(word.size());
  return true;
}

// What the C library reads from the text behind "nan": the number between brackets, when that is all that stands
// there, in C's notation (0x before hexadecimal digits, 0 before octal ones); all ones for one that is too large, and
// 0 for none.
uint64_t NanPayload(std::string_view text) {
  if (!text.starts_with('(')) return 0;
  const auto in_brackets = [](char c) { return CharIsDigit(c) || CharIsAlpha(c) || c == '_'; };
  const size_t close = std::ranges::find_if_not(text.substr(1), in_brackets) - text.begin();
  if (close == text.size() || text[close] != ')') return 0;
  std::string_view digits = text.substr(1, close - 1);
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && CharToLower(digits[1]) == 'x' && CharIsHexDigit(digits[2])) {
    base = 16;
    digits.remove_prefix(2);
  } else if (digits.starts_with('0')) {
    base = 8;
  }
  uint64_t payload = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), payload, base);
  if (end != digits.data() + digits.size()) return 0;
  return error == std::errc::result_out_of_range ? ~uint64_t{0} : payload;
}

}  // namespace

int32_t ParseDecimal(std::string_view text) {
  const bool negative = TakeAnySign(text);
  int64_t value = 0;
  for (const char c : text) {
    if (!CharIsDigit(c) || value > kInt32Max) break;
    value = value * 10 + (c - '0');
  }
  return SaturateToInt32(negative ? -value : value);
}

double ParseReal(std::string_view text) {
  const bool negative = TakeAnySign(text);
  if (text.empty() || !(CharIsDigit(text[0]) || text[0] == '.')) return 0;
  if (const std::optional<double> plain = ParsePlainDecimal(text)) return negative ? -*plain : *plain;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::invalid_argument) return 0;
  if (error == std::errc::result_out_of_range) value = IsTooLarge({text.data(), end}) ? HUGE_VAL : 0;
  return negative ? -value : value;
}

double ParseFiniteReal(std::string_view text) {
  const double value = ParseReal(text);
  return std::isfinite(value) ? value : 0;
}

double ParseAnyReal(std::string_view text) {
  constexpr uint64_t kQuietNan = 0x7FF8000000000000;
  constexpr uint64_t kPayload = (uint64_t{1} << 51) - 1;  // The fraction's bits below the one that makes it quiet.
  std::string_view word = text;
  const bool negative = TakeAnySign(word);
  double value = 0;
  if (TakeWordIgnoringCase(word, "nan")) {
    value = std::bit_cast<double>(kQuietNan | (NanPayload(word) & kPayload));
  } else if (TakeWordIgnoringCase(word, "inf")) {
    value = HUGE_VAL;  // Also for "infinity".
  } else {
    return ParseReal(text);
  }
  return negative ? -value : value;
}

std::string FormatFixed(double value, int decimals) {
  constexpr size_t kLongestWholePart = 311;  // A sign, the 309 digits of the largest double, and the point.
  if (decimals < 0) decimals = 6;
  std::string text(kLongestWholePart + static_cast<size_t>(decimals), '\0');
  char* end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals).ptr;
  return {text.data(), end};
}

std::string FormatInteger(int64_t value, int width, int base) {
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char digits[64];
  char* end = std::to_chars(std::begin(digits), std::end(digits), magnitude, std::clamp(base, 2, 36)).ptr;
  std::transform(digits, end, digits, CharToUpper);

  std::string text{value < 0 ? "-" : ""};
  if (width > end - digits) text.append(static_cast<size_t>(width - (end - digits)), '0');
  return text.append(digits, end);
}

}  // namespace pelorus
