// Saved settings: the cost of one frame that changes 100 keys, i.e. the set calls plus the commit that
// makes them durable (one synced transaction); and the longest frame while another process holds the
// store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/figures.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/prefs_service.hpp"
#include "engine/scene/world.hpp"
#include "tests/engine/prefs/store_lock.hpp"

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

// The longest frame while another process holds the store's write lock for 2 s: every frame sets a
// value and its end commits, which must not wait for the lock (the value is written once it is free).
double longestFrameMs = 0;
void PrefsFramesWhileAnotherProcessHoldsTheStore(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "brawl-bench-XXXXXX").string();
  std::filesystem::path dir = mkdtemp(pattern.data());
  std::string path = (dir / "settings.db").string();
  engine::Log::SetConsole(false);
  engine::PlayerPrefs::Open(path);
  engine::PlayerPrefs::SetInt("Level", 0);
  engine::PlayerPrefs::Commit();
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    engine::World world;
    world.service<engine::PrefsService>();
    StoreLockHolder other(path, 2.0);
    auto until = Clock::now() + std::chrono::milliseconds(2500);
    for (int frame = 0; Clock::now() < until; ++frame) {
      auto start = Clock::now();
      engine::PlayerPrefs::SetInt("Level", frame);
      world.Frame(1.0f / 60.0f);
      longestFrameMs = std::max(longestFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
  }
  engine::PlayerPrefs::Close();
  engine::Log::SetConsole(true);
  std::filesystem::remove_all(dir);
}
BENCHMARK(PrefsFramesWhileAnotherProcessHoldsTheStore)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BRAWL_BENCH_FINISH([] {
  double ns = brawl::bench::NanosecondsOf("PrefsCommit100Keys/real_time");
  if (ns > 0.0) brawl::bench::Report("prefs commit 100 keys ms", ns / 1e6);
  if (longestFrameMs > 0.0) brawl::bench::Report("settings commit frame ms max", longestFrameMs, "ms");
});

}  // namespace
