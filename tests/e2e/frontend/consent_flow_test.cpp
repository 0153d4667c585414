// The consent screen from a fresh start: agreeing saves "YinSi", fades the dialog out over 0.3 s and
// loads the scene at position 1 two seconds after the press; a later start passes by itself two seconds
// after the screen opens; refusing ends the program cleanly with the saved settings untouched.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "engine/ui/canvas_group.hpp"
#include "support/run_brawl.hpp"
#include "tests/e2e/frontend/frontend_run.hpp"

using brawl::testing::FrontendRun;
using brawl::testing::RunBrawl;
using brawl::testing::TempDir;
using engine::PlayerPrefs;

namespace {

// One frame at 60 a second, the unit of the timing tolerances: 1.5 frames, or 25 ms, let an event
// land one frame off with some room for rounding.
constexpr double kFrame = 1.0 / 60;

TEST(ConsentScreen, AgreeingFadesTheDialogOutAndTheNextSceneLoadsTwoSecondsAfterThePress) {
  TempDir dir;
  FrontendRun run(dir.File("prefs.db"));
  ASSERT_TRUE(run.Load("consent"));
  engine::GameObject* dialog = run.Find("Canvas/YinSi/Dialog");
  ASSERT_NE(dialog, nullptr);
  auto* group = dialog->GetComponent<engine::CanvasGroup>();
  // The fresh prefs file holds no consent yet, which is what makes the dialog appear.
  EXPECT_EQ(PlayerPrefs::GetInt("YinSi"), 0);
  run.RunUntil(1.0);
  EXPECT_TRUE(dialog->activeSelf());
  run.Tap("AgreeButton");

  // Times of the three events and the alpha halfway; each is filled once, and minus one means it
  // has not happened.
  double accepted = -1, hidden = -1, loaded = -1, alphaMidway = -1;
  float lastAlpha = 1.0f, alphaWhenHidden = -1;
  // Five seconds bound the wait. If the scene never changes, loaded stays at minus one and the
  // checks after the loop fail.
  while (run.now() < 5.0 && loaded < 0) {
    run.Frame();
    // The saved consent marks the moment of acceptance, and the fade and the load are both timed
    // from it, not from the tap.
    if (accepted < 0 && PlayerPrefs::GetInt("YinSi") == 1) accepted = run.now();
    // Once the dialog is hidden neither it nor its group is read again, so the loop does not touch
    // them after the scene has changed.
    if (accepted >= 0 && hidden < 0) {
      if (!dialog->activeSelf()) {
        hidden = run.now();
        alphaWhenHidden = group->alpha;
      } else {
        EXPECT_LE(group->alpha, lastAlpha) << "the fade only goes down";
        lastAlpha = group->alpha;
        // Halfway through the 0.3 s fade. The 1e-9 lets the frame that falls on 0.15 s count
        // despite rounding.
        if (alphaMidway < 0 && run.now() - accepted >= 0.15 - 1e-9) alphaMidway = group->alpha;
      }
    }
    if (run.scene() != "consent") loaded = run.now();
  }
  ASSERT_GT(accepted, 1.0);
  EXPECT_LT(accepted, 1.0 + 3 * kFrame) << "the click lands on the frame after the press";
  EXPECT_NEAR(hidden - accepted, 0.3, 1.5 * kFrame) << "the fade takes 0.3 s";
  // One frame changes a linear fade by about 0.056, so 0.12 allows roughly two frames.
  EXPECT_NEAR(alphaMidway, 0.5f, 0.12f) << "linear over the 0.3 s";
  // Exactly zero: the dialog may be switched off only after the fade has reached its end.
  EXPECT_EQ(alphaWhenHidden, 0.0f);
  EXPECT_EQ(run.scene(), "loading") << "the scene at position 1 of the build list";
  EXPECT_NEAR(loaded - accepted, 2.0, 1.5 * kFrame);
}

TEST(ConsentScreen, ALaterStartHidesTheDialogAtOnceAndPassesByItselfAfterTwoSeconds) {
  TempDir dir;
  {
    // This run lives in its own block so that it has ended before the next one opens the same
    // prefs file and finds the consent there.
    FrontendRun first(dir.File("prefs.db"));
    PlayerPrefs::SetInt("YinSi", 1);
  }
  FrontendRun run(dir.File("prefs.db"));
  ASSERT_TRUE(run.Load("consent"));
  double opened = run.now();
  // Reached by position, as the second child of YinSi, so reordering those children in the scene
  // changes what is checked here.
  engine::GameObject& dialog = run.Find("Canvas/YinSi")->transform().GetChild(1)->gameObject();
  // Asked before the first Frame(), so a dialog hidden only by an update would fail.
  EXPECT_FALSE(dialog.activeSelf()) << "hidden as the scene is created, without a fade";
  double loaded = -1;
  while (run.now() < 4.0 && loaded < 0) {
    run.Frame();
    if (run.scene() != "consent") loaded = run.now();
  }
  EXPECT_EQ(run.scene(), "loading");
  EXPECT_NEAR(loaded - opened, 2.0, 1.5 * kFrame);
}

TEST(ConsentScreen, TheSplashShowsTheRightsHolderTheRegistrationNumberAndTheAgeRating) {
  TempDir dir;
  FrontendRun run(dir.File("prefs.db"));
  ASSERT_TRUE(run.Load("consent"));
  engine::GameObject* ages = run.Find("Canvas/YinSi/splansh/适龄");
  ASSERT_NE(ages, nullptr);
  std::vector<std::string> shown;
  // Only active children count, so a second rating left showing beside 16 fails the comparison.
  for (engine::Transform* child : ages->transform().children())
    if (child->gameObject().activeSelf()) shown.push_back(child->gameObject().name);
  EXPECT_EQ(shown, std::vector<std::string>{"16"});
  for (const char* label : {"Canvas/YinSi/splansh/著作权人", "Canvas/YinSi/splansh/登记号"})
    EXPECT_NE(run.Find(label), nullptr) << label;
}

// The saved settings by key. The whole line is kept as the value, so comparing two dumps compares
// everything printed for each key, whatever the order.
std::map<std::string, std::string> Dump(const std::string& db) {
  std::map<std::string, std::string> out;
  std::istringstream in(RunBrawl({"prefs", "dump", "--prefs", db}).out);
  for (std::string line; std::getline(in, line);) out[line.substr(0, line.find('\t'))] = line;
  return out;
}

TEST(ConsentScreen, RefusingEndsTheProgramCleanlyWithTheSettingsIntact) {
  TempDir dir;
  std::string db = dir.File("prefs.db");
  // One number and one string are saved beforehand, so that a loss of either kind would show in
  // the dump.
  ASSERT_EQ(RunBrawl({"prefs", "set", "Level", "3", "--prefs", db}).exitCode, 0);
  ASSERT_EQ(RunBrawl({"prefs", "set-string", "UserName", "小明", "--prefs", db}).exitCode, 0);
  auto before = Dump(db);
  // Had the program gone on after the refusal, the unknown target at 5 s would stop it with status 2.
  std::string script = dir.Write("refuse.jsonl", R"({"t": 1.0, "type": "tap", "target": "RefuseButton"}
{"t": 5.0, "type": "tap", "target": "NoSuchElement"}
)");
  // The 30 s limit lies far beyond the refusal at 1 s, so it is not what ends a passing run.
  auto r = RunBrawl({"--headless", "--prefs", db, "--input", script, "--seconds", "30", "--log", dir.File("log.txt")});
  std::string log = brawl::testing::ReadFile(dir.File("log.txt"));
  EXPECT_EQ(r.exitCode, 0) << r.err.substr(0, 2000);
  EXPECT_NE(log.find("退出游戏"), std::string::npos);
  EXPECT_NE(log.find("host call QuitGame()"), std::string::npos);
  EXPECT_EQ(log.find("NoSuchElement"), std::string::npos);
  EXPECT_EQ(Dump(db), before) << "nothing saved, nothing lost";
  // Together with the equal dumps this shows that refusing did not save a consent either.
  EXPECT_EQ(before.count("YinSi"), 0u);
}

}  // namespace
