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

// A stream with every kind of damage between its sound sentences, which are listed without CR LF.
struct UntidyStream {
  std::string bytes;
  std::vector<std::string> sound;
};
UntidyStream MakeUntidyStream(int sound_count);

}  // namespace pelorus::test
