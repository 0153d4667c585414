// The gift panel in a match scene, opened from the extra buttons: with the shield on it closes a second
// after 60 % and runs its action without any video; with the shield off its video's reward adds 50 to
// "COINS"; one tap per 20 physics steps never fills it. Interstitials the desktop host shows over it are
// closed as a player would.

#include <gtest/gtest.h>

#include <functional>

#include "engine/device/device.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/host/desktop_screens.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/ui/slider.hpp"
#include "game/frontend/AdManager.hpp"
#include "game/frontend/CheckTouch.hpp"
#include "game/match/GameManager_A.hpp"
#include "support/run_brawl.hpp"
#include "tests/e2e/frontend/frontend_run.hpp"

using brawl::testing::FrontendRun;
using brawl::testing::TempDir;
using engine::PlayerPrefs;

namespace {

constexpr double kFrame = 1.0 / 60;

class GiftPanel : public ::testing::Test {
 protected:
  void TearDown() override { engine::Device::SetFixedTime(std::nullopt); }

  /// A match scene with its start panel up and the gift panel opened from the extra buttons;
  /// `prepare` runs once the scene is loaded.
  void Open(FrontendRun& run, const std::function<void()>& prepare = {}) {
    GameManager_A::firstt = false;  // stay in this level
    ASSERT_TRUE(run.Load("Level1"));
    if (prepare) prepare();
    run.RunUntil(1.0);
    log.Clear();
    run.Tap("giftBtn");
    run.RunUntil(1.1);
    panel = CheckTouch::Instance();
    ASSERT_NE(panel, nullptr);
    panel->action = [this] { ++actions; };
  }
  /// Taps the panel every `frames` frames until it has closed (or `until`); closes interstitials first.
  void TapAlong(FrontendRun& run, int frames, double until) {
    for (int i = 0; run.now() < until && panel->gameObject().activeSelf(); ++i) {
      run.Frame();
      if (reached60 < 0 && panel->isGet) reached60 = run.now();
      maxValue = std::max(maxValue, panel->slider->value());
      if (i % frames) continue;
      auto* screens = DesktopScreens(run);
      if (screens && screens->interstitialShown()) run.Tap("DesktopHost/Interstitial/Close");
      else if (!panel->isGet) run.Tap("TapButton");
    }
    closed = panel->gameObject().activeSelf() ? -1 : run.now();
  }
  static engine::DesktopScreens* DesktopScreens(FrontendRun& run) {
    auto* host = dynamic_cast<engine::DesktopHost*>(&run.world().service<engine::HostBridge>().host());
    return host ? host->screens() : nullptr;
  }

  engine::LogCapture log;
  CheckTouch* panel = nullptr;
  int actions = 0;
  double reached60 = -1, closed = -1;
  float maxValue = 0;
};

TEST_F(GiftPanel, WithTheShieldOnItClosesASecondAfterSixtyPercentAndRunsItsActionWithoutAVideo) {
  TempDir dir;
  FrontendRun run(dir.File("prefs.db"));
  Open(run);
  ASSERT_TRUE(AdManager::Instance()->ShieldAddress);
  TapAlong(run, 5, 20.0);
  ASSERT_GT(reached60, 0);
  EXPECT_NEAR(closed - reached60, 1.0, 1.5 * kFrame);
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(log.Count("host call ChaPing()"), 1) << "only the one asked for when the panel was shown";
  EXPECT_EQ(log.Count("host call GameVideo1"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("COINS"), 0);
}

TEST_F(GiftPanel, WithTheShieldOffTheVideosRewardAddsFiftyCoins) {
  TempDir dir;
  // The viewer watches each video to its end; the shipped configuration otherwise.
  std::string config = dir.Write("host.json", R"({
    "answers": {"JudgeChannel": [{"object": "AdManager", "method": "SetPlatform", "argument": "NONE"}]},
    "shows": {"ChaPing": {"kind": "interstitial"}, "ShowBanner": {"kind": "banner"},
              "GameVideo1": {"kind": "rewardedVideo", "seconds": 5, "viewer": "watches",
                             "reward": [{"object": "AdManager", "method": "AdSuccessCallBack", "argument": "{0}"}]}}})");
  FrontendRun run(dir.File("prefs.db"), config);
  engine::Device::SetFixedTime(*engine::Device::ParseLocalTime("2026-12-27T12:00"));  // a Sunday: OPPO's shield off
  Open(run, [&] { run.world().service<engine::HostBridge>().SendMessage({"AdManager", "SetPlatform", "OPPO", "test"}); });
  ASSERT_FALSE(AdManager::Instance()->ShieldAddress);
  TapAlong(run, 5, 20.0);
  ASSERT_GT(reached60, 0);
  EXPECT_NEAR(closed - reached60, 1.0, 1.5 * kFrame);
  EXPECT_EQ(log.Count("host call ChaPing()"), 2) << "when shown, and at 20 %";
  EXPECT_EQ(log.Count("host call GameVideo1"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("COINS"), 0) << "the reward waits for the end of the video";
  run.RunUntil(reached60 + 5.2);
  EXPECT_EQ(PlayerPrefs::GetInt("COINS"), 50);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(GiftPanel, OneTapPerTwentyPhysicsStepsNeverFillsIt) {
  TempDir dir;
  FrontendRun run(dir.File("prefs.db"));
  Open(run);
  TapAlong(run, 24, 31.0);  // 24 frames at 60 per second: 0.4 s, twenty steps of 0.02 s
  EXPECT_LE(maxValue, 0.1f + 1e-4f);
  EXPECT_FALSE(panel->isAd);
  EXPECT_EQ(closed, -1) << "still open";
  EXPECT_EQ(actions, 0);
}

}  // namespace
