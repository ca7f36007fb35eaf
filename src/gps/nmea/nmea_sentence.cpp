#include "gps/nmea/nmea_sentence.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "core/ascii.h"
#include "core/number_text.h"
#include "geo/dms.h"

namespace pelorus {
namespace {

constexpr Error kNullCommand{ErrorCode::kInvalidArgument, "Null command not allowed"};
constexpr Error kBadCommand{ErrorCode::kInvalidArgument, "Command must be 3 or 5 characters long"};

constexpr size_t kHeaderLength = 6;
constexpr size_t kFullCommandLength = 5;
constexpr size_t kCommandLength = 3;
constexpr size_t kLongestComposed = 255;
constexpr size_t kChecksumLength = 3;  // With the '*'.
constexpr int kWidestPadding = 12;

// Letters as one number, the last in the lowest byte: the header's last letters are then matched in one comparison.
constexpr uint64_t Packed(std::string_view letters) {
  uint64_t packed = 0;
  for (const char c : letters) packed = packed << 8 | static_cast<uint8_t>(CharToUpper(c));
  return packed;
}

struct NamedType {
  constexpr NamedType(std::string_view name, NmeaSentenceType named)
      : letters{Packed(name)}, mask{~uint64_t{0} >> (64 - 8 * name.size())}, type{named} {}

  uint64_t letters;
  uint64_t mask;  // As many low bytes as the name has letters.
  NmeaSentenceType type;
};

// Each name is matched against the end of the header, in this order.
constexpr NamedType kTypes[] = {
    {"RMC", NmeaSentenceType::kRmc},     {"GGA", NmeaSentenceType::kGga},     {"GLL", NmeaSentenceType::kGll},
    {"GSA", NmeaSentenceType::kGsa},     {"GSV", NmeaSentenceType::kGsv},     {"VTG", NmeaSentenceType::kVtg},
    {"QVPOS", NmeaSentenceType::kQvPos}, {"QVCMD", NmeaSentenceType::kQvCmd}, {"QVRET", NmeaSentenceType::kQvRet},
    {"QVVAL", NmeaSentenceType::kQvVal}, {"QVVER", NmeaSentenceType::kQvVer},
};

NmeaSentenceType TypeOf(std::string_view header) {
  // 'P' is no talker: it opens a maker's own sentence, such as $PGRMC, whose last letters mean nothing to us.
  if (header.size() != kHeaderLength || CharToUpper(header[1]) == 'P') return NmeaSentenceType::kOther;
  const uint64_t address = Packed(header.substr(1));
  for (const NamedType& named : kTypes) {
    if ((address & named.mask) == named.letters) return named.type;
  }
  return NmeaSentenceType::kOther;
}

// Eight bytes at a time, since every sentence is counted as it is taken. A byte of `x` below is zero where the word has
// a comma, and only a zero byte keeps its high bit clear in `(x & 0x7F..) + 0x7F.. | x`, with no carry between bytes.
size_t CountCommas(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  constexpr uint64_t kLow7 = kOnes * 0x7F;
  size_t count = 0;
  size_t at = 0;
  for (; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    const uint64_t x = word ^ (kOnes * ',');
    const uint64_t commas = ~(((x & kLow7) + kLow7) | x | kLow7);  // The high bit of each byte that was a comma.
    count += static_cast<size_t>(((commas >> 7) * kOnes) >> 56);   // Their sum, gathered in the top byte.
  }
  return count + static_cast<size_t>(std::ranges::count(text.substr(at), ','));
}

std::string_view UpToSeparator(std::string_view text, size_t start) {
  size_t end = start;
  while (end < text.size() && text[end] != ',' && text[end] != '*') ++end;
  return text.substr(start, end - start);
}

}  // namespace

std::string NmeaChecksum(std::string_view body) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  // Eight bytes at a time: the order of the bytes does not matter to an exclusive or.
  uint64_t words = 0;
  size_t at = 0;
  for (; at + sizeof words <= body.size(); at += sizeof words) {
    uint64_t word = 0;
    std::memcpy(&word, body.data() + at, sizeof word);
    words ^= word;
  }
  for (unsigned shift = 32; shift >= 8; shift /= 2) words ^= words >> shift;
  auto sum = static_cast<uint8_t>(words);
  for (const char c : body.substr(at)) sum ^= static_cast<uint8_t>(c);
  return {kDigits[sum >> 4], kDigits[sum & 0xF]};
}

double NmeaToDegrees(const vxString* text) {
  const Dms split = SplitNmeaAngle(text ? text->View() : "");
  return split.degrees + (split.minutes + split.seconds / 60) / 60;
}

void vxNmeaSentence::SetSentence(Ref<vxString> text) {
  Close();
  if (!text) return;
  TakeText(text->View());
  if (!source_.empty() && source_ == text->View()) text_ = std::move(text);
}

void vxNmeaSentence::TakeText(std::string_view text) {
  if (text.size() < kHeaderLength) return;
  source_ = text.substr(0, text.find(kNmeaLineEnd));
  header_.assign(source_, 0, kHeaderLength);
  if (!header_.empty()) start_char_ = header_[0];
  type_ = TypeOf(header_);
  field_count_ = static_cast<int32_t>(CountCommas(source_));
}

void vxNmeaSentence::Close() {
  ClearError();
  source_.clear();
  text_ = nullptr;
  field_starts_ = {};
  more_field_starts_.clear();
  changed_fields_.clear();
  header_.clear();
  field_count_ = 0;
  type_ = NmeaSentenceType::kOther;
  command_changed_ = dirty_ = false;
}

Ref<vxString> vxNmeaSentence::Compose(bool with_line_end) {
  ClearError();
  if (dirty_) text_ = vxString::FromBytes(BuildText());
  dirty_ = false;
  if (!text_ && !source_.empty()) text_ = vxString::FromBytes(source_);
  return text_ && with_line_end ? vxString::FromBytes(std::string{text_->View()}.append(kNmeaLineEnd)) : text_;
}

int32_t vxNmeaSentence::GetLength() {
  const auto line = Compose(true);
  return line ? line->Length() : 0;
}

// What stands between the start character and the fields. In a maker's own sentence it may have any length.
std::string_view vxNmeaSentence::Address() const {
  if (header_.empty()) return {};
  return command_changed_ ? std::string_view{header_}.substr(1) : UpToSeparator(source_, 1);
}

std::string vxNmeaSentence::BuildText() const {
  std::string text{start_char_};
  text += Address();
  for (int32_t number = 1; number <= field_count_ && text.size() < kLongestComposed; ++number) {
    text.append(",").append(Field(number));
  }
  if (text.size() + kChecksumLength > kLongestComposed) return text.substr(0, kLongestComposed);
  return text + '*' + NmeaChecksum(std::string_view{text}.substr(1));
}

void vxNmeaSentence::SetCommand(const vxString* command) {
  ClearError();
  const std::string text{command ? command->View() : ""};
  switch (text.size()) {
    case kCommandLength: header_ = "$GP" + text; break;
    case kFullCommandLength: header_ = '$' + text; break;
    case kHeaderLength: header_ = text; break;
    default: Fail(command ? kBadCommand : kNullCommand); return;
  }
  start_char_ = header_[0];
  type_ = TypeOf(header_);
  command_changed_ = dirty_ = true;
}

Ref<vxString> vxNmeaSentence::GetCommand() { return HeaderFrom(kHeaderLength - kCommandLength); }
Ref<vxString> vxNmeaSentence::GetFullCommand() { return HeaderFrom(kHeaderLength - kFullCommandLength); }
Ref<vxString> vxNmeaSentence::GetHeader() { return HeaderFrom(0); }

Ref<vxString> vxNmeaSentence::HeaderFrom(size_t position) {
  ClearError();
  return header_.size() == kHeaderLength ? vxString::FromBytes(header_.substr(position)) : nullptr;
}

bool vxNmeaSentence::HasValidFix() const {
  switch (type_) {
    case NmeaSentenceType::kRmc: return Field(2).starts_with('A');
    case NmeaSentenceType::kGll: return Field(6).starts_with('A');
    case NmeaSentenceType::kGga: return !Field(6).empty() && !Field(6).starts_with('0');
    default: return false;
  }
}

int16_t vxNmeaSentence::GetFieldCount() {
  ClearError();
  return static_cast<int16_t>(field_count_);
}

Ref<vxString> vxNmeaSentence::GetField(int16_t number) {
  ClearError();
  if (const auto changed = changed_fields_.find(number); changed != changed_fields_.end()) return changed->second;
  return HasField(number) ? vxString::FromBytes(Field(number)) : nullptr;
}

int32_t vxNmeaSentence::CountOwnFields() const {
  const size_t star = std::min(source_.find('*'), source_.size());
  return field_count_ - static_cast<int32_t>(std::ranges::count(std::string_view{source_}.substr(star), ','));
}

// Commas fall where no processor can predict them, so every byte is noted and only a comma moves on to the next place.
// The fields end at the checksum: what follows it belongs to no field, and reads as empty. One place more than there
// are fields lies just behind the end of the last, so that each field runs up to the comma before the next one's start.
void vxNmeaSentence::ParseFields() const {
  const size_t places = static_cast<size_t>(field_count_) + 1;
  uint32_t* starts = kept_field_starts_.data();
  if (places > kept_field_starts_.size()) {
    more_field_starts_.resize(places);
    starts = more_field_starts_.data();
  }
  // A text has fewer bytes than 32 bits count: it came through the interface, or from the assembler.
  const auto end = static_cast<uint32_t>(std::min(source_.find('*'), source_.size()));
  size_t found = 0;
  for (uint32_t i = 0; i < end; ++i) {
    starts[found] = i + 1;
    found += source_[i] == ',';
  }
  starts[found] = end + 1;
  field_starts_ = {starts, found + 1};
}

std::string_view vxNmeaSentence::FindField(int32_t number) const {
  if (const auto changed = changed_fields_.find(number); changed != changed_fields_.end()) {
    return changed->second->View();
  }
  if (number < 1 || !HasField(number)) return {};
  if (field_starts_.empty()) ParseFields();
  return number < std::ssize(field_starts_) ? PlacedField(number) : std::string_view{};
}

void vxNmeaSentence::SetField(int16_t number, Ref<vxString> text) {
  ClearError();
  if (text) {
    text->SetID(number);
    changed_fields_[number] = std::move(text);
    dirty_ = true;
  }
  field_count_ = std::max<int32_t>(field_count_, number);
}

void vxNmeaSentence::SetFieldDouble(int16_t number, double value, int decimals) {
  SetField(number, vxString::FromDouble(value, decimals));
}

void vxNmeaSentence::SetFieldZeroPadded(int16_t number, int32_t value, int width) {
  const int digits = std::clamp(width, 0, kWidestPadding) - (value < 0 ? 1 : 0);
  SetField(number, vxString::FromBytes(FormatInteger(value, digits)));
}

}  // namespace pelorus
