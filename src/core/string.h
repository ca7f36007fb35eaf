// The string that crosses the interface and is shared between objects.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/object.h"
#include "pelorus/host/strings.h"

namespace pelorus {

// How FromDegrees writes an angle.
enum class DegreeForm : int32_t {
  kDegreesMinutesSeconds = 0,  // 10 5'30.00 N
  kNmeaLatitude = 1,           // ddmm.mmmmm
  kNmeaLongitude = 2,          // dddmm.mmmmm
};

// Text of one byte a character. A string made from UTF-16 is "wide": its text has the low byte of each unit, and it
// keeps the units too, so that names of files and the like come back exactly.
//
// Comparisons ignore the case of ASCII letters and end at a NUL. But for the two Replace methods, a string never
// changes, so threads may share it. No method sets an error.
class vxString final : public vxObject {
 public:
  // The texts joined, null ones skipped.
  explicit vxString(const char* first = nullptr, const char* second = nullptr, const char* third = nullptr);
  ~vxString() override;

  // No bytes give a string without text.
  static Ref<vxString> FromBytes(std::string_view bytes);
  // Null gives a string without text.
  static Ref<vxString> FromWide(const char16_t* units);
  static Ref<vxString> FromWideN(std::u16string_view units);
  static Ref<vxString> FromInt(int32_t value);
  // A negative number of decimals means six.
  static Ref<vxString> FromDouble(double value, int decimals);
  static Ref<vxString> FromDegrees(int32_t degrees, int32_t minutes, double seconds, char hemisphere, DegreeForm form);
  // The strings joined, null ones skipped; wide if any of them is.
  static Ref<vxString> Concat4(const vxString* a, const vxString* b = nullptr, const vxString* c = nullptr,
                               const vxString* d = nullptr);

  int32_t Length() const { return static_cast<int32_t>(text_.size()); }
  std::string_view View() const { return text_; }
  // Null for a string without text, which is otherwise like an empty one.
  const char* GetText() const { return has_text_ ? text_.c_str() : nullptr; }
  bool IsWide() const { return wide_; }
  // 0 outside the string.
  int8_t CharAt(int32_t index) const;

  // The UTF-16 form, made on first request and owned by the string.
  BSTR GetBSTR() const;
  const char16_t* GetWide() const { return GetBSTR(); }
  std::u16string_view WideView() const { return {GetBSTR(), text_.size()}; }
  // A copy of the UTF-16 form for the caller to free; null when memory runs out.
  BSTR NewBSTR() const;
  // Leaves the result of GetBSTR to the caller. The next one is made from the 8-bit text.
  void DetachBSTR() { units_.store(nullptr); }

  // As much as fits, and a NUL.
  void CopyTo(std::span<char> buffer) const;
  void CopyToWide(std::span<char16_t> buffer) const;

  double ToDouble() const;
  int16_t ToShort() const { return static_cast<int16_t>(ToInt()); }
  // Blanks and a sign are accepted in base 10 only.
  int32_t ToInt(int base = 10) const;

  // Count 0 means to the end. A range that leaves the string gives an empty one.
  Ref<vxString> Substring(int32_t position, int32_t count = 0) const;
  Ref<vxString> ToString() override { return Ref{this}; }

  // Whether `count` characters from `position` (0: all the rest) match the start (0: the whole) of the other text.
  bool EqualsAt(const char* text, int32_t count = 0, int32_t position = 0) const;
  bool EqualsAt(const vxString* other, int32_t count = 0, int32_t position = 0) const;
  bool EqualsAt(vxObject* other, int32_t count = 0, int32_t position = 0) const;
  bool EqualsAt(vxString* other, int32_t count = 0, int32_t position = 0) const {
    return EqualsAt(static_cast<const vxString*>(other), count, position);
  }

  // Negative, 0 or positive; 1 against null.
  int Compare(const char* text) const;
  int Compare(vxObject* other) const;

  // The first match at or after `start`, or -1.
  int32_t IndexOf(const char* text, int32_t start = 0) const;
  int32_t IndexOf(const vxString* other, int32_t start = 0) const;
  // The last match at or before `start` (-1: anywhere), or -1.
  int32_t LastIndexOf(const char* text, int32_t start = -1) const;
  int32_t LastIndexOf(const vxString* other, int32_t start = -1) const;

  bool IsAlnum() const;
  bool IsDigits() const;
  bool IsAlpha() const;

  void ReplaceChar(char old_char, char new_char);
  // Changes the UTF-16 form only.
  void ReplaceCharW(char16_t old_unit, char16_t new_unit);

 private:
  std::string text_;
  mutable std::atomic<BSTR> units_{nullptr};
  bool has_text_ = true;
  bool wide_ = false;
};

}  // namespace pelorus
