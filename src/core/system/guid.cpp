#include "core/system/guid.h"

#include <bit>
#include <random>

#include "core/ascii.h"
#include "core/byte_reader.h"
#include "core/time/date_time.h"

namespace pelorus {
namespace {

constexpr int32_t kTextLength = 35;

// Where the two digits of each byte stand in the text. The first three groups have their high byte first.
constexpr uint8_t kDigitsOfByte[] = {6, 4, 2, 0, 11, 9, 16, 14, 19, 21, 23, 25, 27, 29, 31, 33};
constexpr std::string_view kHexDigits = "0123456789abcdef";

// File times count from 1601, and the times in GUIDs from 15 October 1582.
constexpr uint64_t kFileTimeOf1970 = 116'444'736'000'000'000;
constexpr uint32_t kHighTimeOffset = 0x146BF4;
constexpr uint32_t kVersionOne = 1u << 28;

uint8_t DigitValue(char c) { return CharIsHexDigit(c) ? static_cast<uint8_t>(kHexDigits.find(CharToLower(c))) : 0; }

// Only the first call's seed counts.
uint32_t Random16(uint32_t seed) {
  const Guard guard{ObjectLock()};
  static std::minstd_rand generator{seed};
  return generator() & 0xFFFF;
}

}  // namespace

void vxGuid::Generate() {
  const uint64_t time = kFileTimeOf1970 + vxDateTime::NowUtc()->Parts().ToMilliseconds() * kTicksPerMillisecond;
  const uint32_t high_time = static_cast<uint32_t>(time >> 32) + kHighTimeOffset;
  const uint32_t ticks = vxDateTime::TickCount();
  // Data4 is a random number, the tick count and another random number, each with its high byte first.
  const uint32_t first_half = Random16(high_time) << 16 | ticks >> 16;
  const uint32_t second_half = ticks << 16 | Random16(high_time);
  Set(static_cast<uint32_t>(time), high_time | kVersionOne, ReverseBytes(first_half), ReverseBytes(second_half));
}

void vxGuid::Set(uint32_t word0, uint32_t word1, uint32_t word2, uint32_t word3) {
  bytes_ = std::bit_cast<Bytes>(std::array{word0, word1, word2, word3});
  std::string text(kTextLength, '-');
  for (size_t i = 0; i < bytes_.size(); ++i) {
    text[kDigitsOfByte[i]] = kHexDigits[bytes_[i] >> 4];
    text[kDigitsOfByte[i] + 1] = kHexDigits[bytes_[i] & 0xF];
  }
  text_ = vxString::FromBytes(text);
}

void vxGuid::Parse(Ref<vxString> text) {
  if (!text || text->Length() != kTextLength) return;
  for (size_t i = 0; i < bytes_.size(); ++i) {
    const std::string_view digits = text->View().substr(kDigitsOfByte[i], 2);
    bytes_[i] = static_cast<uint8_t>(DigitValue(digits[0]) << 4 | DigitValue(digits[1]));
  }
  text_ = std::move(text);
}

}  // namespace pelorus
