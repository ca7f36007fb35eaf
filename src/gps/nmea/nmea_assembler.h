// From a stream of bytes to whole sentences.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/object.h"
#include "gps/nmea/nmea_sentence.h"

namespace pelorus {

// A sentence runs from '$' or '!' to CR LF. What lies between sentences, one that another start character cuts short,
// one that fails its checksum and one that is too long are dropped without a word. The result does not depend on how
// the stream is cut into blocks. One thread at a time may use it.
class vxNmeaAssembler final : public vxObject {
 public:
  // With CR LF.
  static constexpr size_t kLongestSentence = 2048;

  vxNmeaAssembler() { bytes_.reserve(2 * kLongestSentence); }

  // Hands `take` each sentence that the bytes complete. However many they are, it needs no more memory for them.
  template <class Take>
  void Feed(std::string_view bytes, Take take) {
    do {
      const std::string_view portion = bytes.substr(0, kLongestSentence);
      bytes.remove_prefix(portion.size());
      AddBytes(portion);
      while (NextSentence()) take(TakeSentence());
    } while (!bytes.empty());
  }

  // Each keeps all that it is given until it has been searched, and tells whether there was a line feed in it.
  bool AddBytes(std::string_view bytes);
  bool AddString(const vxString* text) { return text && AddBytes(text->View()); }
  bool AddText(const char* text) { return text && AddBytes(text); }

  bool NextSentence();
  // The sentence that was just found, without CR LF.
  Ref<vxNmeaSentence> TakeSentence() const { return MakeRef<vxNmeaSentence>(FoundText()); }
  void TakeSentenceInto(vxNmeaSentence* sentence) const;
  int16_t GetSentenceLength() const { return static_cast<int16_t>(found_.size()); }

  // Whether a sentence, given without CR LF, is let through. Unless the checksum is mandatory, every one is.
  bool VerifyChecksum(std::string_view sentence) const;
  void SetChecksumMandatory(bool mandatory) { checksum_mandatory_ = mandatory; }

 private:
  static constexpr size_t kNowhere = std::string::npos;

  std::string_view FoundText() const;
  std::string_view CandidateUpTo(size_t end) const { return std::string_view{bytes_}.substr(start_, end - start_); }
  bool EndLine();
  bool PassQuestionMark();

  std::string bytes_;
  size_t walk_ = 0;          // The first byte that has not been examined.
  size_t start_ = kNowhere;  // The start character of the sentence that the walk is in.
  std::string_view found_;
  std::atomic<bool> checksum_mandatory_{true};
};

}  // namespace pelorus
