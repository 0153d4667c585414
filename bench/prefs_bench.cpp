// Saved settings: the cost of one frame that changes 100 keys, i.e. the set calls plus the commit that
// makes them durable (one synced transaction).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.hpp"

namespace {

// The library runs a benchmark several times while it settles its iteration count; the last run is
// the one it reports, so its figure is printed once the program ends.
struct PrefsCommitFigure {
  double msPerFrame = -1.0;
  ~PrefsCommitFigure() {
    if (msPerFrame >= 0.0) std::printf("prefs commit 100 keys ms: %.3f\n", msPerFrame);
  }
} g_figure;

void BM_PrefsCommit100Keys(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "brawl-bench-XXXXXX").string();
  std::filesystem::path dir = mkdtemp(pattern.data());
  engine::PlayerPrefs::Open((dir / "settings.db").string());
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("setting" + std::to_string(i));
  int round = 0;
  auto start = std::chrono::steady_clock::now();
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
  std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  if (state.iterations() > 0) g_figure.msPerFrame = elapsed.count() / static_cast<double>(state.iterations());
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsCommit100Keys)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
