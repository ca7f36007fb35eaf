// Converting positions through the exported functions, beside PROJ's proj_trans: the time of each, and the
// instructions that callgrind counts.
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <string>
#include <string_view>

#include "bench/allocations.h"
#include "bench/ratio.h"
#include "support/peers/proj.h"
#include "support/positions.h"
#include "support/scratch.h"

namespace {

using namespace pelorus;

struct Conversion {
  std::string name;
  int grid;
  double latitude, longitude;
  const char* peer;
};

const Conversion kConversions[] = {
    {"UTM", PELORUS_GRID_UTM_NORTH, 48, 10, "+proj=utm +zone=32 +ellps=WGS84"},
    {"datum shift and British grid", PELORUS_GRID_BRITISH, 52, -2,
     "+proj=pipeline +step +proj=cart +ellps=WGS84 +step +inv +proj=helmert +x=375 +y=-111 +z=431"
     " +step +inv +proj=cart +ellps=airy"
     " +step +proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy"},
};

// Degrees to add to both angles, so that no two successive points are alike.
double Wander(size_t step) { return static_cast<double>(step % 1024) / 1024; }

void Convert(PelorusPosition* position, const Conversion& conversion, size_t step) {
  test::SetLatLon(position, conversion.latitude + Wander(step), conversion.longitude + Wander(step));
  benchmark::DoNotOptimize(test::Easting(position));
  benchmark::DoNotOptimize(test::Northing(position));
}

void Ours(benchmark::State& state, const Conversion& conversion) {
  const test::Owned position = test::NewPosition(PELORUS_DATUM_WGS84, conversion.grid);
  size_t step = 0;
  for (auto _ : state) Convert(position, conversion, step++);
  if (Error_ErrNum(position) != 0) state.SkipWithError("the conversion failed");
}

void ConvertByPeer(const test::Proj& peer, const Conversion& conversion, size_t step) {
  const double degree = proj_torad(1);
  const double wander = Wander(step);
  const PJ_COORD point{{(conversion.longitude + wander) * degree, (conversion.latitude + wander) * degree, 0, 0}};
  benchmark::DoNotOptimize(proj_trans(peer.get(), PJ_FWD, point));
}

void Peer(benchmark::State& state, const Conversion& conversion) {
  const test::Proj peer{conversion.peer};
  size_t step = 0;
  for (auto _ : state) ConvertByPeer(peer, conversion, step++);
}

double AllocationsOf(const Conversion& conversion) {
  const test::Owned position = test::NewPosition(PELORUS_DATUM_WGS84, conversion.grid);
  return bench::CountAllocations([&] {
    for (size_t step = 0; step < 1000; ++step) Convert(position, conversion, step);
  });
}

void CompareTimes(const std::string& setting, int argc, char** argv) {
  benchmark::ClearRegisteredBenchmarks();
  for (const Conversion& conversion : kConversions) {
    benchmark::RegisterBenchmark((conversion.name + setting).c_str(), Ours, conversion);
    benchmark::RegisterBenchmark((conversion.name + setting + ", PROJ").c_str(), Peer, conversion);
  }
  bench::RunBenchmarks(argc, argv);

  for (const Conversion& conversion : kConversions) {
    const std::string name = conversion.name + setting;
    bench::Report("Position, " + name + ": time against PROJ", bench::Seconds(name) / bench::Seconds(name + ", PROJ"),
                  "x", bench::AtMost(0.6));
  }
}

// Instructions do not depend on the machine or its load. Each side converts a fixed count of points, and again twice
// as many, in a program of its own under callgrind; the difference of the two totals is that of the extra points alone,
// without the start of the process, the loading of libraries or the making of the projection.
constexpr size_t kCountedPoints = 10'000;
constexpr std::string_view kCountOption = "--count-instructions=";

// The program's own work when callgrind runs it, as the option's value names it: the conversion's index, 'o' for ours
// or 'p' for PROJ, and the count of points ("0p10000").
void ConvertForCount(std::string_view what) {
  const size_t conversion = what[0] - '0';
  const bool peer_side = what[1] == 'p';
  const size_t points = std::strtoull(what.substr(2).data(), nullptr, 10);
  const Conversion& chosen = kConversions[conversion];
  if (peer_side) {
    const test::Proj peer{chosen.peer};
    for (size_t step = 0; step < points; ++step) ConvertByPeer(peer, chosen, step);
  } else {
    const test::Owned position = test::NewPosition(PELORUS_DATUM_WGS84, chosen.grid);
    for (size_t step = 0; step < points; ++step) Convert(position, chosen, step);
  }
}

// The instructions that callgrind counts in this program converting `points` points; not a number without callgrind.
double CountInstructions(const char* self, size_t conversion, bool peer_side, size_t points) {
  const test::ScratchFolder folder;
  const std::string out = (folder / "callgrind.out").string();
  const std::string command = "valgrind --tool=callgrind -q --callgrind-out-file='" + out + "' '" + self + "' " +
                              std::string{kCountOption} + std::to_string(conversion) + (peer_side ? "p" : "o") +
                              std::to_string(points) + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return NAN;
  std::ifstream file{out};
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with("totals: ")) return std::strtod(line.c_str() + 8, nullptr);
  }
  return NAN;
}

double InstructionsPerPoint(const char* self, size_t conversion, bool peer_side) {
  const double once = CountInstructions(self, conversion, peer_side, kCountedPoints);
  const double twice = CountInstructions(self, conversion, peer_side, 2 * kCountedPoints);
  return (twice - once) / kCountedPoints;
}

void CompareInstructions(const char* self) {
  if (std::system("valgrind --version >/dev/null 2>&1") != 0) {
    std::puts("valgrind is not installed: no count of instructions");
    return;
  }
  for (size_t conversion = 0; conversion < std::size(kConversions); ++conversion) {
    const double ours = InstructionsPerPoint(self, conversion, false);
    const double peer = InstructionsPerPoint(self, conversion, true);
    const std::string name = "Position, " + kConversions[conversion].name;
    std::printf("%s: %.0f instructions a point, PROJ %.0f (callgrind, %zu points less %zu)\n", name.c_str(), ours, peer,
                2 * kCountedPoints, kCountedPoints);
    bench::Report(name + ": instructions against PROJ", ours / peer, "x", bench::AtMost(0.5));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view{argv[1]}.starts_with(kCountOption)) {
    ConvertForCount(std::string_view{argv[1]}.substr(kCountOption.size()));
    return 0;
  }
  CompareTimes("", argc, argv);

  // A point takes the object lock four times. The C library spares a lone thread the lock's atomic instructions, but a
  // receiver or a viewer brings other threads.
  std::promise<void> finished;
  const std::future<void> bystander = std::async(std::launch::async, [done = finished.get_future()] { done.wait(); });
  CompareTimes(", threaded", argc, argv);
  finished.set_value();
  bystander.wait();

  for (const Conversion& conversion : kConversions) {
    bench::Report("Position, " + conversion.name + ": allocations in 1000 points", AllocationsOf(conversion), "",
                  bench::AtMost(0));
  }
  CompareInstructions(argv[0]);
}
