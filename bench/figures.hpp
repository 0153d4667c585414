#pragma once
// Figures the benchmarks report: one line each, "NAME: VALUE UNIT", printed after all benchmarks ran.
// Ratios measured within one run are the figures to trust; absolute times drift between machines.

#include <string>

namespace brawl::bench {
void Report(const std::string& name, double value, const std::string& unit = "");
/// Mean real time per iteration of a finished benchmark, in nanoseconds; 0 if it has not run.
double NanosecondsOf(const std::string& benchmarkName);
}  // namespace brawl::bench

#include <functional>
#include <vector>
/// Functions run after every benchmark has finished, to report figures derived from several of them.
std::vector<std::function<void()>>& BrawlBenchFinishers();
#define BRAWL_BENCH_FINISH(fn) \
  [[maybe_unused]] static const bool BRAWL_BENCH_CONCAT(finisher_, __LINE__) = (BrawlBenchFinishers().push_back(fn), true)
#define BRAWL_BENCH_CONCAT_(a, b) a##b
#define BRAWL_BENCH_CONCAT(a, b) BRAWL_BENCH_CONCAT_(a, b)
