/*
 * Runs the registered benchmarks and turns their times into table rows that are checked against
 * targets. RunBenchmarks hands the library a reporter that stores the shortest time per iteration
 * under each benchmark's name, Seconds looks that time up, and Report prints a figure derived from
 * it. The times last as long as the process, so Seconds must follow the run that it asks about.
 */
#include "bench/ratio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace pelorus::bench {
namespace {

std::map<std::string, double, std::less<>> best_seconds;

// Keeps each benchmark's best time, and shows only the medians.
class BestTimeReporter : public benchmark::ConsoleReporter {
 public:
  BestTimeReporter() : ConsoleReporter{OO_None} {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.aggregate_name == "median") ConsoleReporter::ReportRuns({run});
      // Medians and other aggregates are derived from the repetitions, so only measured runs may
      // set a best time.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      std::string name = run.run_name.function_name;
      // Leaves out suffixes such as "/iterations:1" and "/real_time", so callers look up plain
      // "gpsdecode" or "ConvertInTurns/threads:2".
      for (const std::string* part : {&run.run_name.args, &run.run_name.threads}) {
        if (!part->empty()) name += "/" + *part;
      }
      const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      double& best = best_seconds.try_emplace(name, seconds).first->second;
      best = std::min(best, seconds);
    }
  }
};

}  // namespace

void RunBenchmarks(int argc, char** argv, int rounds) {
  std::string defaults[] = {"--benchmark_repetitions=" + std::to_string(rounds), "--benchmark_min_time=0.1",
                            "--benchmark_enable_random_interleaving=true"};
  std::vector<char*> arguments{argv[0]};
  for (std::string& argument : defaults) arguments.push_back(argument.data());
  // The caller's options come last so that they override these defaults.
  arguments.insert(arguments.end(), argv + 1, argv + argc);

  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  BestTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

double Seconds(std::string_view benchmark) {
  const auto found = best_seconds.find(benchmark);
  return found == best_seconds.end() ? NAN : found->second;
}

void Report(std::string_view what, double figure, std::string_view unit, Target target) {
  std::printf("| %-72s | %8.3g %-9s |", std::string{what}.c_str(), figure, std::string{unit}.c_str());
  if (target.kind == Target::Kind::kNone) {
    std::printf(" %-9s | %-6s |\n", "", "");
    return;
  }
  const bool upper = target.kind == Target::Kind::kAtMost;
  // A NaN, as from an unknown name, fails either comparison and prints MISSED.
  const bool met = upper ? figure <= target.bound : figure >= target.bound;
  std::printf(" %s %-6g | %-6s |\n", upper ? "<=" : ">=", target.bound, met ? "met" : "MISSED");
}

}  // namespace pelorus::bench
