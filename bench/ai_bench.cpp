// Whole matches, headless, in this process: how long the opponents take to settle a match with the
// player idle, how the bot fares over seeded matches (a measure of difficulty, not a target), and how
// fast a seven-fighter match with the bot simulates against the wall clock.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "engine/scene/resources.hpp"
#include "game/bot/HeadlessMatch.hpp"

namespace {

using brawl::bot::MatchOutcome;
using brawl::bot::MatchSetup;

bool SceneExists(const std::string& scene) {
  return std::filesystem::exists(std::string(BRAWL_SOURCE_DIR) + "/assets/scenes/" + scene + ".json");
}

MatchOutcome Run(const std::string& scene, uint64_t seed, bool botPlays) {
  std::string pattern = (std::filesystem::temp_directory_path() / "brawl-ai-bench-XXXXXX").string();
  std::filesystem::path dir = mkdtemp(pattern.data());
  MatchSetup setup;
  setup.scene = scene;
  setup.seed = seed;
  setup.botPlays = botPlays;
  setup.prefsPath = (dir / "settings.db").string();
  MatchOutcome out = brawl::bot::RunHeadlessMatch(setup);
  std::filesystem::remove_all(dir);
  return out;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

std::vector<double> aiMatchSeconds;
int aiMatchesEnded = 0, aiMatchesRun = 0;
int aiWorstLevelEnded = -1;  // of the ten seeds, on the level where fewest matches ended in time

void AiMatchesPlayerIdle(benchmark::State& state) {
  for (auto _ : state) {
    for (int level = 1; level <= 5; ++level) {
      std::string scene = "Level" + std::to_string(level);
      if (!SceneExists(scene)) continue;
      int endedHere = 0;
      for (uint64_t seed = 1; seed <= 10; ++seed) {
        MatchOutcome out = Run(scene, seed, false);
        ++aiMatchesRun;
        if (out.ended && out.playSeconds <= 180.0) {
          ++aiMatchesEnded;
          ++endedHere;
          aiMatchSeconds.push_back(out.playSeconds);
        }
      }
      if (aiWorstLevelEnded < 0 || endedHere < aiWorstLevelEnded) aiWorstLevelEnded = endedHere;
    }
  }
}
BENCHMARK(AiMatchesPlayerIdle)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int botMatches = 0, botWins = 0, botWithElimination = 0;
double botPlaceSum = 0;

void BotMatchesLevel1(benchmark::State& state) {
  for (auto _ : state) {
    if (!SceneExists("Level1")) continue;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      MatchOutcome out = Run("Level1", seed, true);
      if (!out.started) continue;
      ++botMatches;
      botWins += out.playerPlace == 1;
      botWithElimination += out.playerEliminations > 0;
      // Still in when the time ran out: counted as sharing the places of those left, 1 to fightersLeft.
      botPlaceSum += out.playerPlace > 0 ? out.playerPlace : 0.5 * (1 + std::max(1, out.fightersLeft));
    }
  }
}
BENCHMARK(BotMatchesLevel1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

double realtimeFactor = 0;

void SevenFighterMatchWithBot(benchmark::State& state) {
  for (auto _ : state) {
    if (!SceneExists("Level1")) continue;
    MatchOutcome out = Run("Level1", 42, true);
    if (out.wallSeconds > 0) realtimeFactor = out.simulatedSeconds / out.wallSeconds;
  }
}
BENCHMARK(SevenFighterMatchWithBot)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One seed's match can end early or late, and a match with fewer fighters left runs faster: several
// seeds together compare builds more fairly than the single match above.
double simulatedOverSeeds = 0, wallOverSeeds = 0;

void SevenFighterMatchesWithBotOverSeeds(benchmark::State& state) {
  for (auto _ : state) {
    if (!SceneExists("Level1")) continue;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      MatchOutcome out = Run("Level1", seed, true);
      simulatedOverSeeds += out.simulatedSeconds;
      wallOverSeeds += out.wallSeconds;
    }
  }
  state.counters["simulated_s"] = simulatedOverSeeds;
}
BENCHMARK(SevenFighterMatchesWithBotOverSeeds)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BRAWL_BENCH_FINISH([] {
  if (aiMatchesRun > 0) {
    brawl::bench::Report("ai match seconds median", Median(aiMatchSeconds), "s");
    brawl::bench::Report("ai matches ended within 180 s", 100.0 * aiMatchesEnded / aiMatchesRun, "%");
    brawl::bench::Report("ai matches ended within 180 s on the worst level", aiWorstLevelEnded, "of 10");
  }
  if (botMatches > 0) {
    brawl::bench::Report("bot win rate", static_cast<double>(botWins) / botMatches);
    brawl::bench::Report("bot mean place", botPlaceSum / botMatches);
    brawl::bench::Report("bot matches with an elimination", static_cast<double>(botWithElimination) / botMatches);
  }
  if (realtimeFactor > 0) brawl::bench::Report("match realtime factor", realtimeFactor);
  if (wallOverSeeds > 0) brawl::bench::Report("match realtime factor over 4 seeds", simulatedOverSeeds / wallOverSeeds);
});

}  // namespace
