#include "core/string.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/ascii.h"
#include "core/number_text.h"

namespace pelorus {
namespace {

char16_t Widen(char c) { return static_cast<unsigned char>(c); }

// Keeps the low byte of each unit, and returns all the units' bits together. Texts come in thousands of units at a
// time from a receiver's log, so sixteen are done at once.
unsigned NarrowUnits(std::u16string_view units, char* bytes) {
  using Units = uint16_t __attribute__((vector_size(32)));
  using Bytes = uint8_t __attribute__((vector_size(16)));
  constexpr size_t kStep = sizeof(Bytes);
  Units all_units{};
  size_t at = 0;
  for (; at + kStep <= units.size(); at += kStep) {
    Units group;
    std::memcpy(&group, units.data() + at, sizeof group);
    all_units |= group;
    const Bytes low = __builtin_convertvector(group, Bytes);
    std::memcpy(bytes + at, &low, sizeof low);
  }
  unsigned all_bits = 0;
  for (size_t lane = 0; lane < kStep; ++lane) all_bits |= all_units[lane];
  for (; at < units.size(); ++at) {
    bytes[at] = static_cast<char>(units[at]);
    all_bits |= units[at];
  }
  return all_bits;
}

// Unlike GetText, this tells a string without text from no string.
const char* TextOf(const vxString* string) { return string ? string->View().data() : nullptr; }

template <class Char>
void CopyWithNul(std::basic_string_view<Char> text, std::span<Char> buffer) {
  if (!buffer.empty()) buffer[text.copy(buffer.data(), buffer.size() - 1)] = 0;
}

}  // namespace

vxString::vxString(const char* first, const char* second, const char* third) {
  for (const char* piece : {first, second, third}) {
    if (piece) text_ += piece;
  }
}

vxString::~vxString() {
  if (BSTR units = units_.load(std::memory_order_relaxed)) SysFreeString(units);
}

Ref<vxString> vxString::FromBytes(std::string_view bytes) {
  auto string = MakeRef<vxString>();
  string->text_ = bytes;
  string->has_text_ = !bytes.empty();
  return string;
}

Ref<vxString> vxString::FromWide(const char16_t* units) { return FromWideN(units ? units : std::u16string_view{}); }

Ref<vxString> vxString::FromWideN(std::u16string_view units) {
  auto string = MakeRef<vxString>();
  string->wide_ = true;
  string->has_text_ = units.data() != nullptr;
  string->text_.resize(units.size());
  // Units up to U+00FF can be had again from the bytes, should anybody ask.
  if (NarrowUnits(units, string->text_.data()) > 0xFF) {
    string->units_ = SysAllocStringLen(units.data(), static_cast<UINT>(units.size()));
    if (!string->units_) throw std::bad_alloc{};
  }
  return string;
}

Ref<vxString> vxString::FromInt(int32_t value) { return FromBytes(FormatInteger(value)); }

Ref<vxString> vxString::FromDouble(double value, int decimals) { return FromBytes(FormatFixed(value, decimals)); }

Ref<vxString> vxString::FromDegrees(int32_t degrees, int32_t minutes, double seconds, char hemisphere,
                                    DegreeForm form) {
  int64_t whole_degrees = degrees;
  int64_t whole_minutes = minutes;
  seconds += 0.0005;

  // Whether to carry is decided on the digits that would be printed, so that no text shows 60.
  const bool nmea = form != DegreeForm::kDegreesMinutesSeconds;
  const auto last_field = [&] {
    return nmea ? FormatFixed(static_cast<double>(whole_minutes) + seconds / 60, 5) : FormatFixed(seconds, 2);
  };
  if (seconds >= 60 || ParseReal(last_field()) >= (nmea ? static_cast<double>(whole_minutes + 1) : 60)) {
    seconds = 0;
    ++whole_minutes;
  }
  if (whole_minutes == 60) {
    whole_minutes = 0;
    ++whole_degrees;
  }

  if (nmea) {
    const int degree_digits = form == DegreeForm::kNmeaLatitude ? 2 : 3;
    return FromBytes(FormatInteger(whole_degrees, degree_digits) + (whole_minutes < 10 ? "0" : "") + last_field());
  }
  return FromBytes(FormatInteger(whole_degrees) + ' ' + FormatInteger(whole_minutes) + '\'' + last_field() + ' ' +
                   hemisphere);
}

Ref<vxString> vxString::Concat4(const vxString* a, const vxString* b, const vxString* c, const vxString* d) {
  const auto pieces = {a, b, c, d};
  if (std::ranges::any_of(pieces, [](const vxString* piece) { return piece && piece->wide_; })) {
    std::u16string units;
    for (const vxString* piece : pieces) {
      if (piece) units += piece->WideView();
    }
    return units.empty() ? FromWide(nullptr) : FromWideN(units);
  }
  std::string bytes;
  for (const vxString* piece : pieces) {
    if (piece) bytes += piece->text_;
  }
  return FromBytes(bytes);
}

int8_t vxString::CharAt(int32_t index) const {
  return index >= 0 && index < Length() ? static_cast<int8_t>(text_[static_cast<size_t>(index)]) : int8_t{0};
}

BSTR vxString::GetBSTR() const {
  BSTR units = units_.load(std::memory_order_acquire);
  if (units) return units;
  BSTR made = NewBSTR();
  if (!made) throw std::bad_alloc{};
  if (units_.compare_exchange_strong(units, made, std::memory_order_acq_rel)) return made;
  SysFreeString(made);  // Another thread was quicker.
  return units;
}

BSTR vxString::NewBSTR() const {
  const char16_t* units = units_.load(std::memory_order_acquire);
  BSTR copy = SysAllocStringLen(units, static_cast<UINT>(text_.size()));
  if (copy && !units) std::ranges::transform(text_, copy, Widen);
  return copy;
}

void vxString::CopyTo(std::span<char> buffer) const { CopyWithNul(View(), buffer); }

void vxString::CopyToWide(std::span<char16_t> buffer) const { CopyWithNul(WideView(), buffer); }

double vxString::ToDouble() const { return ParseReal(text_); }

int32_t vxString::ToInt(int base) const {
  if (base == 10) return ParseDecimal(text_);
  uint32_t value = 0;
  for (const char c : text_) {
    const int digit = CharIsDigit(c) ? c - '0' : CharToLower(c) - 'a' + 10;
    if (!CharIsHexDigit(c) || digit >= base) break;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  return static_cast<int32_t>(value);
}

Ref<vxString> vxString::Substring(int32_t position, int32_t count) const {
  if (position < 0 || count < 0 || count > Length() - position) return MakeRef<vxString>();
  const auto start = static_cast<size_t>(position);
  const size_t size = count == 0 ? std::string_view::npos : static_cast<size_t>(count);
  return wide_ ? FromWideN(WideView().substr(start, size)) : FromBytes(View().substr(start, size));
}

bool vxString::EqualsAt(const char* text, int32_t count, int32_t position) const {
  if (!text) return false;
  if (text_.empty()) return *text == '\0';
  if (position < 0 || position >= Length()) return false;
  const size_t size = count > 0 ? static_cast<size_t>(count) : std::string_view::npos;
  return EqualsIgnoringCase(UpToNul(View().substr(static_cast<size_t>(position), size)),
                            std::string_view{text}.substr(0, size));
}

bool vxString::EqualsAt(const vxString* other, int32_t count, int32_t position) const {
  return other && text_.empty() == other->text_.empty() && EqualsAt(TextOf(other), count, position);
}

bool vxString::EqualsAt(vxObject* other, int32_t count, int32_t position) const {
  return other && EqualsAt(other->ToString().get(), count, position);
}

int vxString::Compare(const char* text) const { return text ? CompareIgnoringCase(UpToNul(text_), text) : 1; }

int vxString::Compare(vxObject* other) const { return other ? Compare(TextOf(other->ToString().get())) : 1; }

int32_t vxString::IndexOf(const char* text, int32_t start) const {
  if (!text || start < 0) return -1;
  const auto count = static_cast<int32_t>(std::string_view{text}.size());
  for (int32_t position = start; position <= Length() - count; ++position) {
    if (EqualsAt(text, count, position)) return position;
  }
  return -1;
}

int32_t vxString::IndexOf(const vxString* other, int32_t start) const { return IndexOf(TextOf(other), start); }

int32_t vxString::LastIndexOf(const char* text, int32_t start) const {
  if (!text || start < -1 || start > Length()) return -1;
  const auto count = static_cast<int32_t>(std::string_view{text}.size());
  const int32_t last = Length() - count;
  for (int32_t position = start == -1 ? last : std::min(start, last); position >= 0; --position) {
    if (EqualsAt(text, count, position)) return position;
  }
  return -1;
}

int32_t vxString::LastIndexOf(const vxString* other, int32_t start) const { return LastIndexOf(TextOf(other), start); }

bool vxString::IsAlnum() const {
  return std::ranges::all_of(text_, [](char c) { return CharIsAlpha(c) || CharIsDigit(c); });
}

bool vxString::IsDigits() const { return std::ranges::all_of(text_, CharIsDigit); }

bool vxString::IsAlpha() const { return std::ranges::all_of(text_, CharIsAlpha); }

void vxString::ReplaceChar(char old_char, char new_char) {
  BSTR units = units_;
  for (size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] != old_char) continue;
    text_[i] = new_char;
    if (units) units[i] = Widen(new_char);
  }
}

void vxString::ReplaceCharW(char16_t old_unit, char16_t new_unit) {
  std::ranges::replace(std::span{GetBSTR(), text_.size()}, old_unit, new_unit);
}

}  // namespace pelorus
