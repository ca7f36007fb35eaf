// One NMEA 0183 sentence, as text and as numbered fields.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/number_text.h"
#include "core/object.h"
#include "core/string.h"

namespace pelorus {

enum class NmeaSentenceType : int16_t {
  kOther = 0,
  kRmc = 1,
  kGll = 2,
  kGga = 3,
  kGsv = 4,
  kGsa = 5,
  kVtg = 6,
  kQvPos = 7,
  kQvCmd = 8,
  kQvRet = 9,
  kQvVal = 10,
  kQvVer = 11,
};

inline constexpr std::string_view kNmeaLineEnd = "\r\n";

// The two capital hexadecimal digits of the exclusive or of the bytes between the start character and the '*'.
std::string NmeaChecksum(std::string_view body);

// From "ddmm.mmmm" or "dddmm.mmmm"; 0 for null.
double NmeaToDegrees(const vxString* text);

// In "$GPGGA,1,2*4B" the header is "$GPGGA", the full command "GPGGA" and the command "GGA"; fields count from 1.
// A text is given back as it came until the command or a field is set, and is then composed with a new checksum.
// It has no lock.
class vxNmeaSentence final : public vxObject {
 public:
  vxNmeaSentence() = default;
  explicit vxNmeaSentence(std::string_view text) { TakeText(text); }
  explicit vxNmeaSentence(Ref<vxString> text) { SetSentence(std::move(text)); }
  explicit vxNmeaSentence(vxNmeaSentence& other) : vxNmeaSentence{other.GetSentence()} {}

  // Takes the text up to its first CR LF. One that is shorter than a header leaves the sentence empty.
  void SetSentence(Ref<vxString> text);
  // Null for an empty sentence.
  Ref<vxString> Compose(bool with_line_end);
  Ref<vxString> GetSentence() { return Compose(false); }
  Ref<vxString> ToString() override { return GetSentence(); }
  // With CR LF.
  int32_t GetLength();
  // Empties the sentence, but for its start character.
  void Close() override;

  // Takes a command (for the talker "GP"), a full command or a header.
  void SetCommand(const vxString* command);
  void SetCommandText(const char* command) { SetCommand(command ? MakeRef<vxString>(command).get() : nullptr); }
  // Null when there is none.
  Ref<vxString> GetCommand();
  Ref<vxString> GetFullCommand();
  Ref<vxString> GetHeader();
  char GetStartChar() const { return start_char_; }
  NmeaSentenceType GetType() const { return type_; }
  // What the status field of an RMC, GLL or GGA sentence says.
  bool HasValidFix() const;

  int16_t GetFieldCount();
  // Null beyond the last field.
  Ref<vxString> GetField(int16_t number);

  // For decoding. A field that is not there reads as empty, and one without a number that the type can hold as 0.
  bool HasField(int32_t number) const { return number <= field_count_; }
  // Without those that somebody has appended behind the checksum.
  int32_t CountOwnFields() const;
  std::string_view Field(int32_t number) const {
    // Most reads find the fields already placed, and nothing set since.
    if (changed_fields_.empty() && number >= 1 && number < std::ssize(field_starts_)) return PlacedField(number);
    return FindField(number);
  }
  int16_t GetFieldShort(int32_t number) const {
    const int32_t value = GetFieldInt(number);
    return std::in_range<int16_t>(value) ? static_cast<int16_t>(value) : int16_t{0};
  }
  int32_t GetFieldInt(int32_t number) const { return ParseDecimal(Field(number)); }
  double GetFieldDouble(int32_t number) const { return ParseFiniteReal(Field(number)); }

  // Fields that are skipped are empty. Null only lengthens the sentence.
  void SetField(int16_t number, Ref<vxString> text);
  void SetFieldText(int16_t number, const char* text) { SetField(number, text ? MakeRef<vxString>(text) : nullptr); }
  void SetFieldInt(int16_t number, int32_t value) { SetField(number, vxString::FromInt(value)); }
  void SetFieldDouble(int16_t number, double value, int decimals);
  void SetFieldZeroPadded(int16_t number, int32_t value, int width);

 private:
  void TakeText(std::string_view text);
  void ParseFields() const;
  std::string_view FindField(int32_t number) const;
  std::string_view PlacedField(int32_t number) const {
    const uint32_t start = field_starts_[static_cast<size_t>(number) - 1];
    return std::string_view{source_}.substr(start, field_starts_[static_cast<size_t>(number)] - 1 - start);
  }
  Ref<vxString> HeaderFrom(size_t position);
  std::string_view Address() const;
  std::string BuildText() const;

  std::string source_;  // The text that was set, which holds every field that has not been set since.
  // Where each field starts in the source, and one place behind the end of the last; found when the first field is
  // read. Most sentences have few fields, whose places are kept in the object itself.
  static constexpr size_t kKeptFieldStarts = 24;
  mutable std::array<uint32_t, kKeptFieldStarts> kept_field_starts_{};
  mutable std::vector<uint32_t> more_field_starts_;
  mutable std::span<const uint32_t> field_starts_;
  std::map<int32_t, Ref<vxString>> changed_fields_;
  Ref<vxString> text_;  // What GetSentence gives; made when somebody asks.
  std::string header_;
  int32_t field_count_ = 0;
  NmeaSentenceType type_ = NmeaSentenceType::kOther;
  char start_char_ = '$';
  bool command_changed_ = false;
  bool dirty_ = false;  // The text must be composed again.
};

}  // namespace pelorus
