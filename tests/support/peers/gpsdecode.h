// gpsd's decoder, as an independent reader of NMEA logs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pelorus::test {

// Turns a log into gpsd's reports, a JSON object a line.
inline void RunGpsdecode(const std::filesystem::path& log, const std::filesystem::path& reports) {
  const std::string command = "gpsdecode <'" + log.string() + "' >'" + reports.string() + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error{"cannot run " + command};
}

}  // namespace pelorus::test
