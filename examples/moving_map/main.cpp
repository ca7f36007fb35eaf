// A moving map. A receiver writes NMEA to a terminal, the parser posts its fixes to a window, and the viewer follows
// them. The use of the library is in navigator.cpp and chart.cpp.
#include <cstdio>
#include <limits>
#include <optional>

#include "navigator.h"
#include "options.h"
#include "screen.h"
#include "simulator.h"

namespace {

using namespace std::chrono_literals;

// A port has no end of its own to wait for, so a picture from one is taken after this many fixes.
constexpr int kPositionsFromAPort = 10;

std::vector<Place> Route(const Options& options, const Chart& chart) {
  if (options.maplib.empty() && options.shapefile.empty()) {
    // From Lille by Ghent, Antwerp and Breda across the rivers.
    return {{50.65, 3.08}, {50.82, 3.27}, {51.01, 3.73}, {51.15, 4.14}, {51.21, 4.45}, {51.49, 4.73}, {51.72, 4.63}};
  }
  // On the user's own map the trip is laid out in pixels from the middle of the window, so it
  // starts at the lower left, stays in view and ends in the centre.
  return {chart.PlaceAt(-180, 130), chart.PlaceAt(-140, 40), chart.PlaceAt(-50, 60), chart.PlaceAt(0, 0)};
}

void RunOnScreen(Chart& chart, Navigator& navigator) {
  Screen screen;
  for (bool changed = true; !screen.IsClosed();) {
    if (changed) screen.Show(chart.Draw());
    changed = screen.Steer(chart);
    // Empties the queue before the next drawing, so that several waiting fixes cost one redraw.
    // The step of the loop runs only after a message was handled; otherwise the answer from Steer
    // stands.
    for (MSG message; PeekMessageW(&message, chart.Window(), 0, 0, PM_REMOVE); changed = true)
      navigator.Handle(message);
  }
}

void RunToFile(Chart& chart, Navigator& navigator, int most_positions, const std::filesystem::path& png) {
  MSG message;
  // The end is tested first because GetMessageW blocks until a message comes. It returns 0 on
  // WM_QUIT and -1 on failure, and both stop the loop.
  while (!navigator.HasEnded() && navigator.PositionCount() < most_positions &&
         GetMessageW(&message, chart.Window(), 0, 0) > 0) {
    navigator.Handle(message);
  }
  if (navigator.PositionCount() == 0) throw std::runtime_error{"no fix was received"};
  SavePng(chart.Draw(), png);
  std::printf("Saved the picture as %s\n", std::filesystem::absolute(png).c_str());
}

void Run(const Options& options) {
  const bool on_screen = options.png.empty() && Screen::IsAvailable();
  Chart chart{options.maplib, options.shapefile};

  // Declared before the navigator and so destroyed after it, which keeps the simulated device
  // there for as long as the navigator lives.
  std::optional<Simulator> simulator;
  if (options.port.empty()) simulator.emplace();
  Navigator navigator{chart, simulator ? simulator->Device() : options.port, options.baud};
  if (!options.log.empty()) {
    simulator->Play(ReadLog(options.log), on_screen ? 20ms : 0ms);
  } else if (simulator) {
    simulator->Play(SimulateTrip(Route(options, chart)), on_screen ? 300ms : 0ms);
  }

  if (on_screen) {
    RunOnScreen(chart, navigator);
  } else {
    // A simulated trip ends by itself, so it gets no practical limit.
    RunToFile(chart, navigator, simulator ? std::numeric_limits<int>::max() : kPositionsFromAPort,
              options.png.empty() ? "moving_map.png" : options.png);
  }
}

}  // namespace

int main(int argc, char** argv) try {
  const Options options = Options::Parse({argv + 1, argv + argc});
  if (options.help) {
    std::fputs(Options::kHelp, stdout);
  } else {
    Run(options);
  }
} catch (const std::exception& error) {
  std::fprintf(stderr, "moving_map: %s\n", error.what());
  return 1;
}
