// What receivers say.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelorus::test {

// "$GPTXT,1*52" of "GPTXT,1", and the same with CR LF.
std::string NmeaSentence(std::string_view body, char start = '$');
inline std::string NmeaLine(std::string_view body) { return NmeaSentence(body) + "\r\n"; }

// A boat's receiver, which sends GGA, GSA, three GSV, RMC and VTG each second from 23:58:00 on 31 December 2023 on,
// while it crosses the equator and the meridian of Greenwich.
inline constexpr int kSentencesPerSecond = 7;
std::string VoyageLog(int seconds);

// Receivers of two generations, heard from before their first fix on and across a midnight.
enum class ReceiverKind {
  // NMEA 4.11 over five constellations, from 23:59:50 on 31 December 2023: fixes from the talker GN, a GSA for each
  // system with its ID, GSV cycles from GP, GL, GA, GB and GQ with a signal ID, RMC with the navigational status, and
  // dates, times, ZDA, TXT and a long proprietary sentence. It knows the time after one second and the place after
  // three; it stands still for three more seconds, with a speed but no course.
  kMultiConstellation,
  // NMEA 2.1 with GPS alone, from 23:59:55 on Saturday 9 March 2024, when a GPS week ends: each second opens with
  // GGA and GLL, which must take the date from the RMC before them; whole-second times, GSV cycles whose last message
  // is short, VTG without mode, and proprietary sentences. For two seconds it sends its last place with the status V.
  kOlder,
};
std::string ReceiverLog(ReceiverKind kind, int seconds);

// A stream with every kind of damage between its sound sentences, which are listed without CR LF.
struct UntidyStream {
  std::string bytes;
  std::vector<std::string> sound;

  // The sound sentences alone, as lines.
  std::string SoundLines() const;
};
UntidyStream MakeUntidyStream(int sound_count);

// A log as an untidy link delivers it: some lines lose a byte, their CR or their LF, are cut short, take in a NUL, a
// flipped bit or a binary burst, or come with a checksum in lower case; and binary bursts, overlong lines, cut lines
// and stray start characters come before others.
UntidyStream MakeUntidy(const std::string& log, unsigned seed);

}  // namespace pelorus::test
