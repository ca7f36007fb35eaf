// A stand-in for a GPS receiver, on a real pseudo-terminal.
#pragma once

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "handles.h"

// One RMC sentence for each step of a drive along the route.
std::vector<std::string> SimulateTrip(std::span<const Place> route);

// The lines of a recorded NMEA log.
std::vector<std::string> ReadLog(const std::filesystem::path& path);

class Simulator {
 public:
  // What it sends when it has nothing more to say.
  static constexpr char kLastSentence[] = "$GPTXT,01,01,02,END*02";

  Simulator();
  ~Simulator();

  // The terminal to read from, like /dev/ttyUSB0 for a real receiver.
  std::string Device() const;

  // Sends the lines in the background, with a pause after each.
  void Play(std::vector<std::string> lines, std::chrono::milliseconds pause);

 private:
  void Send(std::string_view bytes, const std::stop_token& stop) const;

  const int terminal_;
  std::jthread sender_;
};
