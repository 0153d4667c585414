// Whole matches in this process with the headless clock. With the player idle the opponents must
// settle a match by themselves, give the idle player its fair first seconds and keep to the arena
// unless thrown; with the bot on the player's side it must be able to score. The benchmarks play the
// same matches and more, and report the rates.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/player_prefs.hpp"
#include "game/bot/HeadlessMatch.hpp"
#include "game/match/PrefManager.hpp"
#include "support/run_brawl.hpp"

namespace {

using brawl::bot::MatchOutcome;
using brawl::bot::MatchSetup;
using brawl::testing::TempDir;

bool SceneExists(const std::string& scene) {
  return std::filesystem::exists(std::string(BRAWL_SOURCE_DIR) + "/assets/scenes/" + scene + ".json");
}

MatchOutcome Play(const std::string& scene, uint64_t seed, bool botPlays, const std::filesystem::path& dir) {
  MatchSetup setup;
  setup.scene = scene;
  setup.seed = seed;
  setup.botPlays = botPlays;
  setup.prefsPath = (dir / (scene + "-" + std::to_string(seed) + ".db")).string();
  return brawl::bot::RunHeadlessMatch(setup);
}

/// A number the match manager saved at the end of that run.
int Saved(const std::string& key, const std::string& scene, uint64_t seed, const std::filesystem::path& dir) {
  engine::PlayerPrefs::Open((dir / (scene + "-" + std::to_string(seed) + ".db")).string());
  int value = engine::PlayerPrefs::GetInt(key);
  engine::PlayerPrefs::Close();
  return value;
}

int SavedPlace(const std::string& scene, uint64_t seed, const std::filesystem::path& dir) {
  return Saved(PrefKeys::Siralamam, scene, seed, dir);
}

/// Each level's case is named after its level, "EveryLevel/IdlePlayer.X/Level12": left to the index,
/// ctest (which shows the parameter's value) and the test program (which counts from 0) named the
/// Level12 case /12 and /11, and /12 run straight from the program played Level13.
std::string LevelCaseName(const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); }

class OpponentsAlone : public ::testing::TestWithParam<int> {};

TEST_P(OpponentsAlone, SettleNineMatchesInTenWithin180Seconds) {
  std::string scene = "Level" + std::to_string(GetParam());
  if (!SceneExists(scene)) GTEST_SKIP() << scene << " is not in the assets yet";
  TempDir dir;
  int ended = 0, idleLosses = 0;
  std::string standing;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    MatchOutcome out = Play(scene, seed, false, dir.path());
    ASSERT_TRUE(out.loaded && out.started) << scene << " seed " << seed << ": the match never started";
    EXPECT_GE(out.fighters, 2);
    if (out.ended && out.playSeconds <= 180.0)
      ++ended;
    else
      standing += " " + std::to_string(seed);
    // The run reports the place the game itself gave the player, whether it lost or outlasted everyone.
    if (out.ended) {
      EXPECT_EQ(out.playerPlace, SavedPlace(scene, seed, dir.path())) << scene << " seed " << seed;
    }
    idleLosses += out.playerPlace > 1;
  }
  EXPECT_GE(ended, 9) << scene << ": still standing after 180 s with seeds" << standing;
  EXPECT_GE(idleLosses, 1) << scene << ": an idle player cannot outlast every opponent in every match";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, OpponentsAlone, ::testing::Range(1, 16), LevelCaseName);

class IdlePlayer : public ::testing::TestWithParam<int> {};

TEST_P(IdlePlayer, GetsAFairStartAmongFourOpponentsWhoKeepToTheArena) {
  std::string scene = "Level" + std::to_string(GetParam());
  if (!SceneExists(scene)) GTEST_SKIP() << scene << " is not in the assets yet";
  TempDir dir;
  MatchOutcome out = Play(scene, 1, false, dir.path());
  ASSERT_TRUE(out.loaded && out.started) << scene;
  EXPECT_EQ(out.fighters, 5) << "the player and the four opponents the match switches on";
  // Three seconds of walking before any edge, and the fall after it.
  if (out.playerOutSeconds >= 0) {
    EXPECT_GE(out.playerOutSeconds, 4.0) << scene;
  }
  int selfFalls = 0;
  for (auto& e : out.eliminations) selfFalls += e.number != 0 && !e.heldRecently;
  EXPECT_LE(selfFalls, 2) << scene << ": opponents leave the arena when thrown, not by walking off";
  if (!out.eliminations.empty() && out.eliminations.front().number == 0) {
    EXPECT_EQ(out.playerPlace, 5) << scene << ": first out of five";
    EXPECT_EQ(Saved(PrefKeys::AddScoreDeg, scene, 1, dir.path()), -10) << scene;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, IdlePlayer, ::testing::Range(1, 16), LevelCaseName);

TEST(BotMatches, TheBotEliminatesSomeoneInAtLeastHalfItsMatches) {
  if (!SceneExists("Level1")) GTEST_SKIP() << "Level1 is not in the assets yet";
  TempDir dir;
  int withElimination = 0, withStrikes = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    MatchOutcome out = Play("Level1", seed, true, dir.path());
    ASSERT_TRUE(out.started) << "seed " << seed;
    withElimination += out.playerEliminations > 0;
    withStrikes += out.strikes > 0;
  }
  EXPECT_GE(withElimination, 3);
  EXPECT_GE(withStrikes, 3) << "the bot and the opponents punch and kick as well as grab";
}

TEST(BotMatches, AGrownBotAndTheLastOpponentSettleTheirDuel) {
  // Grown by three eliminations, the bot was taken by the last opponent on every meeting, could not be
  // lifted, got away, walked off while the opponent's lift ran out and came back head-on, for minutes.
  if (!SceneExists("Level7")) GTEST_SKIP() << "Level7 is not in the assets yet";
  TempDir dir;
  MatchOutcome out = Play("Level7", 8, true, dir.path());
  ASSERT_TRUE(out.started);
  EXPECT_TRUE(out.ended) << "still " << out.fightersLeft << " in after " << out.playSeconds << " s";
}

}  // namespace
