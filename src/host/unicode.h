// Between the interface's UTF-16 and the system's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace pelorus::host {

// Removes the first character from a text that is not empty. Half a surrogate pair comes back as it stands.
char32_t TakeCodePoint(std::u16string_view& text);

std::string ToUtf8(std::u16string_view text);

// A byte that is no part of a sound sequence becomes U+FFFD.
std::u16string ToUtf16(std::string_view text);

// The text with its ASCII capitals in lower case: the form in which names are compared.
template <class Char>
std::basic_string<Char> FoldCase(std::basic_string<Char> text) {
  for (Char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<Char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace pelorus::host
