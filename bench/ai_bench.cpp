// Whole matches, headless, every level with two seeds: with the player idle the opponents must settle
// each match by themselves and give the idle player a fair start; with the bot on the player's side
// the figures measure difficulty (not a target). The matches run side by side, one process each, so
// the figures are the same however many run at once (BRAWL_BENCH_JOBS, default one per core). Last, how fast
// a seven-fighter match (every opponent of the scene switched on) simulates against the wall clock, in
// this process.
//
// A self fall is an elimination of a fighter no one had held in the 3 s before it sank below the
// arena's floor; the same count taken back from the elimination itself is reported beside it.
//
// To see where the figures come from: BRAWL_BENCH_MATCHES=1 prints one line per match on the error
// stream, BRAWL_BENCH_TRACES=DIR leaves each match's fighter trace there, and BRAWL_BENCH_ONLY=idle-Level5-2
// plays that one match alone; BRAWL_BENCH_SEEDS=N plays N seeds a level instead of two.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "bench/match_pool.hpp"
#include "engine/scene/resources.hpp"
#include "game/bot/HeadlessMatch.hpp"

namespace {

using brawl::bot::MatchOutcome;
using brawl::bot::MatchSetup;

constexpr int kLevels = 15;
constexpr uint64_t kSeeds = 2;
constexpr double kMatchLimit = 180.0;

bool SceneExists(const std::string& scene) {
  return std::filesystem::exists(std::string(BRAWL_SOURCE_DIR) + "/assets/scenes/" + scene + ".json");
}

std::string LevelName(int level) { return "Level" + std::to_string(level); }

/// Seeds per level: kSeeds, or BRAWL_BENCH_SEEDS when set (more matches, steadier figures, slower).
uint64_t Seeds() {
  const char* env = std::getenv("BRAWL_BENCH_SEEDS");
  long n = env ? std::atol(env) : 0;
  return n > 0 ? static_cast<uint64_t>(n) : kSeeds;
}

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

bool EndedInTime(const MatchOutcome& out) { return out.ended && out.playSeconds <= kMatchLimit; }

/// The figures over one kind of match (idle player or bot), tallied as the results come in.
struct Tally {
  int run = 0, ended = 0;
  std::vector<double> endedSeconds;
  // Self falls: no hold in the 3 s before the fighter's fall began; counted back from its elimination
  // instead, a long fall after a throw reads as a fall of its own.
  int eliminations = 0, selfFalls = 0, selfFallsToElimination = 0;
  std::vector<int> endedPerLevel = std::vector<int>(kLevels + 1, 0);
  std::vector<int> runPerLevel = std::vector<int>(kLevels + 1, 0);

  void Add(int level, const MatchOutcome& out) {
    ++run;
    ++runPerLevel[level];
    if (EndedInTime(out)) {
      ++ended;
      ++endedPerLevel[level];
      endedSeconds.push_back(out.playSeconds);
    }
    for (auto& e : out.eliminations) {
      ++eliminations;
      selfFalls += !e.heldBeforeFall;
      selfFallsToElimination += !e.heldRecently;
    }
  }
  int WorstLevelEnded() const {
    int worst = -1;
    for (int level = 1; level <= kLevels; ++level)
      if (runPerLevel[level] > 0 && (worst < 0 || endedPerLevel[level] < worst)) worst = endedPerLevel[level];
    return worst;
  }
};

struct Setups {
  std::vector<MatchSetup> setups;
  std::vector<int> levels;
};

Setups EveryLevel(bool botPlays) {
  Setups s;
  for (int level = 1; level <= kLevels; ++level) {
    if (!SceneExists(LevelName(level))) continue;
    for (uint64_t seed = 1; seed <= Seeds(); ++seed) {
      MatchSetup setup;
      setup.scene = LevelName(level);
      setup.seed = seed;
      setup.botPlays = botPlays;
      setup.maxPlaySeconds = kMatchLimit;
      std::string name = std::string(botPlays ? "bot-" : "idle-") + setup.scene + "-" + std::to_string(seed);
      // BRAWL_BENCH_ONLY=bot-Level6-2 plays that one match alone (its figures then stand for nothing).
      if (const char* only = std::getenv("BRAWL_BENCH_ONLY"); only && name != only) continue;
      // With BRAWL_BENCH_TRACES set to a folder, every match leaves its trace there.
      if (const char* dir = std::getenv("BRAWL_BENCH_TRACES")) setup.tracePath = std::string(dir) + "/" + name + ".csv";
      s.setups.push_back(setup);
      s.levels.push_back(level);
    }
  }
  return s;
}

/// With BRAWL_BENCH_MATCHES set, one line per match on the error stream: where the figures come from.
void Describe(const char* kind, const MatchSetup& setup, const MatchOutcome& out) {
  if (!std::getenv("BRAWL_BENCH_MATCHES")) return;
  std::fprintf(stderr, "%s %s seed %llu: %s after %.1f s, player place %d out %.1f s, %d strikes, eliminations:",
               kind, setup.scene.c_str(), static_cast<unsigned long long>(setup.seed),
               out.ended ? "ended" : "not ended", out.playSeconds, out.playerPlace, out.playerOutSeconds, out.strikes);
  for (auto& e : out.eliminations)
    std::fprintf(stderr, " %d at %.1f s%s", e.number, e.atSeconds,
                 e.heldRecently ? " (held)" : e.heldBeforeFall ? " (held, long fall)" : " (self)");
  std::fprintf(stderr, "\n");
}

Tally idle, withBot;

/// The bot's figures over a group of five levels in a row: how the danger of the arenas tells.
struct BotGroup {
  int run = 0, wins = 0, withElimination = 0;
  double placeSum = 0;
  std::vector<double> endedSeconds;
};
constexpr int kGroupSize = 5;
std::vector<BotGroup> botGroups((kLevels + kGroupSize - 1) / kGroupSize);
int GroupOf(int level) { return (level - 1) / kGroupSize; }
std::string GroupName(int group) {
  return "Level" + std::to_string(group * kGroupSize + 1) + "-" + std::to_string(std::min(kLevels, (group + 1) * kGroupSize));
}
// The idle player's elimination after the countdown, or infinity when it was never out.
std::vector<double> idleOutSeconds;
std::vector<double> idlePlaces;
int botWins = 0, botWithElimination = 0;
// Strikes started by all the fighters of each bot match.
std::vector<double> botMatchStrikes;
double botPlaceSum = 0;

void AiMatchesPlayerIdle(benchmark::State& state) {
  for (auto _ : state) {
    Setups s = EveryLevel(false);
    std::vector<MatchOutcome> results = brawl::bench::RunMatches(s.setups, brawl::bench::MatchJobs());
    for (size_t i = 0; i < results.size(); ++i) {
      const MatchOutcome& out = results[i];
      Describe("idle", s.setups[i], out);
      idle.Add(s.levels[i], out);
      idleOutSeconds.push_back(out.playerOutSeconds >= 0 ? out.playerOutSeconds
                                                         : std::numeric_limits<double>::infinity());
      if (out.playerPlace > 0) idlePlaces.push_back(out.playerPlace);
    }
  }
}
BENCHMARK(AiMatchesPlayerIdle)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BotMatches(benchmark::State& state) {
  for (auto _ : state) {
    Setups s = EveryLevel(true);
    std::vector<MatchOutcome> results = brawl::bench::RunMatches(s.setups, brawl::bench::MatchJobs());
    for (size_t i = 0; i < results.size(); ++i) {
      const MatchOutcome& out = results[i];
      Describe("bot", s.setups[i], out);
      if (!out.started) continue;
      withBot.Add(s.levels[i], out);
      // Still in when the time ran out: counted as sharing the places of those left, 1 to fightersLeft.
      double place = out.playerPlace > 0 ? out.playerPlace : 0.5 * (1 + std::max(1, out.fightersLeft));
      botWins += out.playerPlace == 1;
      botWithElimination += out.playerEliminations > 0;
      botPlaceSum += place;
      BotGroup& g = botGroups[GroupOf(s.levels[i])];
      ++g.run;
      g.wins += out.playerPlace == 1;
      g.withElimination += out.playerEliminations > 0;
      g.placeSum += place;
      if (EndedInTime(out)) g.endedSeconds.push_back(out.playSeconds);
      botMatchStrikes.push_back(out.strikes);
    }
  }
}
BENCHMARK(BotMatches)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

MatchOutcome RunHere(uint64_t seed) {
  std::string pattern = (std::filesystem::temp_directory_path() / "brawl-ai-bench-XXXXXX").string();
  std::filesystem::path dir = mkdtemp(pattern.data());
  MatchSetup setup;
  setup.scene = "Level1";
  setup.seed = seed;
  setup.allOpponents = true;
  setup.prefsPath = (dir / "settings.db").string();
  MatchOutcome out = brawl::bot::RunHeadlessMatch(setup);
  std::filesystem::remove_all(dir);
  return out;
}

double realtimeFactor = 0;

void SevenFighterMatchWithBot(benchmark::State& state) {
  for (auto _ : state) {
    if (!SceneExists("Level1")) continue;
    MatchOutcome out = RunHere(42);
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
    std::vector<MatchSetup> setups;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      MatchSetup setup;
      setup.scene = "Level1";
      setup.seed = seed;
      setup.allOpponents = true;
      setups.push_back(setup);
    }
    // Side by side, each in its own process: the factor is each match's own simulated over wall time.
    for (const MatchOutcome& out : brawl::bench::RunMatches(setups, brawl::bench::MatchJobs())) {
      simulatedOverSeeds += out.simulatedSeconds;
      wallOverSeeds += out.wallSeconds;
    }
  }
  state.counters["simulated_s"] = simulatedOverSeeds;
}
BENCHMARK(SevenFighterMatchesWithBotOverSeeds)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

double Share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

void ReportMatches() {
  using brawl::bench::Report;
  if (idle.run > 0) {
    Report("ai match seconds median", Median(idle.endedSeconds), "s");
    Report("ai matches ended within 180 s", 100.0 * idle.ended / idle.run, "%");
    Report("ai matches ended within 180 s on the worst level", idle.WorstLevelEnded(), "of " + std::to_string(Seeds()));
    Report("idle player first out s median", Median(idleOutSeconds), "s");
    Report("idle player mean place", Mean(idlePlaces));
    Report("self falls share with the player idle", Share(idle.selfFalls, idle.eliminations));
    Report("self falls share with the player idle counted to the elimination",
           Share(idle.selfFallsToElimination, idle.eliminations));
  }
  if (withBot.run > 0) {
    Report("bot win rate", Share(botWins, withBot.run));
    Report("bot mean place", botPlaceSum / withBot.run);
    Report("bot matches with an elimination", Share(botWithElimination, withBot.run));
    Report("bot match seconds median", Median(withBot.endedSeconds), "s");
    Report("strikes per match", Median(botMatchStrikes));
    Report("self falls share with the bot", Share(withBot.selfFalls, withBot.eliminations));
    Report("self falls share with the bot counted to the elimination",
           Share(withBot.selfFallsToElimination, withBot.eliminations));
    for (size_t group = 0; group < botGroups.size(); ++group) {
      const BotGroup& g = botGroups[group];
      if (g.run == 0) continue;
      std::string on = " on " + GroupName(static_cast<int>(group));
      Report("bot win rate" + on, Share(g.wins, g.run));
      Report("bot mean place" + on, g.placeSum / g.run);
      Report("bot matches with an elimination" + on, Share(g.withElimination, g.run));
      Report("bot match seconds median" + on, Median(g.endedSeconds), "s");
    }
  }
  int eliminations = idle.eliminations + withBot.eliminations;
  int matches = idle.run + withBot.run;
  if (matches == 0) return;
  Report("self falls share", Share(idle.selfFalls + withBot.selfFalls, eliminations));
  Report("self falls share counted to the elimination",
         Share(idle.selfFallsToElimination + withBot.selfFallsToElimination, eliminations));
  Report("eliminations", eliminations);
  Report("eliminations after a hold", eliminations - idle.selfFalls - withBot.selfFalls);
  Report("matches ended within 180 s", Share(idle.ended + withBot.ended, matches));
  for (int level = 1; level <= kLevels; ++level) {
    int run = idle.runPerLevel[level] + withBot.runPerLevel[level];
    if (run > 0)
      Report("matches ended within 180 s on " + LevelName(level), idle.endedPerLevel[level] + withBot.endedPerLevel[level],
             "of " + std::to_string(run));
  }
}

BRAWL_BENCH_FINISH([] {
  ReportMatches();
  if (realtimeFactor > 0) brawl::bench::Report("match realtime factor", realtimeFactor);
  if (wallOverSeeds > 0) brawl::bench::Report("match realtime factor over 4 seeds", simulatedOverSeeds / wallOverSeeds);
});

}  // namespace
