// Where a whole headless bot match of the design's five fighters spends its wall time: inside Bullet's
// own step, inside the rest of the physics step (our layer), or elsewhere (game code, the frame, the
// scene). Each figure is a ratio of times taken in the same matches, so a loaded machine slows both
// sides alike.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/figures.hpp"
#include "bench/match_pool.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/bot/HeadlessMatch.hpp"

namespace {

using brawl::bot::MatchOutcome;
using brawl::bot::MatchSetup;
using engine::PhysicsStepTimes;
using engine::PhysicsWorld;

constexpr uint64_t kSeeds = 4;

struct Totals {
  double wall = 0, simulated = 0;
  PhysicsStepTimes physics;
};
Totals totals;

void Add(const PhysicsStepTimes& t) {
  totals.physics.stepSeconds += t.stepSeconds;
  totals.physics.bulletSeconds += t.bulletSeconds;
  totals.physics.callbackSeconds += t.callbackSeconds;
  totals.physics.steps += t.steps;
}

void FiveFighterBotMatchesOverSeeds(benchmark::State& state) {
  for (auto _ : state) {
    if (!std::filesystem::exists(std::string(BRAWL_SOURCE_DIR) + "/assets/scenes/Level1.json")) continue;
    std::vector<MatchSetup> setups;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      MatchSetup setup;
      setup.scene = "Level1";
      setup.seed = seed;
      setups.push_back(setup);
    }
    // Each match in a process of its own, side by side: every figure is a ratio within one match's
    // process, so matches sharing the machine change none of them.
    for (const brawl::bench::TimedOutcome& out : brawl::bench::RunTimedMatches(setups, brawl::bench::MatchJobs())) {
      if (!out.match.started) continue;
      totals.wall += out.match.wallSeconds;
      totals.simulated += out.match.simulatedSeconds;
      Add(out.physics);
    }
  }
  state.counters["simulated_s"] = totals.simulated;
  state.counters["steps"] = static_cast<double>(totals.physics.steps);
}
BENCHMARK(FiveFighterBotMatchesOverSeeds)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BRAWL_BENCH_FINISH([] {
  using brawl::bench::Report;
  if (totals.wall <= 0) return;
  const PhysicsStepTimes& p = totals.physics;
  // The physics alone: the step without the game's trigger and collision callbacks inside it.
  double physicsAlone = p.stepSeconds - p.callbackSeconds;
  Report("match physics share", p.bulletSeconds / totals.wall);
  if (physicsAlone > 0) Report("match to physics ratio", totals.wall / physicsAlone);
  Report("match physics layer share", (physicsAlone - p.bulletSeconds) / totals.wall);
  Report("five fighter match realtime factor over 4 seeds", totals.simulated / totals.wall);
});

}  // namespace
