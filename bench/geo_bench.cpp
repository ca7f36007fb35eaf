// Converting positions through the exported functions, beside PROJ's proj_trans.
#include <proj.h>

#include <future>
#include <string>

#include "bench/allocations.h"
#include "bench/ratio.h"
#include "support/peers/proj.h"
#include "support/positions.h"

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

void Peer(benchmark::State& state, const Conversion& conversion) {
  const test::Proj peer{conversion.peer};
  const double degree = proj_torad(1);
  size_t step = 0;
  for (auto _ : state) {
    const double wander = Wander(step++);
    const PJ_COORD point{{(conversion.longitude + wander) * degree, (conversion.latitude + wander) * degree, 0, 0}};
    benchmark::DoNotOptimize(proj_trans(peer.get(), PJ_FWD, point));
  }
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
                  "x", bench::AtMost(0.7));
  }
}

}  // namespace

int main(int argc, char** argv) {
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
}
