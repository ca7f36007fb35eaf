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
  EXPECT_EQ(Get(Movement_GetHeading, movement), NumberIn(report, "track"));
}

TEST(Gpsdecode, ReadsTheSameValues) {
  const std::string log = VoyageLog(kSeconds);
  const auto peer = ReadWithPeer(log);
  const Owned parser = NewParser();
  NmeaParser_SetNoEvents(parser, true);
  int compared = 0;
  std::istringstream lines{log};
  for (std::string line; std::getline(lines, line);) {
    Parse(parser, line + '\n');
    if (!line.starts_with("$GPVTG")) continue;
    const Owned fix{NmeaParser_GetGpsFix(parser, 0, 0), GpsFix_Delete};
    const auto reports = peer.find(TimeOf(fix));
    if (reports == peer.end()) continue;
    const std::string& sky = reports->second.sky;
    SCOPED_TRACE(reports->second.position + sky);
    ExpectSameFix(fix, Owned{NmeaParser_GetMovement(parser, 0), Movement_Delete}, reports->second.position);
    EXPECT_EQ(Describe(NmeaParser_GetSatellites(parser, 0)), DescribeSky(sky));
    EXPECT_EQ(Describe(NmeaParser_GetQuality(parser, 0)),
              Words("quality P", NumberIn(sky, "pdop"), " H", NumberIn(sky, "hdop"), " V", NumberIn(sky, "vdop")));
    ASSERT_FALSE(HasFailure());
    ++compared;
  }
  EXPECT_GE(compared, kSeconds - 2);  // gpsd takes a moment to find where a cycle ends.
}

}  // namespace
}  // namespace pelorus::test
