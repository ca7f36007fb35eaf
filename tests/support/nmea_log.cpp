/*
 * Builds NMEA logs by arithmetic on the number of a second, and streams whose sentences are
 * damaged by a seeded random generator. Helpers print the bodies, NmeaSentence adds start
 * character and checksum, and Second gathers the sentences that ReceiverLog joins. Nothing reads
 * the clock, so equal arguments give equal bytes. The untidy streams list the sentences that
 * arrive whole beside the bytes. The order of their random draws shapes the result: one more draw
 * changes what follows.
 */
#include "support/nmea_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>
#include <sstream>
#include <vector>

namespace pelorus::test {
namespace {

// Holds at most 127 characters, and snprintf cuts off the rest silently, so the callers append
// long runs of commas as strings.
template <class... Values>
std::string Print(const char* format, Values... values) {
  char text[128];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(text, sizeof text, format, values...);
#pragma GCC diagnostic pop
  return text;
}

std::string Angle(double degrees, int width, const char* sides) {
  const int whole = static_cast<int>(std::abs(degrees));
  return Print("%0*d%08.5f,%c", width, whole, (std::abs(degrees) - whole) * 60, sides[degrees < 0]);
}

// Twelve satellites with even numbers, four a message: the second message lists 10, 12, 14 and 16.
std::string SkyAt(int second) {
  std::string lines = NmeaLine(Print("GPGSA,A,3,02,04,06,08,10,12,14,,,,,,2.%d,1.%d,1.7", second % 10, second % 7));
  for (int message = 1; message <= 3; ++message) {
    std::string body = Print("GPGSV,3,%d,12", message);
    for (int prn = 8 * message - 6; prn <= 8 * message; prn += 2) {
      body += Print(",%02d,%02d,%03d,%02d", prn, 3 * prn + 5, (14 * prn + second) % 360, 20 + (prn + second) % 30);
    }
    lines += NmeaLine(body);
  }
  return lines;
}

std::string Damaged(std::string line, std::mt19937& random) {
  // Falls after the first seven characters, such as "$GNRMC,", and before the star, which is fifth
  // from the end. The line must therefore have its CR LF and more than 13 characters.
  const size_t inside = 7 + random() % (line.size() - 13);
  switch (random() % 6) {
    case 0: return line.substr(0, inside);
    case 1: return line.substr(inside);
    case 2: return line.insert(inside, 1, '\0');
    // Goes between the two digits of the checksum.
    case 3: return line.replace(line.size() - 3, 0, "\xB5\x62");
    case 4: return '$' + std::string(3000, 'x');
    default: line[inside] ^= 0x80; return line;
  }
}

// Up to 299 bytes of any value, so it can be empty or hold line ends and start characters.
std::string BinaryBurst(std::mt19937& random) {
  std::string burst(random() % 300, '\0');
  for (char& c : burst) c = static_cast<char>(random());
  return burst;
}

// A receiver's sentences of one second, in the order in which it sends them.
class Second {
 public:
  Second(std::time_t start, int second) : second_{second} {
    const std::time_t now = start + second;
    gmtime_r(&now, &utc_);
  }

  int Number() const { return second_; }
  std::string Time(const char* seconds_format = "%02d%02d%02d.00") const {
    return Print(seconds_format, utc_.tm_hour, utc_.tm_min, utc_.tm_sec);
  }
  std::string Date() const { return Print("%02d%02d%02d", utc_.tm_mday, utc_.tm_mon + 1, utc_.tm_year % 100); }
  std::string Zda() const { return Print(",%02d,%02d,%04d,00,00", utc_.tm_mday, utc_.tm_mon + 1, utc_.tm_year + 1900); }

  void Add(const std::string& body) { log_ += NmeaLine(body); }
  std::string Log() const { return log_; }

 private:
  int second_;
  std::tm utc_{};
  std::string log_;
};

struct Constellation {
  const char* talker;
  int system;  // Its ID in GSA.
  int signal;  // The ID in GSV of the signal that is reported.
  std::vector<int> prns;
};

// PRN 81 has no orbit yet, and every third satellite no signal.
std::string InView(int prn, int second) {
  // The lone comma keeps both fields but leaves them empty, so each satellite takes four fields.
  // 81 also divides by three and gives ",81,,,".
  const std::string place =
      prn == 81 ? "," : Print("%02d,%03d", (7 * prn + second / 4) % 90, (23 * prn + second) % 360);
  const std::string signal = prn % 3 == 0 ? "" : Print("%02d", 20 + (prn + second) % 30);
  return Print(",%02d,", prn) + place + ',' + signal;
}

// One GSV cycle: four satellites a message, and the last message as short as it comes. Without any, one message.
void AddGsv(Second& second, const std::string& talker, const std::vector<int>& prns, const std::string& signal) {
  // Rounds up: ten satellites take three messages of 4, 4 and 2, and none still takes one message
  // that says 00.
  const int messages = std::max<int>(1, (std::ssize(prns) + 3) / 4);
  for (int message = 1; message <= messages; ++message) {
    std::string body = talker + Print("GSV,%d,%d,%02d", messages, message, static_cast<int>(prns.size()));
    for (size_t i = 4 * (message - 1); i < std::min<size_t>(prns.size(), 4 * message); ++i) {
      body += InView(prns[i], second.Number());
    }
    second.Add(body + signal);
  }
}

// The satellites with a signal, as GSA lists them in twelve places.
std::string InUse(const std::vector<int>& prns) {
  constexpr size_t kPlaces = 12;
  std::string places;
  size_t count = 0;
  for (const int prn : prns) {
    // Must skip the same satellites that InView gives no signal. The first list below leaves 2, 5,
    // 7, 13, 20 and 29, and six commas fill the other places.
    if (prn % 3 == 0 || prn == 81 || count == kPlaces) continue;
    places += Print(",%02d", prn);
    ++count;
  }
  return places + std::string(kPlaces - count, ',');
}

std::string MultiConstellationSecond(int number) {
  static const Constellation kSkies[] = {
      {"GP", 1, 1, {2, 5, 7, 9, 13, 15, 18, 20, 24, 29}},
      {"GL", 2, 1, {65, 66, 72, 73, 79, 80, 81}},
      {"GA", 3, 7, {3, 5, 13, 15, 21, 26}},
      {"GB", 4, 1, {6, 14, 23, 28}},
      {"GQ", 5, 1, {2}},
  };
  constexpr std::time_t kStart = 1704067190;
  Second second{kStart, number};
  // The state follows from the number alone: second 0 knows neither time nor place, 1 and 2 the
  // time, 3 to 5 also the place, and from 6 on there is a course.
  const bool timed = number >= 1, placed = number >= 3, moving = number >= 6;
  const std::string time = timed ? second.Time() : "";
  // Three commas make four empty fields, as many as the two angles fill, so later fields keep
  // their positions.
  const std::string place =
      placed ? Angle(59.3187 + number * 1e-5, 2, "NS") + ',' + Angle(18.0757 + number * 2e-5, 3, "EW") : ",,,";
  const double knots = moving ? 4 + number % 10 / 5.0 : 0.012 * (number % 4);
  const std::string speed = placed ? Print("%.3f", knots) : "";
  const std::string course = moving ? Print("%.2f", 40 + number % 50 * 1.5) : "";

  second.Add("GNRMC," + time + (placed ? ",A," : ",V,") + place + ',' + speed + ',' + course + ',' +
             (timed ? second.Date() : "") + ",,," + (placed ? "A" : "N") + ",V");
  second.Add(placed ? "GNVTG," + course + ",T,,M," + Print("%.3f,N,%.3f,K,A", knots, knots * 1.852)
                    : "GNVTG,,,,,,,,,N");
  second.Add("GNGGA," + time + ',' + place +
             (placed ? Print(",1,12,0.6%d,%.1f,M,24.1,M,,", number % 10, 20 + number * 0.1) : ",0,00,99.99,,,,,,"));
  for (const Constellation& sky : kSkies) {
    second.Add(placed ? "GNGSA,A,3" + InUse(sky.prns) +
                            Print(",1.3%d,0.6%d,1.1%d,%d", number % 7, number % 10, number % 3, sky.system)
                      : "GNGSA,A,1" + InUse({}) + Print(",99.99,99.99,99.99,%d", sky.system));
  }
  for (const Constellation& sky : kSkies) {
    // Before the time is known, each system still sends one message with zero satellites and its
    // signal ID.
    AddGsv(second, sky.talker, timed ? sky.prns : std::vector<int>{}, Print(",%d", sky.signal));
  }
  second.Add("GNGLL," + place + ',' + time + (placed ? ",A,A" : ",V,N"));
  if (timed) second.Add("GNZDA," + time + second.Zda());
  if (number == 0) second.Add("GNTXT,01,01,02,ANTENNA OK");
  // Comes first in second 2, when there is a time but no place. The commas alone are more than
  // Print can hold.
  if (number % 5 == 2) second.Add("PVLKS,00," + time + ',' + place + std::string(150, ',') + "NF");
  return second.Log();
}

std::string OlderSecond(int number) {
  constexpr std::time_t kStart = 1710028795;
  static const std::vector<int> kPrns = {4, 5, 9, 12, 17, 20, 24, 25, 29};
  Second second{kStart, number};
  const bool fixed = number >= 2;
  const std::string time = second.Time("%02d%02d%02d");
  // Filled in before the fix too, so a reader has to go by the status and not by empty fields.
  const std::string place = Angle(41.41494 + number * 2e-5, 2, "NS") + ',' + Angle(-81.86140 - number * 1e-5, 3, "EW");
  const double course = fixed ? 54.7 + number : 0;
  const double knots = fixed ? 5.5 : 0;

  second.Add("GPGGA," + time + ',' + place +
             Print(",%d,%02d,1.%d,280.%d,M,-34.0,M,,", fixed, fixed ? 7 : 3, number % 10, number % 10));
  second.Add("GPGLL," + place + ',' + time + (fixed ? ",A" : ",V"));
  // Lists the members of kPrns that do not divide by three, since InView gives the others no
  // signal. Here empty places also stand between the numbers, where InUse puts them all last.
  second.Add("GPGSA,A," + std::string(fixed ? "3" : "1") + ",04,05,,17,20,,,25,29,,,,2.5,1.3,2.1");
  AddGsv(second, "GP", kPrns, "");
  second.Add("GPRMC," + time + (fixed ? ",A," : ",V,") + place + Print(",%05.1f,%05.1f,", knots, course) +
             second.Date() + ",011.3,W");
  // The magnetic course is the true one plus the 11.3 degrees of west variation in RMC.
  second.Add(Print("GPVTG,%05.1f,T,%05.1f,M,%05.1f,N,%05.1f,K", course, course + 11.3, knots, knots * 1.852));
  second.Add("PVRME,15.0,M,22.5,M,27.0,M");
  second.Add("PVRMZ,919,f,3");
  if (number == 0) second.Add("PVRMC,A,218.8,100,,,,,,,1,1,2,4,30");
  return second.Log();
}

// A burst that damages the sentence that it lands in: one in 256 bursts would leave its checksum as it was, and one
// with a start character or a '*' would begin a sentence or a checksum of its own, which could pass as well.
std::string Spoiling(std::string burst) {
  std::erase_if(burst, [](char c) { return c == '$' || c == '!' || c == '*'; });
  char sum = 0;
  for (const char c : burst) sum ^= c;
  // An empty burst also sums to zero and becomes a single x.
  return sum == 0 ? burst + 'x' : burst;
}

}  // namespace

std::string ReceiverLog(ReceiverKind kind, int seconds) {
  std::string log;
  for (int second = 0; second < seconds; ++second) {
    log += kind == ReceiverKind::kMultiConstellation ? MultiConstellationSecond(second) : OlderSecond(second);
  }
  return log;
}

std::string NmeaSentence(std::string_view body, char start) {
  unsigned sum = 0;
  // Covers the body alone, without start character and star. Unsigned bytes keep the sum below
  // 256, so that two digits are printed even for bytes from 0x80 on.
  for (const unsigned char c : body) sum ^= c;
  return start + std::string{body} + Print("*%02X", sum);
}

std::string VoyageLog(int seconds) {
  constexpr std::time_t kStart = 1704067080;
  std::string log;
  for (int second = 0; second < seconds; ++second) {
    const std::time_t now = kStart + second;
    std::tm utc{};
    gmtime_r(&now, &utc);
    const std::string time = Print("%02d%02d%02d.250,", utc.tm_hour, utc.tm_min, utc.tm_sec);
    const std::string date = Print(",%02d%02d%02d", utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100);
    // The latitude changes sign about every 63 seconds and the longitude first after about 47, so
    // a log of 190 seconds has been in all four quadrants.
    const std::string place =
        Angle(1.3 * std::sin(second / 20.0), 2, "NS") + ',' + Angle(2.7 * std::cos(second / 30.0), 3, "EW");
    const double knots = 5 + second % 40 / 4.0;
    const double course = (10 + 7 * second) % 360 + 0.5;
    log += NmeaLine("GPGGA," + time + place + Print(",1,07,1.%d,%.1f,M,17.2,M,,", second % 7, second % 9 - 2.5));
    log += SkyAt(second);
    log += NmeaLine("GPRMC," + time + "A," + place + Print(",%.2f,%.1f", knots, course) + date + ",4.5,W,A");
    log += NmeaLine(Print("GPVTG,%.1f,T,,M,%.2f,N,%.2f,K,A", course, knots, knots * 1.852));
  }
  return log;
}

UntidyStream MakeUntidyStream(int sound_count) {
  const std::string bodies[] = {
      "GNRMC,101500.00,A,5540.12345,N,01234.54321,E,0.012,,300609,,,D,V",
      "GLGSV,1,1,02,65,10,020,30,66,,,,1",
      "PUBX,03" + std::string(900, ','),
      "GPTXT,01,01,02,is the antenna open?",
      "AIVDM,1,1,,A,13?u1234567?0PD,0",
  };
  std::mt19937 random{183};
  UntidyStream stream;
  for (int i = 0; i < sound_count; ++i) {
    if (random() % 2) stream.bytes += Damaged(NmeaLine(bodies[0]), random);
    if (random() % 4 == 0) stream.bytes += BinaryBurst(random);
    const std::string& body = bodies[random() % std::size(bodies)];
    // The number makes each sound sentence unique, so a lost or repeated one shows in a
    // comparison.
    stream.sound.push_back(NmeaSentence(body + ',' + std::to_string(i), body.starts_with("AI") ? '!' : '$'));
    stream.bytes += stream.sound.back() + "\r\n";
  }
  return stream;
}

std::string UntidyStream::SoundLines() const {
  std::string lines;
  for (const std::string& sentence : sound) lines += sentence + "\r\n";
  return lines;
}

UntidyStream MakeUntidy(const std::string& log, unsigned seed) {
  std::mt19937 random{seed};
  UntidyStream stream;
  std::istringstream lines{log};
  bool damaged = false;
  for (std::string line; std::getline(lines, line);) {
    const std::string sentence = line.substr(0, line.size() - 1);  // Without CR LF.
    std::string sent = sentence + "\r\n";
    const size_t star = sentence.rfind('*');
    // Needs a star at index 2 or later in each line of the log, or the modulus would be zero.
    const size_t inside = 1 + random() % (star - 1);  // Between the start character and the checksum.
    // A line that lost its end runs into the next, and so it is followed by a sound one.
    switch (damaged ? 15 : random() % 16) {
      case 0: sent.erase(random() % sent.size(), 1); break;
      case 1: sent.pop_back(); break;
      case 2: sent.erase(sent.size() - 2, 1); break;
      // A checksum of two decimal digits stays as it was, and the line then still counts as sound.
      case 3:
        std::transform(sent.begin() + star, sent.end(), sent.begin() + star, [](char c) { return std::tolower(c); });
        break;
      case 4: sent = BinaryBurst(random) + sent; break;
      // The long line has a matching checksum of its own but is not listed as sound.
      case 5: sent = NmeaLine("PVLKD," + std::string(2100, 'D')) + sent; break;
      case 6: sent = "$GPGSV,3,2,10,13,01," + sent; break;
      case 7: sent = sent.substr(0, inside) + "!AIVDM,1,1,,B,?" + sent; break;
      case 8: sent.insert(inside, 1, '\0'); break;
      case 9: sent[random() % sent.size()] ^= 0x80; break;
      case 10: sent.insert(inside, Spoiling(BinaryBurst(random))); break;
      case 11: sent = '$' + sent; break;
      default: break;
    }
    stream.bytes += sent;
    // Looks at the end alone: what was put in front leaves the sentence whole and listed. After
    // any other change the next line goes out untouched, without drawing a case.
    damaged = !sent.ends_with(sentence + "\r\n");
    if (!damaged) stream.sound.push_back(sentence);
  }
  return stream;
}

}  // namespace pelorus::test
