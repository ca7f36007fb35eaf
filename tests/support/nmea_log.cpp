#include "support/nmea_log.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <random>

namespace pelorus::test {
namespace {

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
  const size_t inside = 7 + random() % (line.size() - 13);
  switch (random() % 6) {
    case 0: return line.substr(0, inside);
    case 1: return line.substr(inside);
    case 2: return line.insert(inside, 1, '\0');
    case 3: return line.replace(line.size() - 3, 0, "\xB5\x62");
    case 4: return '$' + std::string(3000, 'x');
    default: line[inside] ^= 0x80; return line;
  }
}

std::string BinaryBurst(std::mt19937& random) {
  std::string burst(random() % 300, '\0');
  for (char& c : burst) c = static_cast<char>(random());
  return burst;
}

}  // namespace

std::string NmeaSentence(std::string_view body, char start) {
  unsigned sum = 0;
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
    stream.sound.push_back(NmeaSentence(body + ',' + std::to_string(i), body.starts_with("AI") ? '!' : '$'));
    stream.bytes += stream.sound.back() + "\r\n";
  }
  return stream;
}

}  // namespace pelorus::test
