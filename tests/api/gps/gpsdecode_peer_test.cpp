// The values in a log, as the parser reads them and as gpsd does.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "support/gps.h"
#include "support/peers/gpsdecode.h"
#include "support/scratch.h"

namespace pelorus::test {
namespace {

constexpr int kSeconds = 240;

double NumberIn(const std::string& report, const std::string& name) {
  const size_t at = report.find('"' + name + "\":");
  return at == std::string::npos ? NAN : std::stod(report.substr(at + name.size() + 3));
}

// gpsd's last word on each second: its position, and the last sky before that.
struct PeerReports {
  std::string position, sky;
};

std::map<std::string, PeerReports> ReadWithPeer(const std::string& log) {
  const ScratchFolder folder;
  WriteWholeFile(folder / "log", log);
  RunGpsdecode(folder / "log", folder / "reports");
  std::map<std::string, PeerReports> by_time;
  std::istringstream reports{ReadWholeFile(folder / "reports")};
  std::string sky;
  for (std::string report; std::getline(reports, report);) {
    if (report.find("\"satellites\"") != std::string::npos) sky = report;
    const size_t time = report.find("\"time\":\"");
    if (report.find("\"TPV\"") != std::string::npos && time != std::string::npos) {
      by_time[report.substr(time + 8, 23)] = {report, sky};
    }
  }
  return by_time;
}

std::string TimeOf(PelorusGpsFix* fix) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", GpsFix_GetYear(fix), GpsFix_GetMonth(fix),
                GpsFix_GetDay(fix), GpsFix_GetHour(fix), GpsFix_GetMinute(fix), GpsFix_GetSecond(fix),
                GpsFix_GetMilliSecond(fix));
  return text;
}

std::string DescribeSky(const std::string& report) {
  std::string text = "sky";
  for (size_t at = report.find("{\"PRN\""); at != std::string::npos; at = report.find("{\"PRN\"", at + 1)) {
    const std::string one = report.substr(at, report.find('}', at) - at);
    text += Words(' ', NumberIn(one, "PRN"), '/', NumberIn(one, "el"), '/', NumberIn(one, "az"), '/',
                  NumberIn(one, "ss"), one.find("\"used\":true") != std::string::npos ? "*" : "");
  }
  return text;
}

void ExpectSameFix(PelorusGpsFix* fix, PelorusMovement* movement, const std::string& report) {
  const Owned position{GpsFix_GetPosition(fix), Position_Delete};
  EXPECT_EQ(GpsFix_GetFixType(fix), NumberIn(report, "mode"));
  EXPECT_NEAR(Latitude(position), NumberIn(report, "lat"), 1e-9);
  EXPECT_NEAR(Longitude(position), NumberIn(report, "lon"), 1e-9);
  EXPECT_NEAR(Altitude(position, PELORUS_ALTITUDE_MEAN_SEA_LEVEL), NumberIn(report, "altMSL"), 1e-4);
  EXPECT_NEAR(Altitude(position, PELORUS_ALTITUDE_ELLIPSOID), NumberIn(report, "altHAE"), 1e-4);
  EXPECT_NEAR(Speed(movement, PELORUS_SPEED_METRES_PER_SECOND), NumberIn(report, "speed"), 1e-3);
  const double track = NumberIn(report, "track");  // gpsd has none where the receiver sent no course.
  EXPECT_EQ(Get(Movement_GetHeading, movement), std::isnan(track) ? 0 : track);
}

void ExpectSameValuesAsPeer(const std::string& log) {
  const auto peer = ReadWithPeer(log);
  const Owned parser = NewParser();
  NmeaParser_SetNoEvents(parser, true);
  int compared = 0;
  std::istringstream lines{log};
  for (std::string line; std::getline(lines, line);) {
    Parse(parser, line + '\n');
    if (!line.starts_with("$GPVTG")) continue;
    const Owned fix{NmeaParser_GetGpsFix(parser, 0, 0), GpsFix_Delete};
    if (!fix) continue;
    const auto reports = peer.find(TimeOf(fix));
    if (reports == peer.end()) continue;
    const std::string& sky = reports->second.sky;
    SCOPED_TRACE(reports->second.position + sky);
    ExpectSameFix(fix, Owned{NmeaParser_GetMovement(parser, 0), Movement_Delete}, reports->second.position);
    EXPECT_EQ(Describe(NmeaParser_GetSatellites(parser, 0)), DescribeSky(sky));
    EXPECT_EQ(Describe(NmeaParser_GetQuality(parser, 0)),
              Words("quality P", NumberIn(sky, "pdop"), " H", NumberIn(sky, "hdop"), " V", NumberIn(sky, "vdop")));
    ASSERT_FALSE(testing::Test::HasFailure());
    ++compared;
  }
  EXPECT_GE(compared, kSeconds - 2);  // gpsd takes a moment to find where a cycle ends.
}

// Also where each line ends with one more CR or a blank before its CR LF, as some receivers send them.
TEST(Gpsdecode, ReadsTheSameValues) {
  for (const std::string_view line_end : {"\r\n", "\r\r\n", " \r\n", " \r\r\n"}) {
    SCOPED_TRACE(testing::PrintToString(line_end));
    std::string log = VoyageLog(kSeconds);
    for (size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at + line_end.size())) {
      log.replace(at, 2, line_end);
    }
    ExpectSameValuesAsPeer(log);
  }
}

// gpsd numbers the systems; our skies come one talker at a time, and GLONASS counts its satellites from 65.
int SystemOfTalker(std::string_view talker) {
  const std::pair<std::string_view, int> systems[] = {{"GP", 0}, {"GA", 2}, {"GB", 3}, {"BD", 3}, {"GQ", 5}, {"GL", 6}};
  for (const auto& [name, system] : systems) {
    if (talker == name) return system;
  }
  return -1;
}

// One of gpsd's satellites, as Describe gives a satellite of ours.
std::string PeerSatellite(const std::string& one) {
  const int prn = static_cast<int>(NumberIn(one, "svid")) + (NumberIn(one, "gnssid") == 6 ? 64 : 0);
  return Words(prn, '/', NumberIn(one, "el"), '/', NumberIn(one, "az"), '/', NumberIn(one, "ss"),
               one.find("\"used\":true") != std::string::npos ? "*" : "");
}

// What the events of a log have said by the end of each of its seconds.
class EventsSoFar {
 public:
  explicit EventsSoFar(PelorusNmeaParser* parser) : parser_{parser} {}

  // Parses a second's sentences and takes every event that they give.
  void Take(const std::string& sentences) {
    const std::string end = NmeaSentence("GPEND");
    Parse(parser_, sentences + end + "\r\n");
    std::string sky;
    for (;;) {
      int32_t code = -1;
      PelorusObject* object = NmeaParser_GetEventData(parser_, &code);
      if (code == PELORUS_EVENT_FIX) {
        fix_ = Owned{static_cast<PelorusGpsFix*>(object), GpsFix_Delete};
        fix_times_.push_back(TimeOf(fix_));
      } else if (code == PELORUS_EVENT_MOVEMENT) {
        movement_ = Owned{static_cast<PelorusMovement*>(object), Movement_Delete};
      } else if (code == PELORUS_EVENT_SATELLITES) {
        sky = DescribeEvent(code, object);
      } else if (const std::string event = DescribeEvent(code, object); event == end || !object) {
        return;
      } else if (event.starts_with("quality")) {
        quality_ = event;
      } else if (IsSentence(event) && !sky.empty()) {
        skies_[SystemOfTalker(event.substr(1, 2))] = std::exchange(sky, "");  // The GSV that completed it.
      }
    }
  }

  PelorusGpsFix* Fix() const { return fix_; }
  // Of every fix so far.
  const Texts& FixTimes() const { return fix_times_; }
  PelorusMovement* Movement() const { return movement_; }
  const std::string& Quality() const { return quality_; }

  // Whether the latest sky of that system holds the satellite, as "PRN/elevation/azimuth/signal" and a star when it
  // is used. Where several systems send a GSA, the stars of them all go to the next sky: then they are not compared.
  bool SawSatellite(int system, std::string satellite, bool with_stars) const {
    const auto sky = skies_.find(system);
    std::string satellites = sky == skies_.end() ? "" : sky->second + ' ';
    if (!with_stars) {
      std::erase(satellite, '*');
      std::erase(satellites, '*');
    }
    return satellites.find(' ' + satellite + ' ') != std::string::npos;
  }

 private:
  PelorusNmeaParser* parser_;
  Owned<PelorusGpsFix> fix_{nullptr, GpsFix_Delete};
  Owned<PelorusMovement> movement_{nullptr, Movement_Delete};
  Texts fix_times_;
  std::string quality_;
  std::map<int, std::string> skies_;
};

TEST(Gpsdecode, ReadsReceiversOfEveryGenerationAlike) {
  for (const ReceiverKind kind : {ReceiverKind::kMultiConstellation, ReceiverKind::kOlder}) {
    const std::string log = ReceiverLog(kind, 40);
    const auto peer = ReadWithPeer(log);
    const Owned parser = NewParser();
    EventsSoFar events{parser};
    const std::string opening = log.substr(0, log.find(','));  // Of every second.
    std::istringstream lines{log};
    std::string second;
    int fixes = 0, satellites = 0;
    for (std::string line; std::getline(lines, line) || !second.empty();) {
      if (!line.starts_with(opening) && lines) {
        second += line + '\n';
        continue;
      }
      events.Take(std::exchange(second, lines ? line + '\n' : ""));
      const auto report = events.Fix() ? peer.find(TimeOf(events.Fix())) : peer.end();
      if (report == peer.end()) {
        // gpsd trusts the time of a receiver only from its second fix on.
        if (fixes > 0) {
          EXPECT_EQ(events.Fix(), nullptr) << "gpsd sees no fix at " << TimeOf(events.Fix());
        }
        continue;
      }
      const auto& [position, sky] = report->second;
      SCOPED_TRACE(position + sky);
      ExpectSameFix(events.Fix(), events.Movement(), position);
      EXPECT_EQ(events.Quality(),
                Words("quality P", NumberIn(sky, "pdop"), " H", NumberIn(sky, "hdop"), " V", NumberIn(sky, "vdop")));
      for (size_t at = sky.find("{\"PRN\""); at != std::string::npos; at = sky.find("{\"PRN\"", at + 1), ++satellites) {
        const std::string one = sky.substr(at, sky.find('}', at) - at);
        const int system = static_cast<int>(NumberIn(one, "gnssid"));
        EXPECT_TRUE(events.SawSatellite(system, PeerSatellite(one), kind == ReceiverKind::kOlder)) << one;
      }
      ASSERT_FALSE(testing::Test::HasFailure());
      ++fixes;
    }
    bool timed = false;  // From the first fix that gpsd has a time for.
    for (const std::string& time : events.FixTimes()) {
      timed = timed || peer.contains(time);
      EXPECT_TRUE(!timed || peer.contains(time)) << time;
    }
    EXPECT_GE(fixes, 35);
    EXPECT_GE(satellites, 35 * 9);
  }
}

}  // namespace
}  // namespace pelorus::test
