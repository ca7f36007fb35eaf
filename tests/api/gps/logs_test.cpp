// The logs of receivers of several generations, whole and as untidy links deliver them.
#include <gmock/gmock.h>

#include "support/gps.h"

namespace pelorus::test {
namespace {

constexpr ReceiverKind kKinds[] = {ReceiverKind::kMultiConstellation, ReceiverKind::kOlder};

// All the events of a stream that is parsed in blocks of that size.
Texts EventsInBlocks(std::string_view stream, size_t block) {
  const Owned parser = NewParser();
  std::u16string units = Widen(stream);
  std::ranges::replace(units, u'\0', u'\u0100');  // Its low byte is a NUL.
  for (size_t at = 0; at < units.size(); at += block) NmeaParser_Parse(parser, units.substr(at, block).c_str());
  return EventsOf(parser, "");
}

TEST(Logs, LoseNothingSoundOnAnUntidyLink) {
  for (const ReceiverKind kind : kKinds) {
    const UntidyStream stream = MakeUntidy(ReceiverLog(kind, 40), 7);
    const Texts expected = EventsOf(NewParser(), stream.SoundLines());
    for (const size_t block : {size_t{1}, size_t{5}, size_t{300}, stream.bytes.size()}) {
      const Texts events = EventsInBlocks(stream.bytes, block);
      Texts sentences = events;
      std::erase_if(sentences, std::not_fn(IsSentence));
      EXPECT_EQ(sentences, stream.sound) << block;
      EXPECT_EQ(events, expected) << block;
    }
  }
}

}  // namespace
}  // namespace pelorus::test
