// How long the largest level takes to load (every fighter, outfit, label and zone, and its navigation
// mesh, which the level waits for), one headless frame of a running match of the first level with
// seven fighters registered, and the median frame of a whole bot match on the most dangerous level
// beside the same on the barest one: what the hazards cost.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "bench/match_pool.hpp"
#include "engine/core/time.hpp"
#include "engine/nav/navigation_world.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "game/bot/HeadlessMatch.hpp"
#include "game/match/GameManager_A.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void LoadFirstLevel(World& world) {
  std::vector<std::string> faults;
  ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
  GameManager_A::firstt = false;  // stay in this level instead of jumping to the saved one
  world.service<SceneManager>().LoadNow("Level1");
}

/// The level whose scene file is the largest.
std::string LargestLevel() {
  std::string largest;
  std::uintmax_t most = 0;
  for (int n = 1; n <= 15; ++n) {
    std::string name = "Level" + std::to_string(n);
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(Assets::ScenePath(name), ec);
    if (!ec && size > most) {
      most = size;
      largest = name;
    }
  }
  return largest;
}

void LevelLoad(benchmark::State& state) {
  const std::string level = LargestLevel();
  state.SetLabel(level);
  for (auto _ : state) {
    state.PauseTiming();
    Time::Reset();
    auto world = std::make_unique<World>();
    std::vector<std::string> faults;
    ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
    GameManager_A::firstt = false;
    state.ResumeTiming();
    world->service<SceneManager>().LoadNow(level);
    if (auto* nav = world->findService<NavigationWorld>()) nav->EnsureBaked();
    benchmark::DoNotOptimize(GameManager_A::gameManager);
    state.PauseTiming();  // tearing the scene down is not part of the load
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(LevelLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

/// Through the start panel, the dots and the countdown until all seven fighters have registered (a
/// match switches on four opponents; this load figure switches on all six of the scene).
bool StartMatch(World& world) {
  LoadFirstLevel(world);
  GameManager_A* gm = GameManager_A::gameManager;
  if (!gm) return false;
  gm->StartGame();
  bool allOn = false;
  for (int i = 0; i < 60 * 10 && gm->allPlayers.size() < 7; ++i) {
    if (!allOn) allOn = brawl::bot::ActivateEveryOpponent();
    world.Frame(kFrame);
  }
  return gm->allPlayers.size() == 7;
}

void MatchFrame(benchmark::State& state) {
  Time::Reset();
  World world;
  if (!StartMatch(world)) {
    state.SkipWithError("the match did not start with seven fighters");
    return;
  }
  for (auto _ : state) world.Frame(kFrame);
  state.counters["fighters_left"] = static_cast<double>(GameManager_A::gameManager->allPlayers.size());
}
// A second of play: long enough to measure, short enough that the idle player is still on the arena.
BENCHMARK(MatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(60);

/// The median frame of play of one bot match on `level`, in milliseconds (0 when it did not start).
/// One match at a time, each in a process of its own, so nothing else of the bench runs beside it.
double MedianFrameMs(const std::string& level) {
  brawl::bot::MatchSetup setup;
  setup.scene = level;
  setup.seed = 7;
  brawl::bot::MatchOutcome out = brawl::bench::RunMatches({setup}, 1).front();
  if (std::getenv("BRAWL_BENCH_MATCHES"))
    std::fprintf(stderr, "frame %s: %.1f s of play, %d of %d fighters left, median frame %.3f ms\n", level.c_str(),
                 out.playSeconds, out.fightersLeft, out.fighters, out.medianFrameSeconds * 1e3);
  return out.started ? out.medianFrameSeconds * 1e3 : 0.0;
}

double hazardLevelMs = 0, bareLevelMs = 0;

void HazardLevelFrame(benchmark::State& state) {
  for (auto _ : state) {
    hazardLevelMs = MedianFrameMs("Level15");
    bareLevelMs = MedianFrameMs("Level1");
  }
}
BENCHMARK(HazardLevelFrame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BRAWL_BENCH_FINISH([] {
  brawl::bench::Report("level load ms", brawl::bench::NanosecondsOf("LevelLoad/iterations:10") / 1e6, "ms");
  brawl::bench::Report("match frame ms", brawl::bench::NanosecondsOf("MatchFrame/iterations:60") / 1e6, "ms");
  if (hazardLevelMs > 0) brawl::bench::Report("hazard level frame ms", hazardLevelMs, "ms");
  if (bareLevelMs > 0) brawl::bench::Report("bare level frame ms", bareLevelMs, "ms");
});

}  // namespace
