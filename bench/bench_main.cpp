/*
 * Runs the registered benchmarks, then the finishers, and prints the reported figures last. The
 * collector stores each benchmark's time in nanoseconds, which finishers read through
 * NanosecondsOf and turn into figures with Report. The benchmark table goes to the error stream,
 * leaving standard output to the figures.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <vector>

#include "bench/figures.hpp"
#include "engine/core/log.hpp"

namespace brawl::bench {
namespace {
struct Figure {
  std::string name;
  double value;
  std::string unit;
};
std::vector<Figure>& figures() {
  static std::vector<Figure> f;
  return f;
}
// Keyed by full benchmark name, arguments included, such as "CameraLeanAsk/0"; a repeated run
// overwrites the earlier time.
std::map<std::string, double>& timings() {
  static std::map<std::string, double> t;
  return t;
}

// Keeps Google Benchmark's table on stderr and remembers every run's time per iteration.
class Collector : public ::benchmark::ConsoleReporter {
 public:
  Collector() : ConsoleReporter(OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (auto& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        timings()[r.benchmark_name()] = r.GetAdjustedRealTime() * MultiplierFor(r.time_unit) ;
    ConsoleReporter::ReportRuns(runs);
  }
  // Brings a time to nanoseconds: 2 ms times 1e6 is 2,000,000.
  static double MultiplierFor(::benchmark::TimeUnit u) {
    switch (u) {
      case ::benchmark::kSecond: return 1e9;
      case ::benchmark::kMillisecond: return 1e6;
      case ::benchmark::kMicrosecond: return 1e3;
      default: return 1.0;
    }
  }
};
}  // namespace

void Report(const std::string& name, double value, const std::string& unit) {
  figures().push_back({name, value, unit});
}

// Zero means no time was recorded, as when a filter left the benchmark out, so callers should
// check before dividing by it.
double NanosecondsOf(const std::string& name) {
  auto it = timings().find(name);
  return it == timings().end() ? 0.0 : it->second;
}

}  // namespace brawl::bench

// Figures that combine several benchmarks register here and run after all benchmarks.
std::vector<std::function<void()>>& BrawlBenchFinishers() {
  // Created on first call, so finishers can register during static initialisation in any order.
  static std::vector<std::function<void()>> f;
  return f;
}

int main(int argc, char** argv) {
  engine::Log::SetConsole(false);
  ::benchmark::Initialize(&argc, argv);
  brawl::bench::Collector collector;
  collector.SetOutputStream(&std::cerr);
  collector.SetErrorStream(&std::cerr);
  ::benchmark::RunSpecifiedBenchmarks(&collector);
  // Finishers must run before the printing loop, because Report only appends to the list.
  for (auto& f : BrawlBenchFinishers()) f();
  for (auto& f : brawl::bench::figures()) {
    if (f.unit.empty())
      std::printf("%s: %.4g\n", f.name.c_str(), f.value);
    else
      std::printf("%s: %.4g %s\n", f.name.c_str(), f.value, f.unit.c_str());
  }
  ::benchmark::Shutdown();
  return 0;
}
