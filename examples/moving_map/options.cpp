/*
 * Turns the command line into an Options. A map leads from each option name to the string that
 * takes its value, so the loop needs no branch per option. What needs a whole view, the baud
 * rate's conversion and the clash of port and log, waits until the loop is done, and so does not
 * depend on the order of the arguments.
 */
#include "options.h"

#include <charconv>
#include <map>
#include <stdexcept>

const char Options::kHelp[] = R"(Usage: moving_map [OPTION]...
Follows a GPS receiver across a map. By default a simulated receiver drives over Natural Earth.

  --port TTY        read your own receiver, such as /dev/ttyUSB0
  --baud RATE       its baud rate (4800)
  --log FILE        play a recorded NMEA log instead
  --shapefile FILE  show this shapefile; one that names no datum shift is taken to be on WGS 84
  --maplib FILE     show the first map of this map library, under the shapefile if there is one
  --png FILE        open no window: save the picture at the end of the trip or the log, or after
                    ten positions from a port. Without a display the picture goes to moving_map.png
  --help            show this text

In the window, drag or use the arrow keys to pan, the wheel or + and - to zoom, Q and E to turn,
space to follow the marker again, and Esc to quit.
)";

Options Options::Parse(std::span<char*> arguments) {
  Options options;
  // Starts as "4800", so the conversion below also succeeds when no rate is given.
  std::string baud = std::to_string(options.baud);
  const std::map<std::string, std::string*> with_value{
      {"--port", &options.port},     {"--baud", &baud},
      {"--log", &options.log},       {"--shapefile", &options.shapefile},
      {"--maplib", &options.maplib}, {"--png", &options.png}};
  // The program's own name must not be among the arguments, or it would be refused as an unknown
  // option.
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string name = arguments[i];
    if (name == "--help") {
      options.help = true;
    } else if (!with_value.contains(name)) {
      throw std::invalid_argument{"unknown option " + name + "; try --help"};
    } else if (++i == arguments.size()) {
      // The condition has already moved i onto the value. It is taken whatever it looks like:
      // "--log --help" names a log called "--help".
      throw std::invalid_argument{name + " needs a value"};
    } else {
      *with_value.at(name) = arguments[i];
    }
  }

  // The conversion stops at the first character that is no digit. "48x" leaves end at the x and is
  // refused, while "4800" leaves it at the string's closing NUL, which may be read.
  const auto [end, error] = std::from_chars(baud.data(), baud.data() + baud.size(), options.baud);
  if (error != std::errc{} || *end || options.baud < 1) throw std::invalid_argument{baud + " is no baud rate"};
  if (!options.port.empty() && !options.log.empty()) throw std::invalid_argument{"give --port or --log, not both"};
  return options;
}
