// The frame of every benchmark program: it runs the registered benchmarks, then prints one table row for each claim.
#pragma once

#include <benchmark/benchmark.h>

#include <string_view>

namespace pelorus::bench {

// The bound that a figure is held to.
struct Target {
  enum class Kind { kNone, kAtMost, kAtLeast } kind = Kind::kNone;
  double bound = 0;
};
constexpr Target AtMost(double bound) { return {Target::Kind::kAtMost, bound}; }
constexpr Target AtLeast(double bound) { return {Target::Kind::kAtLeast, bound}; }

// Runs the registered benchmarks `rounds` times each, interleaved, so that a busy machine slows peers alike. Options
// given to the program come last, and win.
void RunBenchmarks(int argc, char** argv, int rounds = 7);

// The best wall time of one iteration of the named benchmark ("Name/arguments/threads:4", each part only where it has
// one); not a number when it did not run. Where threads run the iterations, it is the time of one among all of them.
double Seconds(std::string_view benchmark);

// Prints a row of the table that scripts/bench gathers. `unit` is "x" for a ratio.
void Report(std::string_view what, double figure, std::string_view unit, Target target = {});

}  // namespace pelorus::bench
