// The whole loop played headless by the bot from fresh settings: the first level won, its end panel's
// continue, the results scene, the unlock scene, and the second level starting; once skipping the
// video, once watching it through the desktop host, which unlocks the first locked outfit.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_brawl.hpp"
#include "support/saved_settings.hpp"

using namespace brawl::testing;

namespace {

constexpr int kFps = 60;
// Long enough for a first match that ends well within 180 s, the screens after it and the next start.
constexpr int kLoopFrames = 220 * kFps;

struct Loop {
  int exitCode;
  std::string log;
  std::string trace;
  std::map<std::string, std::string> saved;
};

std::string Tap(double t, const std::string& target) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"tap\", \"target\": \"" + target + "\"}\n";
}

/// A run from the first scene of the build list on fresh settings: the new player accepts the privacy
/// policy on the consent screen, then the bot plays; `script` adds taps of its own.
Loop Play(const TempDir& dir, int seed, int frames, const std::string& script = "") {
  std::vector<std::string> args = {"--headless", "--bot", "--seed", std::to_string(seed), "--frames",
                                   std::to_string(frames), "--prefs", dir.File("prefs.db"), "--trace",
                                   dir.File("trace.csv"), "--input",
                                   dir.Write("input.jsonl", Tap(0.5, "AgreeButton") + script)};
  auto r = RunBrawl(args);
  return {r.exitCode, r.err, ReadFile(dir.File("trace.csv")), SavedSettings(dir.File("prefs.db"))};
}

/// The first frame a trace row names `scene`, if any.
std::optional<long> FirstFrameIn(const std::string& csv, const std::string& scene) {
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    auto a = line.find(','), b = line.find(',', a + 1), c = line.find(',', b + 1);
    if (c != std::string::npos && line.substr(b + 1, c - b - 1) == scene) return std::stol(line.substr(0, a));
  }
  return std::nullopt;
}

const std::vector<std::string> kOneLoop = {"Level1", "settlementPage", "unlocked", "Level2"};

/// A seed with which the bot wins the first level at the first try, and that run.
struct Won {
  int seed = 0;
  Loop loop;
};
Won FirstSeedThatWinsTheFirstLevel() {
  for (int seed = 1; seed <= 8; ++seed) {
    TempDir probe;
    Loop loop = Play(probe, seed, kLoopFrames);
    auto scenes = ScenesInTurn(loop.trace);
    if (scenes.size() >= 4 && std::vector<std::string>(scenes.begin(), scenes.begin() + 4) == kOneLoop)
      return {seed, std::move(loop)};
  }
  return {};
}

TEST(Loop, TheBotWinsTheFirstLevelAndSkipsThroughResultsAndUnlockToTheSecond) {
  Won won = FirstSeedThatWinsTheFirstLevel();
  ASSERT_GT(won.seed, 0) << "the bot wins the first level with one of eight seeds";
  ASSERT_EQ(won.loop.exitCode, 0) << won.loop.log;
  auto level2 = FirstFrameIn(won.loop.trace, "Level2");
  ASSERT_TRUE(level2);
  // The same run again, stopped as the second level's fighters come in.
  TempDir again;
  Loop loop = Play(again, won.seed, int(*level2) + 1);
  ASSERT_EQ(loop.exitCode, 0) << loop.log;
  EXPECT_EQ(ScenesInTurn(loop.trace), kOneLoop);
  EXPECT_EQ(loop.saved["Level_score"], "150") << "100 at a fresh start, +50 for first place";
  EXPECT_EQ(loop.saved["Siralamam"], "1");
  EXPECT_EQ(loop.saved["Level"], "1");
  EXPECT_EQ(loop.saved["Scorenew"], "1");
  EXPECT_EQ(loop.saved["Reque"], "1");
  EXPECT_EQ(loop.saved["model2"], "0") << "shown on the unlock scene, not unlocked";
  EXPECT_EQ(loop.log.find("couldn't be loaded"), std::string::npos) << loop.log;
}

TEST(Loop, WatchingTheVideoOnTheUnlockSceneUnlocksTheFirstLockedOutfitAndGoesOn) {
  Won won = FirstSeedThatWinsTheFirstLevel();
  ASSERT_GT(won.seed, 0);
  auto unlockScene = FirstFrameIn(won.loop.trace, "unlocked");
  ASSERT_TRUE(unlockScene);
  double tap = double(*unlockScene) / kFps + 0.5;  // before the skip appears
  // The desktop host's video counts down 5 s, rewards, and waits for its close button.
  TempDir watched;
  Loop loop = Play(watched, won.seed, int(*unlockScene) + 16 * kFps,
                   Tap(tap, "VideoButton") + Tap(tap + 5.5, "DesktopHost/RewardedVideo/Close"));
  ASSERT_EQ(loop.exitCode, 0) << loop.log;
  EXPECT_EQ(ScenesInTurn(loop.trace), kOneLoop);
  EXPECT_EQ(loop.saved["model2"], "1");
  EXPECT_EQ(loop.saved.count("model3"), 0u) << "one outfit per video";
  EXPECT_EQ(loop.saved["Level"], "1");
  EXPECT_NE(loop.log.find("host call GameVideo1"), std::string::npos) << "the reward came through the desktop host";
}

}  // namespace
