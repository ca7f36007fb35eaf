/*
 * Reads up to four numbers from a text, compares them in order and joins them into a text that is
 * kept after the first call.
 */
#include "core/version.h"

#include <string>

#include "core/number_text.h"

namespace pelorus {

int vxVersion::Compare(int32_t major, int32_t minor, int32_t build, int32_t revision) const {
  const std::array other{major, minor, build, revision};
  return (numbers_ > other) - (numbers_ < other);
}

int vxVersion::Compare(const vxVersion* other) const {
  return other ? Compare(other->GetMajor(), other->GetMinor(), other->GetBuild(), other->GetRevision()) : 1;
}

void vxVersion::Parse(const vxString* text) {
  if (!text) return;
  int32_t start = 0;
  for (int32_t& number : numbers_) {
    // For "2.15" the first pass reads 2 and moves to index 2; the second finds no separator, reads
    // 15 and returns.
    const int32_t found = text->IndexOf(separator_.get(), start);
    const int32_t end = found < 0 ? text->Length() : found;
    number = ParseDecimal(text->View().substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
    if (found < 0 || end == text->Length()) return;
    start = end + 1;
  }
}

Ref<vxString> vxVersion::ToString() {
  if (!text_) {
    std::string text;
    for (const int32_t number : numbers_) {
      if (!text.empty() && separator_) text += separator_->View();
      text += FormatInteger(number);
    }
    text_ = vxString::FromBytes(text);
  }
  return text_;
}

}  // namespace pelorus
