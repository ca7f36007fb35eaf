/*
 * Holds one text or number of the tree and formats it for the file, with enough decimals for a
 * number to survive the trip and no needless zeros at its end.
 */
#include "geo/prj/wkt_value.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace pelorus {
namespace {

// -1, which stands for six, beyond 1e14.
int32_t DecimalsFor(double number) {
  if (std::abs(number) <= 1) return 15;
  int32_t decimals = 13;
  // Each further digit before the point costs one behind it: 6378137 exceeds the limits from 10 to
  // 1e6, six in all, which leaves 7 decimals.
  for (double limit = 10; decimals >= 0 && std::abs(number) > limit; limit *= 10) --decimals;
  return decimals;
}

}  // namespace

void vxWktValue::SetText(Ref<vxString> text) {
  text_ = std::move(text);
  kind_ = WktValueKind::kText;
}

void vxWktValue::SetNumber(double number) {
  number_ = number;
  decimals_ = DecimalsFor(number);
  kind_ = WktValueKind::kNumber;
}

std::string vxWktValue::Format() const {
  if (kind_ == WktValueKind::kText && text_) return '"' + std::string{text_->View()} + '"';
  if (kind_ != WktValueKind::kNumber) return {};
  std::string digits = FormatFixed(number_, decimals_);
  if (const size_t point = digits.find('.'); point != std::string::npos) {
    // At least one digit stays behind the point: "0.99960" becomes "0.9996", but "500000.000"
    // becomes "500000.0".
    digits.resize(std::max(digits.find_last_not_of('0'), point + 1) + 1);
  }
  return digits;
}

Ref<vxWktValue> WktText(std::string_view text) {
  auto value = MakeRef<vxWktValue>();
  value->SetText(vxString::FromBytes(text));
  return value;
}

Ref<vxWktValue> WktNumber(double number) {
  auto value = MakeRef<vxWktValue>();
  value->SetNumber(number);
  return value;
}

}  // namespace pelorus
