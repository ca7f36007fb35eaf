// Sentences, and what a parser makes of text that it is given.
#include <gmock/gmock.h>

#include <future>

#include "support/gps.h"
#include "support/scratch.h"
#include "support/windows.h"

namespace pelorus::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The first number is 48 degrees and 7.038 minutes, so 48 + 7.038 / 60 = 48.1173; the second is 11
// + 31 / 60 = 11.5167, negative because it is west.
const std::string kPlace = "4807.038,N,01131.000,W";
// kPlace as a fix event prints it, with a space at either end so that it fits between a time and
// the two heights.
const std::string kDegrees = " 48.1173 -11.5167 ";

// The speed, course and variation of 3.1 west come out as "movement 22.4 84.4 -3.1". With status V
// the sentence gives no fix and ends the one there was.
std::string Rmc(const std::string& time, const std::string& date = "230394", const std::string& status = "A") {
  return "GPRMC," + time + ',' + status + ',' + kPlace + ",022.4,084.4," + date + ",003.1,W";
}
// The altitude 545.4 and the 46.9 behind it add up to 592.3, the second height of a 3D fix.
std::string Gga(const std::string& time, const std::string& quality = "1", const std::string& altitude = "545.4") {
  return "GPGGA," + time + ',' + kPlace + ',' + quality + ",08,0.9," + altitude + ",M,46.9,M,,";
}
std::string Gll(const std::string& time) { return "GNGLL," + kPlace + ',' + time + ",A,A"; }

// The events of one kind that sentences with these bodies give.
Texts Results(std::string_view kind, const Texts& bodies, PelorusNmeaParser* parser) {
  // All the bodies go through one parser in one text, so the date, height or satellites that one
  // sentence leaves behind can act on the next. Tests of such carrying over rely on this.
  std::string text;
  for (const std::string& body : bodies) text += NmeaLine(body);
  Texts events = EventsOf(parser, text);
  std::erase_if(events, [&](const std::string& event) { return !event.starts_with(kind); });
  return events;
}
Texts Results(std::string_view kind, const Texts& bodies) { return Results(kind, bodies, NewParser()); }

// A block is passed on by c_str(), which would end at a NUL and lose the rest of the block, hence
// the swap for a unit that is not zero. The events are fetched only after the last block.
Texts SentencesIn(std::string_view stream, size_t block, bool checksum_mandatory = true) {
  const Owned parser = NewParser();
  // Any value but 0 has to count as true, so 2 is given and not 1.
  NmeaParser_SetChecksumMandatory(parser, checksum_mandatory ? 2 : 0);
  std::u16string units = Widen(stream);
  std::ranges::replace(units, u'\0', u'\u0100');  // Its low byte is a NUL.
  for (size_t at = 0; at < units.size(); at += block) NmeaParser_Parse(parser, units.substr(at, block).c_str());
  Texts events = EventsOf(parser, "");
  std::erase_if(events, std::not_fn(IsSentence));
  return events;
}

std::string FieldOf(PelorusNmeaSentence* sentence, int number) {
  BSTR text = nullptr;
  NmeaSentence_Fields(sentence, number, &text);
  return TakeText(text);
}

TEST(Sentence, IsReadByFieldAndComesBackAsItWasGiven) {
  const Owned sentence{NmeaSentence_New(), NmeaSentence_Delete};
  // The text ends at the first line end, so the second sentence is dropped. The checksum of this
  // one would be 3D, but *00 is kept: reading does not verify it.
  NmeaSentence_SetSentence(sentence, u"$GNGLL,1,,three*00\r\n$GPGGA,4");
  EXPECT_EQ(Get(NmeaSentence_GetSentence, sentence), "$GNGLL,1,,three*00");
  EXPECT_EQ(Get(NmeaSentence_GetCommand, sentence), "GLL");
  EXPECT_EQ(Get(NmeaSentence_GetFullCommand, sentence), "GNGLL");
  EXPECT_EQ(NmeaSentence_GetFieldCount(sentence), 3);
  Texts fields;
  // Fields count from 1. The numbers -1, 0 and 4 lie outside the three fields and read as empty,
  // just like field 2, which is there but blank.
  for (int number = -1; number <= 4; ++number) fields.push_back(FieldOf(sentence, number));
  EXPECT_THAT(fields, ElementsAre("", "", "1", "", "three", ""));

  // A line end was lost: nothing behind the checksum is a field of this sentence.
  NmeaSentence_SetSentence(sentence, u"$GPGLL,4916.45,N,12311.12,W,225444,A*31GPRMC,123519,A*6A");
  fields.clear();
  for (int number = 5; number <= 8; ++number) fields.push_back(FieldOf(sentence, number));
  EXPECT_THAT(fields, ElementsAre("225444", "A", "", ""));

  // An address of four letters with no field, a text whose first line is empty, and null each
  // leave an empty sentence. The cast gives the list one element type, which a bare nullptr would
  // prevent.
  for (const char16_t* text : {u"$GPGG", u"\r\n$GPGGA,1", static_cast<const char16_t*>(nullptr)}) {
    NmeaSentence_SetSentence(sentence, text);
    EXPECT_EQ(Get(NmeaSentence_GetSentence, sentence) + Get(NmeaSentence_GetCommand, sentence), "");
    EXPECT_EQ(NmeaSentence_GetFieldCount(sentence), 0);
  }
}

TEST(Sentence, IsComposedAfterAChange) {
  const Owned sentence{NmeaSentence_New(), NmeaSentence_Delete};
  const auto text = [&] { return Get(NmeaSentence_GetSentence, sentence); };
  NmeaSentence_SetCommand(sentence, u"GGA");
  // Setting field 2 creates an empty field 1 before it, while field 0 is ignored. A three letter
  // command gets the talker GP. The checksum covers what lies between $ and *: the two commas
  // cancel out, and GPGGA gives 56, which with T (54) makes 02.
  NmeaSentence_SetField(sentence, 2, u"T");
  NmeaSentence_SetField(sentence, 0, u"never written");
  EXPECT_EQ(text(), "$GPGGA,,T*02");
  NmeaSentence_SetFullCommand(sentence, u"!AIVDM");
  // Four characters are refused, and the command set before must survive the error, as must the
  // fields.
  NmeaSentence_SetCommand(sentence, u"FOUR");
  EXPECT_EQ(ErrorOf(sentence), "10003 Command must be 3 or 5 characters long");
  EXPECT_EQ(text(), NmeaSentence("AIVDM,,T", '!'));

  // Addresses of unusual length are kept when a field changes, and the stale *7F gives way to a
  // checksum computed anew.
  for (const std::string address : {"PABC", "PABC100"}) {
    NmeaSentence_SetSentence(sentence, Widen('$' + address + ",00,1*7F").c_str());
    NmeaSentence_SetField(sentence, 2, u"2");
    EXPECT_EQ(text(), NmeaSentence(address + ",00,2"));
  }
  // Five characters replace the whole address, talker included, and leave the fields alone.
  NmeaSentence_SetCommand(sentence, u"QVPOS");
  EXPECT_EQ(text(), NmeaSentence("QVPOS,00,2"));

  // "$QVPOS,00," takes 10 characters, so the field is filled up to the wanted length. A composed
  // sentence holds at most 255: 252 leaves just enough room for the three of the checksum, 253
  // stays without one, and 400 is cut.
  for (const auto& [length, composed] : {std::pair{252, 255u}, {253, 253u}, {400, 255u}}) {
    NmeaSentence_SetField(sentence, 2, std::u16string(length - 10, u'x').c_str());
    EXPECT_EQ(text().size(), composed);
    EXPECT_EQ(text().find('*') != std::string::npos, length == 252);
  }
}

TEST(Framing, GivesEverySoundSentenceAndNoOtherInBlocksOfAnySize) {
  const UntidyStream stream = MakeUntidyStream(300);
  // The expected list is the same for each size, so a sentence may be cut at any point between two
  // calls. 2049 is one more than the longest line that is accepted.
  for (const size_t block : {size_t{1}, size_t{7}, size_t{256}, size_t{2049}, stream.bytes.size()}) {
    EXPECT_EQ(SentencesIn(stream.bytes, block), stream.sound) << block;
  }
}

TEST(Framing, DecidesTheBorderCasesAlikeWholeAndByteByByte) {
  const std::string sound = NmeaSentence("GPTXT,abd");  // Its checksum is 04.
  // Its question mark and the one in the text that follows it in the stream are nine places apart,
  // just like the ends of an insert, yet the sentence has to come out whole.
  const std::string asking = NmeaSentence("GPTXT,why?");
  // With the $, the address and comma, the checksum and the line end this makes 1 + 6 + 2036 + 3 +
  // 2 = 2048 characters. One more x and the line is dropped, but the sentence after it is still
  // found.
  const std::string longest = NmeaSentence("GPTXT," + std::string(2036, 'x'));
  // Eight characters between two question marks are an insert that is taken out, even when they
  // hold a line end or a $. The insert stays when the sentence is sound with it, as *73 is for the
  // AIVDM one. A lone CR or LF ends no line, and a lower case checksum digit is refused although
  // 0a is the right value for "GPTXT,abj".
  const std::pair<std::string, Texts> cases[] = {
      {"$GPTXT,a?1\r\n$5678?bd*04\r\n", {sound}},
      {"$GPTXT,a?12345678??12345678?bd*04\r\n", {sound}},
      {"$GPGGA,1?" + sound + "\r\n", {sound}},
      {asking + "\r\n123?567890", {asking}},
      {sound + "\r" + sound + "\n" + sound + "\r\n", {sound}},
      // Text behind the checksum's digits means that a line end was lost; blanks, tabs and CRs there do not.
      {sound + ",1700000000\r\n" + sound + " x\r\n" + sound + "\xFF\r\n" + sound + "*04\r\n" + sound + "\r\n", {sound}},
      {sound + " \r\n" + sound + "\r\r\n" + sound + "\t \r\r\n" + sound + "\r \r\n" + "$GPTXT,abd*0 4\r\n",
       {sound + ' ', sound + '\r', sound + "\t \r", sound + "\r "}},
      {NmeaSentence("GPGLL,4916.45,N,12311.12,W,225444,A") +
           NmeaLine("GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W").substr(1),
       {}},
      {sound + '\0' + "\r\n", {}},
      {"$GPGGA,1!AIVDM,?12345678?*73\r\n", {"!AIVDM,?12345678?*73"}},
      {"$GPTXT,abd\r\n$GPTXT,abd*05\r\n$GPTXT,abj*0a\r\n", {}},
      {"$GPTXT,a\xB3*\r\n", {}},
      {longest + "\r\n" + NmeaLine("GPTXT," + std::string(2037, 'x')) + sound + "\r\n", {longest, sound}},
  };
  for (const auto& [stream, expected] : cases) {
    EXPECT_EQ(SentencesIn(stream, stream.size()), expected) << stream;
    EXPECT_EQ(SentencesIn(stream, 1), expected) << stream;
  }
  // When the checksum is not mandatory, a missing one and a wrong one both pass, and the text
  // comes back unchanged.
  EXPECT_THAT(SentencesIn("$GPTXT,abd\r\n$GPTXT,abd*05\r\n", 5, false), ElementsAre("$GPTXT,abd", "$GPTXT,abd*05"));
}

TEST(Events, ComeInOrderToTheQueueOrToTheWindow) {
  const ScratchHome home;
  const std::string text =
      NmeaLine(Rmc("123519.5")) + NmeaLine("PGRMC,A,218.8") + NmeaLine(Rmc("123520", "230394", "V"));
  // What a sentence yields comes before the sentence itself: first a change of status, then the
  // fix, then the movement. The proprietary sentence gives nothing but itself, and the void one
  // takes the fix away.
  const Texts expected = {"port 0 0 fix",
                          "fix 2D 1994-3-23 12:35:19.500" + kDegrees + "0 0",
                          "movement 22.4 84.4 -3.1",
                          NmeaSentence(Rmc("123519.5")),
                          NmeaSentence("PGRMC,A,218.8"),
                          "port 0 0",
                          NmeaSentence(Rmc("123520", "230394", "V"))};
  const Owned parser = NewParser();
  EXPECT_EQ(EventsOf(parser, text), expected);

  HWND window = HostWindow_Create(u"events", 1, 1);
  NmeaParser_SetCallbackHWND(parser, window);
  // The last sentence left the parser without a fix, so the same text starts from the same status
  // and has to give the same events again.
  Parse(parser, text);
  Texts posted;
  // The window was made on this thread, so its messages are found here. Using the callback message
  // as both ends of the filter leaves other messages alone.
  for (MSG message; PeekMessageW(&message, window, PELORUS_WM_CALLBACK, PELORUS_WM_CALLBACK, PM_REMOVE);) {
    posted.push_back(DescribeEvent(message.wParam, reinterpret_cast<PelorusObject*>(message.lParam)));
  }
  EXPECT_EQ(posted, expected);

  HostWindow_Destroy(window);
  Parse(parser, text);  // These have nowhere to go, and must not leak.
  // Without a window the events go to the queue again, which must hold none of those meant for the
  // window.
  NmeaParser_SetCallbackHWND(parser, nullptr);
  EXPECT_THAT(EventsOf(parser, ""), IsEmpty());
}

TEST(Fix, BorrowsItsHeightOnlyFromAGgaThatHadOne) {
  const std::string flat = "fix 2D 0-0-0 0:0:1.0" + kDegrees + "0 0";
  const std::string high = "fix 3D 0-0-0 0:0:1.0" + kDegrees + "545.4 592.3";
  // The first GLL has no height to borrow. After the GGA, both the GLL and the RMC take its 545.4
  // and 592.3 and become 3D.
  EXPECT_THAT(Results("fix", {Gll("1"), Gga("1", "6"), Gll("1"), Rmc("1", "")}), ElementsAre(flat, high, high, high));
  // Quality 0 gives no fix, hence two events for three sentences, and it also discards the height
  // that was remembered.
  EXPECT_THAT(Results("fix", {Gga("1"), Gga("1", "0"), Gll("1")}), ElementsAre(high, flat));
  // A GGA without an altitude is a 2D fix, and the older height is forgotten with it.
  EXPECT_THAT(Results("fix", {Gga("1"), Gga("1", "1", ""), Gll("1")}),
              ElementsAre(high, testing::StartsWith("fix 2D"), flat));
  // No fix comes of a missing quality, a missing position, half a position or a sentence without
  // fields.
  EXPECT_THAT(
      Results("fix", {Gga("1", ""), "GPGGA,1,,,,,1,08,0.9,5,M,4,M,,", "GPRMC,1,A,4807.038,N,,,0,0,230394", "GPGLL"}),
      IsEmpty());
}

TEST(Fix, CarriesTheDateOnAcrossMidnight) {
  // A time that falls back from late evening to early morning moves the date on by a day, across
  // the ends of months, leap years and centuries. Going from 13:00 back to 1:00 does not. An empty
  // time must not be taken for midnight, or the fifth case would end on 1 July. No date stays no
  // date, and the impossible 31 February is not advanced.
  const std::pair<Texts, std::string> cases[] = {
      {{Rmc("100000", "300609"), Gga("100001")}, "2009-6-30 10:0:1.0"},
      {{Rmc("235959", "311299"), Gga("000000"), Gll("000001")}, "2000-1-1 0:0:1.0"},
      {{Rmc("235960", "280224"), Rmc("000000", "")}, "2024-2-29 0:0:0.0"},
      {{Rmc("130000", "300609"), Gga("010000")}, "2009-6-30 1:0:0.0"},
      {{Rmc("230000", "300609"), "GPRMC,,V,,,,,,,,,", Gga(""), Gga("230001")}, "2009-6-30 23:0:1.0"},
      {{Gga("235959"), Gga("000000")}, "0-0-0 0:0:0.0"},
      {{Rmc("235959", "310299"), Gga("000000")}, "1999-2-31 0:0:0.0"},
  };
  // Only the last fix counts. The "D " before the time ties the match to the start of the date.
  for (const auto& [bodies, time] : cases) EXPECT_THAT(Results("fix", bodies).back(), testing::HasSubstr("D " + time));
}

TEST(Fix, IsOnTheParsersDatum) {
  const Owned parser = NewParser();
  NmeaParser_SetNoEvents(parser, true);
  NmeaParser_SetGpsDatum(parser, PELORUS_DATUM_ED50);
  // A refused datum must leave the earlier choice in force, which the fix below then shows.
  for (const int datum : {0, int{PELORUS_DATUM_CUSTOM}, 30}) {
    NmeaParser_SetGpsDatum(parser, datum);
    EXPECT_EQ(ErrorOf(parser), "10003 Unknown datum!");
  }
  Parse(parser, NmeaLine(Gll("1")));
  const Owned fix{NmeaParser_GetGpsFix(parser, 0, 0), GpsFix_Delete};
  const Owned position{GpsFix_GetPosition(fix), Position_Delete};
  EXPECT_EQ(Position_GetDatum(position), PELORUS_DATUM_ED50);
  // The latitude is the one in the sentence: the datum labels the position and does not shift it.
  EXPECT_NEAR(Latitude(position), 48.1173, 1e-12);
}

TEST(Fields, ThatAreNoNumbersOrHugeReadAsZero) {
  // The last two are too large for a double and would turn into infinities.
  for (const std::string x : {"nan", "inf", "-1e999", "1e999"}) {
    EXPECT_THAT(Results("fix", {Words("GPGGA,", x, ',', x, ",N,", x, ",E,1,", x, ',', x, ',', x, ",M,", x, ",M,,")}),
                ElementsAre("fix 3D 0-0-0 0:0:0.0 0 0 0 0"));
    EXPECT_THAT(Results("movement", {Words("GPVTG,", x, ",T,", x, ",M,", x, ",N")}), ElementsAre("movement 0 0 0"));
  }
  // 65541 is 65536 + 5, so a number cut to 16 bits would show up as satellite 5. Instead that
  // satellite is left out.
  EXPECT_THAT(Results("sky", {"GPGSV,1,1,2,65541,1,2,3,7,99999999999,nan,4"}), ElementsAre("sky 7/0/0/4"));
}

TEST(Movement, ComesFromAVtgThatHasOne) {
  // The variation is the true course less the magnetic one, brought to between -180 and 180: 0 -
  // 357 = -357 becomes 3, and 10 - 190 stays in range as 180. A course of 0 on the magnetic side
  // counts as not given. Sentences without numbers, with mode N or without unit letters give
  // nothing.
  EXPECT_THAT(
      Results("movement", {"GPVTG,0.0,T,357.0,M,5,N,9,K", "GPVTG,359,T,1,M,5,N", "GPVTG,10,T,190,M,5,N",
                           "GPVTG,,T,,M,0.1,N,0.2,K,A", "GPVTG,20,T,0,M,5,N", "GPVTG,,T,,M,,N,,K",
                           "GPVTG,0,T,,M,0,N,0,K,N", "GPVTG,54.7,34.4,5.5,10.2"}),
      ElementsAre("movement 5 0 3", "movement 5 359 -2", "movement 5 10 180", "movement 0.1 0 0", "movement 5 20 0"));
}

TEST(Satellites, AreGatheredCycleByCycle) {
  // The second group of four is blank and is skipped, and satellite 12 has no signal strength,
  // which reads as 0.
  const std::string first = "GPGSV,2,1,03,01,40,083,46,,,,,12,07,344,";
  const std::string second = "GPGSV,2,2,03,14,22,228,45,1";
  const std::string cycle = "sky 1/40/83/46 12/7/344/0 14/22/228/45";
  const std::string gsa = "GPGSA,A,3,12,,,,,,,,,,,05,2.5,1.3,2.1";
  // The satellites in use come first, in the order of the GSA and marked with a star, even 5,
  // which no GSV mentions. The GSA serves one cycle only, so the second has no stars.
  EXPECT_THAT(Results("sky", {gsa, first, second, first, second}),
              ElementsAre("sky 12/7/344/0* 5/0/0/0* 1/40/83/46 14/22/228/45", cycle));
  // A part without its beginning is ignored, and a new first part discards the cycle left
  // incomplete.
  EXPECT_THAT(Results("sky", {second, "GPGSV,2,1,05,09,1,2,3", first, second}), ElementsAre(cycle));
  EXPECT_THAT(Results("sky", {"GLGSV,1,1,00", "GAGSV,1,1,01,07,15"}), ElementsAre("sky", "sky 7/15/0/0"));
  EXPECT_THAT(Results("quality", {gsa, "GPGSA,A,1"}), ElementsAre("quality P2.5 H1.3 V2.1", "quality P0 H0 V0"));
}

TEST(Satellites, AreNotMadeOfWhatFollowsTheChecksum) {
  const std::string stamped = NmeaSentence("GPGSV,1,1,01,01,40,083,46,1") + ",1700000000\r\n";
  EXPECT_THAT(EventsOf(NewParser(), stamped), ElementsAre());
  const Owned lenient = NewParser();
  NmeaParser_SetChecksumMandatory(lenient, 0);
  // The fields end at the asterisk, so the number behind it makes no satellite, though the
  // sentence itself is given with it.
  EXPECT_THAT(EventsOf(lenient, stamped), ElementsAre("sky 1/40/83/46", testing::EndsWith(",1700000000")));
}

TEST(Intervals, AreMeasuredInWholeSecondsOfFixTime) {
  const auto count = [](int interval, const Texts& times) {
    const Owned parser = NewParser();
    NmeaParser_EventInterval(parser, interval, PELORUS_EVENT_MOVEMENT);
    NmeaParser_EventInterval(parser, -5, PELORUS_EVENT_FIX);  // The clock goes on without fix events.
    Texts bodies;
    for (const std::string& time : times) bodies.push_back(Rmc(time));
    const size_t movements = Results("movement", bodies, parser).size();
    EXPECT_EQ(StatusOf(parser), "port 0 0");
    return movements;
  };
  // The times 10, 12 and 14 are due. Below, 999 milliseconds make 0 whole seconds and hold nothing
  // back, a time earlier than the last is due at once, 61 is no valid second and so cannot be
  // measured, and a negative interval turns the event off.
  EXPECT_EQ(count(2000, {"10", "11", "12", "13", "14"}), 3u);
  EXPECT_EQ(count(999, {"10", "10", "10.5"}), 3u);
  EXPECT_EQ(count(60000, {"10", "11", "05"}), 2u);
  EXPECT_EQ(count(60000, {"10", "61", "61"}), 3u);
  EXPECT_EQ(count(-1, {"10"}), 0u);

  const Owned parser = NewParser();
  NmeaParser_EventInterval(parser, 0, 4);
  EXPECT_EQ(ErrorOf(parser), "10003 Unknown event type!");
}

TEST(Getters, GiveTheLastResultOrWaitForTheNext) {
  const Owned parser = NewParser();
  EXPECT_EQ(NmeaParser_GetQuality(parser, 0), nullptr);
  EXPECT_EQ(ErrorOf(parser), "10006 NoEvents must be set!");
  NmeaParser_SetNoEvents(parser, true);
  EXPECT_EQ(Describe(NmeaParser_GetGpsFix(parser, 0, 0)), "none");
  Parse(parser, NmeaLine(Rmc("1")) + NmeaLine("GPGSV,1,1,01,07,15,2,3"));
  // A wait of 0 gives the last result whatever kind is asked for, here a 2D one. A longer wait
  // asks for a result still to come, so the next line finds none.
  EXPECT_THAT(Describe(NmeaParser_GetGpsFix(parser, 0, PELORUS_FIX_3D)), testing::StartsWith("fix 2D"));
  EXPECT_EQ(Describe(NmeaParser_GetGpsFix(parser, 10, 0)), "none");

  const Owned movement{NmeaParser_GetMovement(parser, 0), Movement_Delete};
  EXPECT_EQ(Speed(movement, PELORUS_SPEED_KILOMETRES_PER_HOUR), 22.4 * 1.85199631054099);
  EXPECT_EQ(Speed(movement, 4), 0);
  EXPECT_EQ(ErrorOf(movement), "10003 Invalid parameter!");
  const Owned sky{NmeaParser_GetSatellites(parser, 0), Satellites_Delete};
  // Positions count from 1 and there is one satellite, so these are the nearest on either side.
  for (const int position : {0, 2}) {
    EXPECT_EQ(Satellites_Item(sky, position), nullptr);
    EXPECT_EQ(ErrorOf(sky), "10004 Index out of bounds");
  }

  auto waiting = std::async([&] { return Describe(NmeaParser_GetGpsFix(parser, kPatienceMs, PELORUS_FIX_3D)); });
  // The other thread may begin to wait at any moment, so the sentences are repeated until it has
  // its answer. The 3D fix stands between two 2D ones, which must not satisfy it.
  while (waiting.wait_for(std::chrono::milliseconds{1}) != std::future_status::ready) {
    Parse(parser, NmeaLine(Gga("1", "1", "")) + NmeaLine(Gga("1")) + NmeaLine(Gga("1", "1", "")));
  }
  EXPECT_THAT(waiting.get(), testing::StartsWith("fix 3D"));
}

TEST(Parser, NeverWaitsForWhatCannotCome) {
  const Owned unused{NmeaParser_New(), NmeaParser_Delete};
  // The -1 shows that the code is written even when there is no event.
  int32_t code = -1;
  EXPECT_EQ(NmeaParser_GetEventData(unused, &code), nullptr);
  EXPECT_EQ(code, 0);
  NmeaParser_Close(unused);
  NmeaParser_Close(unused);
  NmeaParser_SetCallbackHWND(unused, nullptr);
  EXPECT_EQ(NextEvent(unused), "none");
  NmeaParser_SetPortEnabled(unused, true);
  EXPECT_EQ(ErrorOf(unused), "10006 Parser is closed");

  const Owned parser = NewParser();
  auto waiting = std::async([&] { return NextEvent(parser); });
  // The open parser keeps the thread waiting, and closing it from here is what sets the thread
  // free.
  EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds{20}), std::future_status::timeout);
  NmeaParser_Close(parser);
  EXPECT_EQ(waiting.get(), "none");
}

}  // namespace
}  // namespace pelorus::test
