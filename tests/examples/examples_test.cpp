/*
 * Runs the example programs as child processes and judges them by exit code, printed text and the
 * map they save as a PNG. RunProgram collects the text; Drive builds on it, adds the --png option,
 * expects success and hands back the decoded picture. Drive leaves the text in the fixture's
 * outcome, so a test reads it after the call. Runs that are meant to fail go to RunProgram
 * directly, since Drive expects exit code 0 and a readable PNG.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "pelorus/geo.h"
#include "support/child_process.h"
#include "support/fake_receiver.h"
#include "support/map_library_writer.h"
#include "support/natural_earth.h"
#include "support/nmea_log.h"
#include "support/picture.h"

namespace pelorus::test {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// Colours are 0xRRGGBB with a zero top byte, the form in which ReadPng leaves pixels, so they
// compare with plain equality.
constexpr uint32_t kSea = 0xb5d6e8, kWater = 0x5f9cc7, kLand = 0xf5f1e4, kBorder = 0xb08aa8, kInk = 0x33383d,
                   kTrack = 0xf2694f;

struct Outcome {
  int exit_code = 0;
  std::string output;
};

// Standard error is merged into the output, so that complaints can be searched for and stray
// messages spoil an exact comparison.
Outcome RunProgram(const std::string& name, const std::vector<std::string>& arguments = {}) {
  std::FILE* pipe = popen((ProgramCommand(name, arguments) + " 2>&1").c_str(), "r");
  Outcome outcome;
  // The pipe is read to its end before pclose waits, or a program with much to say could block on
  // a full pipe. An int keeps EOF apart from the byte 0xff.
  for (int c; (c = std::fgetc(pipe)) != EOF;) outcome.output += static_cast<char>(c);
  const int status = pclose(pipe);
  // A child that did not exit normally gives -1, which matches neither the 0 nor the 1 that the
  // tests expect.
  outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

Picture ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) throw std::runtime_error{image.message};
  // The format is set between the two calls, because the first fills in the file's own and the
  // second converts to what it finds here. On a little-endian machine the bytes e8 d6 b5 ff then
  // read as 0xffb5d6e8, and masking the alpha below leaves kSea.
  image.format = PNG_FORMAT_BGRA;
  Picture picture{static_cast<int32_t>(image.width), static_cast<int32_t>(image.height),
                  std::vector<uint32_t>(size_t{image.width} * image.height)};
  if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr))
    throw std::runtime_error{image.message};
  for (uint32_t& pixel : picture.pixels) pixel &= 0xffffff;
  return picture;
}

class MovingMap : public testing::Test {
 protected:
  Picture Drive(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--png", folder / "map.png"});
    outcome = RunProgram("moving_map", arguments);
    EXPECT_EQ(outcome.exit_code, 0) << outcome.output;
    EXPECT_THAT(outcome.output, EndsWith((folder / "map.png").string() + '\n'));
    return ReadPng(folder / "map.png");
  }

  ScratchFolder folder;
  Outcome outcome;
};

TEST_F(MovingMap, DrivesOverNaturalEarth) {
  const Picture picture = Drive({});
  // One line for each of 60 positions, and a last one that names the saved picture.
  EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 60 + 1);
  // The UTM values are PROJ's.
  EXPECT_THAT(outcome.output, HasSubstr("51.72000 N  4.63000 E   UTM 31U 612594 5731154"));

  SCOPED_TRACE(picture.Keep("moving_map"));
  EXPECT_EQ(picture.At(400, 300), kTrack);
  EXPECT_EQ(picture.At(200, 150), kSea);
  EXPECT_GT(picture.Count(kLand), 200'000);
  for (const uint32_t color : {kWater, kBorder, kInk}) EXPECT_GT(picture.Count(color), 1000) << std::hex << color;
  // The track begins 1.5 degrees to the west and 1 to the south.
  EXPECT_NEAR(picture.BoxOf(kTrack).left, 400 - 184, 4);
  // Rows grow downwards, so a start in the south lies below the centre. A degree of latitude spans
  // 200 pixels; 1.5 degrees of longitude span about 1.5 * 200 * cos 52° = 185.
  EXPECT_NEAR(picture.BoxOf(kTrack).bottom, 300 + 200, 4);
}

TEST_F(MovingMap, PlaysALogOverAMapLibrary) {
  // At 10 metres a pixel, the middle of pixel (500, 500) is 533876 + 5005 = 538881 east and 182342
  // - 5005 = 177337 north, the same place that first_fix prints.
  const MapEntry map{
      .grid = PELORUS_GRID_BRITISH, .affine = {533'876, 182'342, 10, 0, 0, -10}, .picture = NoisePicture(1000, 1000)};
  MapLibraryWriter{}.AddMap(map).Save(folder / "greenwich.lib");
  WriteWholeFile(folder / "log", "noise\n$GPGLL,5128.6740,N,00000.0900,W,120000,A*39\n");

  const Picture picture = Drive({"--maplib", folder / "greenwich.lib", "--log", folder / "log"});
  EXPECT_THAT(outcome.output, HasSubstr("12:00:00.00  51.47790 N  0.00150 W"));
  // The fix is drawn at (400, 300). The pixel compared next is 200 further right and down, clear
  // of the mark, and so shows map pixel (700, 700) at a scale of one to one.
  EXPECT_EQ(picture.At(400, 300), kTrack);
  // The fix is in the middle of the map's pixel (500, 500).
  EXPECT_EQ(picture.At(600, 500), map.picture.ColorAt(700, 700));
}

TEST_F(MovingMap, StopsAfterTenPositionsFromAPortEachShownOnce) {
  // Five positions a second, each told by RMC and GGA, from 12:00:10.0 to 12:00:12.2 and round again.
  std::string receiver_says;
  // Twelve different times, more than the ten positions wanted, so ten in a row differ even across
  // the wrap. For example, 104 becomes 120010.40.
  for (int tenths = 100; tenths < 124; tenths += 2) {
    const std::string time = "1200" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "0";
    receiver_says += NmeaLine("GPRMC," + time + ",A,5128.6740,N,00000.0900,W,0.0,0.0,291226,,") +
                     NmeaLine("GPGGA," + time + ",5128.6740,N,00000.0900,W,1,08,1.0,10.0,M,47.0,M,,");
  }
  FakeReceiver receiver{"COM1"};
  receiver.Repeat(receiver_says);

  Drive({"--port", std::getenv("PELORUS_COM1")});
  std::set<std::string> times;
  std::istringstream lines{outcome.output};
  for (std::string line; std::getline(lines, line) && !line.starts_with("Saved");) {
    EXPECT_THAT(line, testing::MatchesRegex("12:00:1[012]\\.[02468]0  51\\.47790 N  0\\.00150 W .*"));
    // The first 11 characters are the time, such as 12:00:10.40. A position shown once for RMC and
    // again for GGA would leave fewer than ten in the set.
    times.insert(line.substr(0, 11));
  }
  EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 10 + 1) << outcome.output;
  EXPECT_EQ(times.size(), 10u) << outcome.output;
}

// Without times nothing tells a repeated fix from a new one, so the program must still reach its
// ten positions.
TEST_F(MovingMap, CountsEveryFixAsAPositionFromAReceiverThatGivesNoTime) {
  FakeReceiver receiver{"COM1"};
  receiver.Repeat(NmeaLine("GPRMC,,A,5128.6740,N,00000.0900,W,0.0,0.0,291226,,") +
                  NmeaLine("GPGGA,,5128.6740,N,00000.0900,W,1,08,1.0,10.0,M,47.0,M,,"));

  Drive({"--port", std::getenv("PELORUS_COM1")});
  EXPECT_EQ(std::ranges::count(outcome.output, '\n'), 10 + 1) << outcome.output;
}

TEST_F(MovingMap, DrivesOverTheUsersShapefile) {
  const Picture picture = Drive({"--shapefile", CopyNaturalEarth("110m_land", folder)});
  EXPECT_GT(picture.Count(kLand), 80'000);
  EXPECT_GT(picture.Count(kTrack), 500);
}

TEST_F(MovingMap, SaysWhatIsWrong) {
  WriteWholeFile(folder / "text", "This is neither a map nor a log.\n");
  // Each complaint need only occur somewhere in the output, as paths and other words may surround
  // it.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--colour"}, "unknown option --colour"},
      {{"--port"}, "--port needs a value"},
      {{"--baud", "fast"}, "fast is no baud rate"},
      {{"--maplib", folder / "text"}, "Unknown file format (error 10013)"},
      {{"--shapefile", folder / "none.shp"}, "none.shp: Error opening"},
      {{"--port", folder / "none"}, "(error 10007)"},
      {{"--log", folder / "none"}, "No such file"},
      {{"--log", folder / "text", "--png", folder / "map.png"}, "no fix was received"},
  };
  for (const auto& [arguments, complaint] : cases) {
    outcome = RunProgram("moving_map", arguments);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_THAT(outcome.output, HasSubstr(complaint));
  }
}

// The README must hold the example's source verbatim as well as its output, so a change to either
// has to be made there too.
TEST(FirstFix, IsTheProgramInTheReadmeAndPrintsWhatThatSays) {
  const std::string readme = ReadWholeFile(PELORUS_SOURCE_DIR "/README.md");
  EXPECT_THAT(readme, HasSubstr(ReadWholeFile(PELORUS_SOURCE_DIR "/examples/first_fix.c")));

  const Outcome outcome = RunProgram("first_fix");
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(outcome.output, "538881 E 177337 N\n");
  EXPECT_THAT(readme, HasSubstr(outcome.output));
}

}  // namespace
}  // namespace pelorus::test
