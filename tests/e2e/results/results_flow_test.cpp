// The results and unlock scenes run headless from a finished match's saved settings (written with
// `brawl prefs set`), judged from the saved settings afterwards, the scenes the trace names in turn, and
// the screenshots: the award at 3.5 s, leaving early, the rows hidden at low quality, a place that
// matches no row, the next level past the fifteenth, and a video reward with nothing left to unlock.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"
#include "support/run_brawl.hpp"
#include "support/saved_settings.hpp"

using namespace brawl::testing;

namespace {

// Turns seconds into frame numbers throughout: 3.4 s is frame 204.
constexpr int kFps = 60;

// Returns one JSON line ending in a newline, so several taps can be joined with + into one script.
// The target goes in unescaped and must hold no quotes.
std::string Tap(double t, const std::string& target) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"tap\", \"target\": \"" + target + "\"}\n";
}

/// A finished match as the match leaves it: the player's place and bonus, the total with the bonus in,
/// the names of all seven places.
void SaveFinish(const std::string& db, int place, int levelScore, int bonus) {
  // `place` counts from 1. A place outside 1 to 7 is saved as it is, and then no row gets the name
  // "Player".
  Save(db, "Siralamam", place);
  Save(db, "Level_score", levelScore);
  Save(db, "add_score_deg", bonus);
  const char* names[] = {"birinci_str", "ikinci_str", "ucuncu_str", "dorduncu_str", "besinci_str", "altinci_str",
                         "yedinci_str"};
  // With place 2 the second name is "Player" and the others are "Rakip0", "Rakip2" and so on up to
  // "Rakip6".
  for (int i = 0; i < 7; ++i) Save(db, names[i], i + 1 == place ? "Player" : "Rakip" + std::to_string(i), true);
}

// What a finished run left behind. `shot` stays null unless a screenshot was asked for, so tests
// assert it before reading pixels.
struct Outcome {
  int exitCode;
  std::string log;
  std::map<std::string, std::string> saved;
  std::vector<std::string> scenes;
  std::unique_ptr<engine::Texture> shot;  // at the window's size, rows bottom first
};

// Runs the game once on the settings in `dir` and gathers the results after it exits. A
// `shotFrame` of 0 means no screenshot, and an empty script means no input file. The seed is fixed
// so that runs can be repeated.
Outcome Play(const TempDir& dir, const std::string& scene, int frames, const std::string& script = "", int shotFrame = 0,
             bool bot = false, const std::string& size = "540x960") {
  std::vector<std::string> args = {"--headless", "--scene", scene, "--frames", std::to_string(frames), "--seed", "3",
                                   "--prefs", dir.File("prefs.db"), "--trace", dir.File("trace.csv")};
  if (!script.empty()) args.insert(args.end(), {"--input", dir.Write("input.jsonl", script)});
  if (shotFrame > 0) args.insert(args.end(), {"--screenshot", dir.File("shot.png"), "--at-frame", std::to_string(shotFrame)});
  if (bot) args.push_back("--bot");
  args.insert(args.end(), {"--size", size});
  auto r = RunBrawl(args);
  // The settings and the trace are read only once the process has ended, so `saved` holds the
  // state at the last frame, which can be later than the screenshot's.
  Outcome run{r.exitCode, r.err, SavedSettings(dir.File("prefs.db")), ScenesInTurn(ReadFile(dir.File("trace.csv"))), nullptr};
  if (shotFrame > 0) run.shot = engine::Texture::FromFile(dir.File("shot.png"));
  return run;
}

// Where the labels of results row `row` are on the 1080 x 1920 reference screen (origin bottom left).
struct Box {
  int x0, x1, y0, y1;
};
Box RowPart(int row, int x0, int x1) {
  // Rows are laid out from the top, 108 apart, while the screenshot counts from the bottom, hence
  // the subtraction. Row 0 spans y 974 to 1070, and row 6 spans 326 to 422.
  int top = 1920 - (850 + 108 * row);
  return {x0, x1, top - 96, top};
}
Box TotalOf(int row) { return RowPart(row, 740, 890); }
Box ChangeOf(int row) { return RowPart(row, 888, 1006); }
Box NameOf(int row) { return RowPart(row, 174, 640); }

/// Pixels of the screenshot inside `box` (reference pixels) that `match` accepts.
int Pixels(const engine::Texture& shot, Box box, const std::function<bool(int, int, int)>& match) {
  // One factor serves both axes, so the window must keep the 1080 x 1920 shape. At 540 wide it is
  // 0.5, and the total in row 0 is looked for at x 370 to 444 and y 487 to 534.
  float s = shot.width / 1080.0f;
  int n = 0;
  for (int y = int(box.y0 * s); y < int(box.y1 * s); ++y)
    for (int x = int(box.x0 * s); x < int(box.x1 * s); ++x) {
      // Four bytes a pixel, alpha ignored. Nothing clips the box, so it must lie within the
      // screenshot.
      const uint8_t* p = &shot.rgba[(size_t(y) * shot.width + x) * 4];
      n += match(p[0], p[1], p[2]);
    }
  return n;
}
// The ranges of Green, Red and Yellowish do not overlap, so a total still in its first colour
// cannot count as one in the award's colour.
bool Green(int r, int g, int b) { return g > 180 && r < 90 && b < 90; }
bool Red(int r, int g, int b) { return r > 180 && g < 90 && b < 90; }
bool Yellowish(int r, int g, int b) { return r > 200 && g > 180 && b > 90 && b < 190; }  // the scene's own #FFE28A
bool Bright(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }

// On entry the bonus is subtracted from the saved total, and the award adds it again: 230 - 50 =
// 180, then 230. With a negative bonus the total rises first: 0 - (-20) = 20, then 0.
TEST(ResultsFlow, ThePlayersTotalIsTakenBackOnEntryAndGivenTheAwardAtThreeAndAHalfSeconds) {
  struct Case {
    const char* what;
    int place, entry, bonus;
    bool (*changeColour)(int, int, int);
    bool (*awardColour)(int, int, int);
    int savedBetween, savedAfter;
  } cases[] = {{"first with 230 on entry", 1, 230, 50, Green, Green, 180, 230},
               {"seventh with 10 before the match", 7, 0, -20, Red, Red, 20, 0}};
  for (const auto& c : cases) {
    int row = c.place - 1;
    // Each run changes its settings, so the later one needs a folder of its own that starts from
    // the same finish.
    TempDir early, late;
    for (auto* dir : {&early, &late}) {
      SaveFinish(dir->File("prefs.db"), c.place, c.entry, c.bonus);
      Save(dir->File("prefs.db"), "Quality", 1);  // the seventh row is shown
    }
    // The picture is taken at 1 s, but the saved total is the one at the end, 0.1 s before the
    // award.
    Outcome between = Play(early, "settlementPage", int(3.4 * kFps), "", 1 * kFps);
    ASSERT_EQ(between.exitCode, 0) << between.log;
    EXPECT_EQ(between.saved["Level_score"], std::to_string(c.savedBetween)) << c.what << ", at 3.4 s";
    ASSERT_TRUE(between.shot) << c.what;
    EXPECT_GT(Pixels(*between.shot, ChangeOf(row), c.changeColour), 20) << c.what << ": the change label";
    EXPECT_GT(Pixels(*between.shot, TotalOf(row), Yellowish), 20) << c.what << ": the total before the award";
    // The award's colour must be wholly absent here, or finding it after 3.5 s would prove
    // nothing.
    EXPECT_EQ(Pixels(*between.shot, TotalOf(row), c.awardColour), 0) << c.what;

    // The same screen at the reference size: the layout scales with the window.
    Outcome after = Play(late, "settlementPage", int(3.7 * kFps), "", int(3.6 * kFps), false, "1080x1920");
    ASSERT_EQ(after.exitCode, 0) << after.log;
    ASSERT_TRUE(after.shot && after.shot->width == 1080 && after.shot->height == 1920) << c.what;
    EXPECT_EQ(after.saved["Level_score"], std::to_string(c.savedAfter)) << c.what << ", at 3.7 s";
    ASSERT_TRUE(after.shot) << c.what;
    EXPECT_GT(Pixels(*after.shot, TotalOf(row), c.awardColour), 20) << c.what << ": the total after the award";
    EXPECT_GT(Pixels(*after.shot, ChangeOf(row), c.changeColour), 20) << c.what << ": the change stays";
    // Without a tap the results scene stays up after the award.
    EXPECT_EQ(after.scenes, std::vector<std::string>{"settlementPage"}) << c.what;
  }
}

TEST(ResultsFlow, LeavingForTheUnlockSceneAtThreePointTwoSecondsAppliesTheBonusOnce) {
  TempDir dir;
  SaveFinish(dir.File("prefs.db"), 1, 230, 50);
  // Leaving at 3.2 s comes before the award, so leaving itself must put the 50 back on the 180. A
  // second tap at the same moment, or an award still firing at 3.5 s, would make it 280; the run
  // goes on to 5 s to catch that.
  Outcome run = Play(dir, "settlementPage", int(5.0 * kFps), Tap(3.2, "ContinueBtn") + Tap(3.2, "ContinueBtn"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.saved["Level_score"], "230");
  EXPECT_EQ(run.scenes, (std::vector<std::string>{"settlementPage", "unlocked"}));
  // The key must have been written: a missing one would read as an empty string, not "0".
  EXPECT_EQ(run.saved["model2"], "0") << "the unlock scene looked for the next locked outfit";
}

TEST(ResultsFlow, WithQualityAbsentRowsSixAndSevenAreHiddenButTheirTotalsAreStillMadeUp) {
  struct Case {
    const char* what;
    int quality;  // < 0: absent
    bool shown;
  } cases[] = {{"absent", -1, false}, {"1", 1, true}};
  for (const auto& c : cases) {
    TempDir dir;
    SaveFinish(dir.File("prefs.db"), 2, 125, 25);
    if (c.quality >= 0) Save(dir.File("prefs.db"), "Quality", c.quality);
    Outcome run = Play(dir, "settlementPage", int(1.1 * kFps), "", 1 * kFps);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // Both totals must be saved in either case, so hiding a row may not skip the work behind it.
    EXPECT_TRUE(run.saved.count("Level_score_AI5") && run.saved.count("Level_score_AI6")) << c.what;
    ASSERT_TRUE(run.shot);
    // The fifth row is visible at either setting. It shows that the threshold of 50 bright pixels
    // does find a name, so a low count in the rows below means they are hidden.
    EXPECT_GT(Pixels(*run.shot, NameOf(4), Bright), 50) << c.what << ": the fifth row's name";
    for (int row : {5, 6})
      EXPECT_EQ(Pixels(*run.shot, NameOf(row), Bright) > 50, c.shown) << c.what << ", row " << row + 1;
  }
}

TEST(ResultsFlow, APlaceMatchingNoRowLeavesTheSavedTotalAsItWas) {
  TempDir dir;
  // Place 9 is past the seven rows. Taking the bonus out alone would leave 160, and adding it
  // alone would leave 120.
  SaveFinish(dir.File("prefs.db"), 9, 140, -20);
  Outcome run = Play(dir, "settlementPage", int(4.5 * kFps), Tap(3.2, "ContinueBtn"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.saved["Level_score"], "140") << "neither taken out on entry nor put back on leaving";
  EXPECT_EQ(run.scenes, (std::vector<std::string>{"settlementPage", "unlocked"}));
}

TEST(ResultsFlow, TheSkipPastTheFifteenthLevelLoadsOneOfTheFirstTwelve) {
  TempDir dir;
  Save(dir.File("prefs.db"), "Level", 15);
  Outcome run = Play(dir, "unlocked", int(14.0 * kFps), Tap(3.5, "SkipButton"), 0, true);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // If no level was saved, stoi throws and the test fails here.
  int level = std::stoi(run.saved["Level"]);
  EXPECT_GE(level, 0);
  EXPECT_LE(level, 11);
  // The saved level counts from 0 and scene names from 1, so a saved 0 goes with "Level1" and 11
  // with "Level12".
  EXPECT_EQ(run.scenes, (std::vector<std::string>{"unlocked", "Level" + std::to_string(level + 1)}));
}

TEST(ResultsFlow, TheVideoRewardUnlocksTheNextOutfitAndWithNoneLeftTheLevelStillLoads) {
  struct Case {
    const char* what;
    bool allUnlocked;
  } cases[] = {{"fresh install", false}, {"every outfit unlocked", true}};
  for (const auto& c : cases) {
    TempDir dir;
    std::string db = dir.File("prefs.db");
    Save(db, "Level", 4);
    if (c.allUnlocked)
      for (int k = 2; k <= 26; ++k) Save(db, "model" + std::to_string(k), 1);
    // The desktop host's video counts down 5 s, rewards, and waits for its close button.
    Outcome run = Play(dir, "unlocked", int(16.0 * kFps),
                       Tap(0.5, "VideoButton") + Tap(6.0, "DesktopHost/RewardedVideo/Close"), 0, true);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    // The video must be requested even when every outfit is already unlocked.
    EXPECT_NE(run.log.find("host call GameVideo1(\"0\")"), std::string::npos) << c.what << "\n" << run.log;
    EXPECT_EQ(run.scenes, (std::vector<std::string>{"unlocked", "Level5"})) << c.what;
    EXPECT_EQ(run.saved["model2"], "1") << c.what;
    // A fresh install gains only model2, so model3 is "1" just when the test saved it so. The
    // count comes first because indexing a map adds the missing key.
    EXPECT_EQ(run.saved.count("model3") && run.saved["model3"] == "1", c.allUnlocked) << c.what;
    // With all outfits up to model26 unlocked, the search must not write a key past the last one.
    EXPECT_EQ(run.saved.count("model27"), 0u) << c.what;
  }
}

}  // namespace
