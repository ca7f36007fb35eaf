// One value of a well-known text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/file_format.h"
#include "core/string.h"

namespace pelorus {

enum class WktValueKind : int32_t { kNone = 0, kText = 1, kNumber = 2 };

// A quoted text or a number.
class vxWktValue final : public vxObject {
 public:
  WktValueKind GetKind() const { return kind_; }
  Ref<vxString> GetText() const { return text_; }
  double GetNumber() const { return number_; }

  // A null text is written as nothing at all.
  void SetText(Ref<vxString> text);
  // Also chooses the decimals, for about 14 significant digits.
  void SetNumber(double number);
  void SetDecimals(int32_t decimals) { decimals_ = decimals; }

  // As it stands in a file.
  std::string Format() const;
  // A failure is the file's error.
  bool Write(vxFileFormat& file) const { return file.WriteString(vxString::FromBytes(Format()).get()); }

 private:
  Ref<vxString> text_;
  double number_ = 0;
  int32_t decimals_ = 0;
  WktValueKind kind_ = WktValueKind::kNone;
};

Ref<vxWktValue> WktText(std::string_view text);
Ref<vxWktValue> WktNumber(double number);

}  // namespace pelorus
