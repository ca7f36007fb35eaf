/*
 * Makes NMEA lines, from a route or a recorded log, and plays them into a pseudo-terminal that a
 * reader opens by the name from Device. Play works on a thread of its own and adds kLastSentence,
 * by which Navigator knows that the trip is over. The terminal does not block, so that the thread
 * can notice a request to stop even when nobody reads.
 */
#include "simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

namespace {

constexpr int kStepsPerLeg = 10;
constexpr double kMetresPerSecond = 25;
// About 48.6, which the sentence rounds to 49.
constexpr double kKnots = kMetresPerSecond * 3600 / 1852;

// Three numbers of two digits each, as in hhmmss and ddmmyy.
std::string SixDigits(int first, int second, int third) {
  // The leading 1 keeps the zeros: 9, 5 and 7 make 1090507, and then "090507".
  return std::to_string(1'000'000 + first * 10'000 + second * 100 + third).substr(1);
}

// The library composes the sentence and adds its checksum.
std::string RmcSentence(Place place, double course, std::time_t time) {
  const auto position = PositionOf(place);
  BSTR latitude = nullptr, longitude = nullptr, text = nullptr;
  Position_GetLatitudeString(position, &latitude, PELORUS_TEXT_NMEA);
  Position_GetLongitudeString(position, &longitude, PELORUS_TEXT_NMEA);
  const std::tm utc = *std::gmtime(&time);
  // The order is that of RMC's fields, numbered from 1 below. A course of 359.7 rounds to 360 and
  // is written as 0.
  const std::string fields[] = {
      SixDigits(utc.tm_hour, utc.tm_min, utc.tm_sec),
      "A",
      TakeText(latitude),
      place.latitude < 0 ? "S" : "N",
      TakeText(longitude),
      place.longitude < 0 ? "W" : "E",
      std::to_string(std::lround(kKnots)),
      std::to_string(std::lround(course) % 360),
      SixDigits(utc.tm_mday, utc.tm_mon + 1, utc.tm_year % 100),
      "",
      "",
  };

  const Owned sentence{NmeaSentence_New(), NmeaSentence_Delete};
  NmeaSentence_SetCommand(sentence, u"RMC");
  int number = 0;
  for (const std::string& field : fields) NmeaSentence_SetField(sentence, ++number, Widen(field).c_str());
  NmeaSentence_GetSentence(sentence, &text);
  return TakeText(text);
}

}  // namespace

// The route needs at least one place, where the car starts. With just one there are no sentences.
std::vector<std::string> SimulateTrip(std::span<const Place> route) {
  std::vector<std::string> sentences;
  std::time_t time = std::time(nullptr);
  const auto car = PositionOf(route.front());
  for (const Place& waypoint : route.subspan(1)) {
    for (int steps_left = kStepsPerLeg; steps_left > 0; --steps_left) {
      double course = 0, distance = 0;
      Position_Bearing(car, PositionOf(waypoint), PELORUS_DISTANCE_GREAT_CIRCLE, &course);
      Position_Distance(car, PositionOf(waypoint), PELORUS_DISTANCE_GREAT_CIRCLE, &distance);
      // An equal share of what is left: 1000 m with ten steps to go gives 100 m, then 900 m with
      // nine gives 100 m again. The last step takes the whole rest and so ends at the waypoint.
      distance /= steps_left;
      Position_Move(car, &distance, &course, PELORUS_DISTANCE_GREAT_CIRCLE);
      // At least a second passes, however short the step, because Navigator::OnFix ignores a fix
      // with the same time as the one before.
      time += std::max(1L, std::lround(distance / kMetresPerSecond));
      sentences.push_back(RmcSentence(PlaceOf(car), course, time));
    }
  }
  return sentences;
}

std::vector<std::string> ReadLog(const std::filesystem::path& path) {
  std::ifstream log{path, std::ios::binary};
  if (!log) throw std::system_error{errno, std::generic_category(), path};
  std::vector<std::string> lines;
  // In an empty line nothing is found, and npos + 1 wraps to 0, which keeps it empty.
  for (std::string line; std::getline(log, line);) lines.push_back(line.substr(0, line.find_last_not_of('\r') + 1));
  return lines;
}

Simulator::Simulator() : terminal_{posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)} {
  if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) {
    throw std::system_error{errno, std::generic_category(), "making a pseudo-terminal"};
  }
}

Simulator::~Simulator() {
  // Stops and joins the thread while the terminal is still open. Left to the member's own
  // destructor, that would come after close.
  sender_ = {};
  close(terminal_);
}

std::string Simulator::Device() const { return ptsname(terminal_); }

void Simulator::Play(std::vector<std::string> lines, std::chrono::milliseconds pause) {
  lines.emplace_back(kLastSentence);
  sender_ = std::jthread{[this, pause, all = std::move(lines)](const std::stop_token& stop) {
    for (const std::string& line : all) {
      if (stop.stop_requested()) return;
      Send(line + "\r\n", stop);
      // A stop does not cut this short, so the destructor may wait for one pause.
      std::this_thread::sleep_for(pause);
    }
  }};
}

void Simulator::Send(std::string_view bytes, const std::stop_token& stop) const {
  while (!bytes.empty() && !stop.stop_requested()) {
    pollfd room{terminal_, POLLOUT, 0};
    // Waits 100 ms at most before looking at the stop token again. A full terminal gives EAGAIN
    // and another try, and after a partial write the rest follows.
    poll(&room, 1, 100);
    const ssize_t sent = write(terminal_, bytes.data(), bytes.size());
    if (sent < 0 && errno != EAGAIN) return;
    if (sent > 0) bytes.remove_prefix(static_cast<size_t>(sent));
  }
}
