// Character classes and comparisons that know ASCII only, whatever the locale.
#pragma once

#include <string_view>

namespace pelorus {

constexpr bool CharIsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool CharIsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char CharToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char CharToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr bool CharIsAlpha(char c) { return CharToLower(c) >= 'a' && CharToLower(c) <= 'z'; }
constexpr bool CharIsHexDigit(char c) { return CharIsDigit(c) || (CharToLower(c) >= 'a' && CharToLower(c) <= 'f'); }

// Negative, 0 or positive as `a` sorts before, with or after `b`, both in lower case.
constexpr int CompareIgnoringCase(std::string_view a, std::string_view b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int order = static_cast<unsigned char>(CharToLower(a[i])) - static_cast<unsigned char>(CharToLower(b[i]));
    if (order != 0) return order;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

// The text before its first NUL, or all of it.
constexpr std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace pelorus
