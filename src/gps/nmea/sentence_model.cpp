/*
 * Builds a sentence from the values on first demand and keeps it for later calls; a parse drops
 * it, but only once the new sentence has proved to fit.
 */
#include "gps/nmea/sentence_model.h"

namespace pelorus {

Ref<vxNmeaSentence> vxSentenceModel::Compose() {
  if (!kept_) {
    auto sentence = MakeRef<vxNmeaSentence>();
    Write(*sentence);
    kept_ = std::move(sentence);
  }
  return kept_;
}

void vxSentenceModel::Close() {
  kept_ = nullptr;
  valid_ = false;
}

bool vxSentenceModel::BeginParse(const vxNmeaSentence* sentence, NmeaSentenceType type) {
  if (!sentence || sentence->GetType() != type) return false;
  // Virtual, so the values of derived models go too.
  Close();
  return true;
}

}  // namespace pelorus
