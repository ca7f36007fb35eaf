// What the typed views of GGA, GLL, RMC and VTG sentences share.
#pragma once

#include "core/object.h"
#include "gps/nmea/nmea_sentence.h"

namespace pelorus {

// A model reads a sentence of its own type into values, and writes its values as a sentence. Its Parse ignores null and
// other types. It has no lock, and sets no error.
class vxSentenceModel : public vxObject {
 public:
  // The same sentence again, until a value changes.
  Ref<vxNmeaSentence> Compose();
  // With CR LF.
  Ref<vxString> ToString() override { return Compose()->Compose(true); }
  // Back to the state after construction.
  void Close() override;

  bool GetValid() const { return valid_; }
  void SetValid(bool valid) { Change(valid_, valid); }

 protected:
  // Closes the model if the sentence is one to parse, and tells whether it is.
  bool BeginParse(const vxNmeaSentence* sentence, NmeaSentenceType type);
  // Sets the command and the fields of a new sentence.
  virtual void Write(vxNmeaSentence& sentence) const = 0;

  void Keep(Ref<vxNmeaSentence> sentence) { kept_ = std::move(sentence); }
  void MarkChanged() { kept_ = nullptr; }

  template <class Value>
  void Change(Value& member, Value value) {
    if (std::exchange(member, value) != value) MarkChanged();
  }

 private:
  Ref<vxNmeaSentence> kept_;  // Says what the values say; null when they have changed.
  bool valid_ = false;
};

}  // namespace pelorus
