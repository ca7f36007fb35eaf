#include "gps/nmea/nmea_assembler.h"

#include <algorithm>
#include <array>

#include "core/ascii.h"

namespace pelorus {
namespace {

// Some links put ten bytes, the first and last of them question marks, into the middle of a sentence.
constexpr size_t kInsertedRunLength = 10;

constexpr size_t kChecksumDigits = 2;
constexpr std::string_view kMayFollowChecksum = " \t\r";

// The bytes at which the walk has something to decide.
constexpr auto kIsMark = [] {
  std::array<bool, 256> marks{};
  for (const unsigned char c : {'$', '!', '?', '\n'}) marks[c] = true;
  return marks;
}();

}  // namespace

bool vxNmeaAssembler::AddBytes(std::string_view bytes) {
  const size_t done_with = std::min(start_, walk_);
  bytes_.erase(0, done_with);
  walk_ -= done_with;
  if (start_ != kNowhere) start_ = 0;
  found_ = {};
  bytes_ += bytes;
  return bytes.find('\n') != std::string_view::npos;
}

bool vxNmeaAssembler::NextSentence() {
  const auto is_mark = [](unsigned char c) { return kIsMark[c]; };
  for (;;) {
    walk_ = std::find_if(bytes_.begin() + walk_, bytes_.end(), is_mark) - bytes_.begin();
    if (start_ != kNowhere && walk_ - start_ >= kLongestSentence) start_ = kNowhere;
    if (walk_ == bytes_.size()) return false;
    if (bytes_[walk_] == '\n') {
      if (EndLine()) return true;
    } else if (bytes_[walk_] == '?') {
      if (!PassQuestionMark()) return false;
    } else {
      start_ = walk_++;
    }
  }
}

// Steps over a line feed, and tells whether a sound sentence ended with it.
bool vxNmeaAssembler::EndLine() {
  ++walk_;
  if (start_ == kNowhere || !CandidateUpTo(walk_).ends_with(kNmeaLineEnd)) return false;
  found_ = CandidateUpTo(walk_ - kNmeaLineEnd.size());
  start_ = kNowhere;
  return VerifyChecksum(found_);
}

// Steps over a question mark, or cuts out the run that it opens. False while too few bytes have come to tell which.
bool vxNmeaAssembler::PassQuestionMark() {
  if (start_ != kNowhere && bytes_[start_] == '$') {
    const std::string_view run = std::string_view{bytes_}.substr(walk_, kInsertedRunLength);
    const size_t line_end = run.find(kNmeaLineEnd);
    const bool sentence_is_whole = line_end != kNowhere && VerifyChecksum(CandidateUpTo(walk_ + line_end));
    if (!sentence_is_whole && run.size() < kInsertedRunLength) return false;
    if (!sentence_is_whole && run.ends_with('?')) {
      bytes_.erase(walk_, kInsertedRunLength);
      return true;
    }
  }
  ++walk_;
  return true;
}

bool vxNmeaAssembler::VerifyChecksum(std::string_view sentence) const {
  if (!checksum_mandatory_) return true;
  const size_t star = sentence.find('*', 1);
  if (star == kNowhere || sentence.find('\0') != kNowhere) return false;  // The sum cannot see a NUL.
  const std::string_view body = sentence.substr(1, star - 1);
  const std::string_view digits = sentence.substr(star + 1, kChecksumDigits);
  // The two digits end the sentence, but for the blanks, tabs and CRs that some receivers send before the line end.
  // Any other text behind them is the start of a sentence whose '$' and the line end before it were lost.
  const std::string_view behind = sentence.substr(star + 1 + digits.size());
  return body.find('\r') == kNowhere && digits == NmeaChecksum(body) &&
         behind.find_first_not_of(kMayFollowChecksum) == kNowhere;
}

std::string_view vxNmeaAssembler::FoundText() const { return UpToNul(found_); }

void vxNmeaAssembler::TakeSentenceInto(vxNmeaSentence* sentence) const {
  if (sentence) sentence->SetSentence(vxString::FromBytes(FoundText()));
}

}  // namespace pelorus
