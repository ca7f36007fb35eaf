// What every call pays for the object frame: the object lock, alone and when threads meet on it, and the error state.
#include <pthread.h>
#include <sched.h>

#include <mutex>
#include <string>
#include <thread>

#include "bench/allocations.h"
#include "bench/ratio.h"
#include "core/object.h"
#include "pelorus/pelorus.h"
#include "support/positions.h"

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

// Threads that convert positions of their own meet only on the object lock, which each call takes. They run on six
// cores, from fewer threads than cores to more, so that a holder may also lose its core while others wait.
constexpr int kCores = 6;
constexpr int kThreadCounts[] = {2, 4, 8, 16};

// Keeps the calling thread on the first six cores that it may use, for as long as it lives.
class OnSixCores {
 public:
  OnSixCores() {
    pthread_getaffinity_np(pthread_self(), sizeof before_, &before_);
    cpu_set_t six;
    CPU_ZERO(&six);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < kCores; ++cpu) {
      if (CPU_ISSET(cpu, &before_)) {
        CPU_SET(cpu, &six);
        ++taken;
      }
    }
    pthread_setaffinity_np(pthread_self(), sizeof six, &six);
  }
  OnSixCores(const OnSixCores&) = delete;
  OnSixCores& operator=(const OnSixCores&) = delete;
  ~OnSixCores() { pthread_setaffinity_np(pthread_self(), sizeof before_, &before_); }

 private:
  cpu_set_t before_{};
};

// One step: a point set and read back as a UTM easting and northing, four calls that each take the object lock. Each
// call is made through `turn`.
template <class Turn>
void Convert(PelorusPosition* position, int step, Turn turn) {
  const double latitude = 48 + static_cast<double>(step % 1024) / 1024;
  const double longitude = latitude - 38;
  double easting = 0;
  double northing = 0;
  turn([&] { Position_SetLatitudeDecDeg(position, &latitude); });
  turn([&] { Position_SetLongitudeDecDeg(position, &longitude); });
  turn([&] { Position_GetEasting(position, &easting); });
  turn([&] { Position_GetNorthing(position, &northing); });
  benchmark::DoNotOptimize(easting + northing);
}

// Each thread converts its own position, and the threads meet on the object lock alone.
void ConvertOnTheObjectLock(benchmark::State& state) {
  const OnSixCores cores;
  const test::Owned position = test::NewPosition(PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH);
  int step = 0;
  for (auto _ : state) Convert(position, step++, [](const auto& call) { call(); });
}

// The same calls made in turns: one thread at a time holds a std::mutex around each call.
void ConvertInTurns(benchmark::State& state) {
  static std::mutex turns;
  const OnSixCores cores;
  const test::Owned position = test::NewPosition(PELORUS_DATUM_WGS84, PELORUS_GRID_UTM_NORTH);
  int step = 0;
  for (auto _ : state) {
    Convert(position, step++, [](const auto& call) {
      const std::lock_guard turn{turns};
      call();
    });
  }
}

void RegisterContended() {
  for (const int threads : kThreadCounts) {
    benchmark::RegisterBenchmark("ConvertOnTheObjectLock", ConvertOnTheObjectLock)->Threads(threads)->UseRealTime();
    benchmark::RegisterBenchmark("ConvertInTurns", ConvertInTurns)->Threads(threads)->UseRealTime();
  }
}

void ReportAll() {
  Report("Uncontended object lock, time against std::mutex", Seconds("TakeObjectLock") / Seconds("TakeMutex"), "x",
         AtMost(0.5));
  for (const int threads : kThreadCounts) {
    const std::string count = "/threads:" + std::to_string(threads);
    Report("Object lock, " + std::to_string(threads) + " threads converting on six cores, time against in turns",
           Seconds("ConvertOnTheObjectLock" + count) / Seconds("ConvertInTurns" + count), "x", AtMost(0.8));
  }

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
  pelorus::bench::RegisterContended();
  pelorus::bench::RunBenchmarks(argc, argv);
  pelorus::bench::ReportAll();
}
