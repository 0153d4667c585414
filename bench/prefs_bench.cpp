// Saved settings: the cost of one frame that changes 100 keys, i.e. the set calls plus the commit that
// makes them durable (one synced transaction).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "engine/prefs/player_prefs.hpp"

namespace {

void PrefsCommit100Keys(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "brawl-bench-XXXXXX").string();
  std::filesystem::path dir = mkdtemp(pattern.data());
  engine::PlayerPrefs::Open((dir / "settings.db").string());
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("setting" + std::to_string(i));
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int i = 0; i < 100; ++i) {
      if (i % 2)
        engine::PlayerPrefs::SetInt(keys[i], round + i);
      else
        engine::PlayerPrefs::SetString(keys[i], "value " + std::to_string(round + i));
    }
    engine::PlayerPrefs::Commit();
  }
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(PrefsCommit100Keys)->Unit(benchmark::kMillisecond)->UseRealTime();

BRAWL_BENCH_FINISH([] {
  double ns = brawl::bench::NanosecondsOf("PrefsCommit100Keys/real_time");
  if (ns > 0.0) brawl::bench::Report("prefs commit 100 keys ms", ns / 1e6);
});

}  // namespace
