// What every call pays for the object frame: the object lock, and the error state.
#include <mutex>
#include <thread>

#include "bench/allocations.h"
#include "bench/ratio.h"
#include "core/object.h"
#include "pelorus/pelorus.h"

namespace pelorus::bench {
namespace {

void TakeObjectLock(benchmark::State& state) {
  for (auto _ : state) const Guard guard{ObjectLock()};
}
BENCHMARK(TakeObjectLock);

void TakeMutex(benchmark::State& state) {
  std::mutex mutex;
  for (auto _ : state) const std::lock_guard guard{mutex};
}
BENCHMARK(TakeMutex);

void ReportAll() {
  Report("Uncontended object lock, time against std::mutex", Seconds("TakeObjectLock") / Seconds("TakeMutex"), "x",
         AtMost(1));

  PelorusPosition* position = nullptr;
  const auto make = [&] { position = Position_New(); };
  const auto use = [&] {
    double degrees = 55.7;
    Position_SetLatitudeDecDeg(position, &degrees);
    Position_GetLatitudeDecDeg(position, &degrees);
    Error_ErrNum(Position_GetErrHandle(position));
  };
  // The first row shows that the count sees into the library.
  Report("Making a position", CountAllocations(make), "allocations", AtLeast(1));
  Report("Setting and reading its latitude, and asking for its error", CountAllocations(use), "allocations", AtMost(0));
  Position_Delete(position);
}

}  // namespace
}  // namespace pelorus::bench

int main(int argc, char** argv) {
  // Until a process has had a second thread, the C library locks without atomic operations.
  std::thread{[] {}}.join();
  pelorus::bench::RunBenchmarks(argc, argv);
  pelorus::bench::ReportAll();
}
