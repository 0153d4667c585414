// What the desktop host shows in place of the phone's advertisements: a rewarded video that rewards
// only once its countdown has run out, on real time; interstitials and pages that take every pointer
// until closed; a banner that covers only its strip; the viewer settings; and the quit call.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/host/desktop_screens.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/rect_transform.hpp"

using namespace engine;

namespace {

// Stands for the game object that hands out rewards. It keeps each argument in order, so a test
// sees both how often a reward came and which call it belongs to.
class RewardBox : public Component {
 public:
  std::vector<std::string> received;
  void Reward(const std::string& text) { received.push_back(text); }
};
// Makes the method reachable by name, which is how the "method" entries in the configuration refer
// to it.
REGISTER_COMPONENT(RewardBox) { t.Method("Reward", &RewardBox::Reward); }

// A small game with one button over the whole screen, and the desktop host's panels on top.
// gameClicks counts the taps that got through to the game, so a covered screen shows as a count
// that does not move.
class DesktopScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Time and Input are static and would otherwise carry the clock, the time scale or pending
    // pointers over from the test before.
    Time::Reset();
    Input::Reset();
    Input::SetWindowSize({540, 960});
    Log::SetConsole(false);
    // The name has to match "object" in the reward entries below, as messages find their receiver
    // by it.
    box = world.CreateObject("Ads")->AddComponent<RewardBox>();
    // The game's own interface: a button over the whole screen.
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    canvas->AddComponent<Canvas>();
    gameButton = world.CreateObject("GameButton", &canvas->transform());
    gameButton->AddComponent<RectTransform>()->Stretch();
    gameButton->AddComponent<Image>();
    gameButton->AddComponent<Button>()->AddListener([this] { ++gameClicks; });
    // Each key under "shows" is a name for bridge.Call. {0} in a reward's argument is replaced by
    // the argument of the call, so Call("Video", "7") delivers "got 7".
    UseConfig(R"({"shows": {
        "Banner": {"kind": "banner"}, "Pop": {"kind": "interstitial"},
        "Video": {"kind": "rewardedVideo", "seconds": 5, "reward": [{"object": "Ads", "method": "Reward", "argument": "got {0}"}]},
        "Watched": {"kind": "rewardedVideo", "seconds": 2, "viewer": "watches", "reward": [{"object": "Ads", "method": "Reward", "argument": "w"}]},
        "Skipped": {"kind": "rewardedVideo", "viewer": "skips", "reward": [{"object": "Ads", "method": "Reward", "argument": "s"}]},
        "Ignored": {"kind": "rewardedVideo", "viewer": "never", "reward": [{"object": "Ads", "method": "Reward", "argument": "n"}]},
        "Privacy": {"kind": "page", "title": "隐私政策", "text": "桌面版"},
        "Bye": {"kind": "quit"}}})");
  }
  void TearDown() override { std::filesystem::remove(configPath); }

  void UseConfig(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // DesktopHost reads it.
    std::ofstream(configPath) << text;
    auto host = std::make_unique<DesktopHost>(configPath);
    // The bridge takes ownership in the next line, so the plain pointer is fetched first. It is
    // good only until another host is set, which is why every change of host here goes through
    // UseConfig.
    desktop = host.get();
    bridge.SetHost(std::move(host));
  }
  void Frames(double seconds) {
    // Runs whole frames at 60 a second. Adding 0.5 rounds to the nearest count, so that 3.9 s
    // gives 234 frames even if the product falls just below.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Frame(1.0f / 60);
  }
  /// A tap at the centre of an element, or at a point in reference pixels.
  void TapAt(Vector2 reference) {
    // Press and release are processed one after the other, as a click needs both on the same
    // element. Reference pixels run wider than the 540-pixel window, hence the conversion.
    Input::PushPointer({PointerInput::Type::Press, Canvas::ReferenceToScreen(reference), 0});
    events.Process();
    Input::PushPointer({PointerInput::Type::Release, Canvas::ReferenceToScreen(reference), 0});
    events.Process();
  }
  void Tap(const std::string& path) {
    GameObject* target = world.Find(path);
    // Leaves only this helper and not the test that called it; the test goes on, marked as failed.
    ASSERT_NE(target, nullptr) << path;
    TapAt(*events.ReferenceCentreOf(*target));
  }
  // Only for use once a show is up: screens() can be null, as it is after a refused configuration.
  DesktopScreens& screens() { return *desktop->screens(); }

  // Declared before `events` and `bridge`, which are references to services taken from it during
  // construction.
  World world;
  EventSystem& events = world.service<EventSystem>();
  HostBridge& bridge = world.service<HostBridge>();
  DesktopHost* desktop = nullptr;
  RewardBox* box = nullptr;
  GameObject* gameButton = nullptr;
  int gameClicks = 0;
  // The process id keeps test processes running side by side from overwriting each other's file.
  std::string configPath =
      (std::filesystem::temp_directory_path() / ("screens-" + std::to_string(getpid()) + ".json")).string();
};

TEST_F(DesktopScreensTest, ARewardedVideoRewardsOnlyOnceItsCountdownHasRunOutEvenWithTheGameFrozen) {
  bridge.Call("Video", "7");
  Time::timeScale = 0.0f;  // the countdown runs on real time
  Frames(1.0);
  ASSERT_TRUE(screens().videoShown());
  TapAt({540, 1500});
  TapAt({1060, 1000});  // beside the card, on the cover itself
  EXPECT_EQ(gameClicks, 0) << "the game's interface is covered";
  Tap("DesktopHost/RewardedVideo/Close");
  EXPECT_TRUE(screens().videoShown()) << "the close button is not live during the countdown";
  // Brings the countdown to 1.0 + 3.9 = 4.9 s, just short of its 5. The 0.2 s after that carries
  // it past the end.
  Frames(3.9);
  EXPECT_TRUE(box->received.empty()) << "no reward before five seconds";
  Frames(0.2);
  EXPECT_EQ(box->received, std::vector<std::string>{"got 7"});
  EXPECT_TRUE(screens().videoShown()) << "the viewer closes it";
  Tap("DesktopHost/RewardedVideo/Close");
  EXPECT_FALSE(screens().videoShown());
  TapAt({540, 1500});
  EXPECT_EQ(gameClicks, 1);
  // A further second shows that the reward is not sent again after the video has closed.
  Frames(1.0);
  EXPECT_EQ(box->received.size(), 1u);
}

TEST_F(DesktopScreensTest, SkippingEarlyEndsTheVideoWithoutARewardAndTheNextOnePlays) {
  bridge.Call("Video", "1");
  // Called while the first video is still up, so it has to wait its turn and not replace or join
  // it.
  bridge.Call("Video", "2");
  Frames(2.0);
  Tap("DesktopHost/RewardedVideo/Skip");
  // The reward would arrive as a message in a later frame, so frames have to run before its
  // absence means anything. They also give the second video time to open.
  Frames(0.1);
  EXPECT_TRUE(box->received.empty());
  ASSERT_TRUE(screens().videoShown()) << "the second video follows";
  Frames(5.0);
  EXPECT_EQ(box->received, std::vector<std::string>{"got 2"});
  Tap("DesktopHost/RewardedVideo/Skip");  // after the countdown skipping is closing
  Tap("DesktopHost/RewardedVideo/Close");
  EXPECT_FALSE(screens().videoShown());
  EXPECT_EQ(box->received.size(), 1u);
}

TEST_F(DesktopScreensTest, TheViewerSettingSaysWhetherVideosAreWatchedSkippedOrNeverAnswered) {
  struct Case {
    const char* call;
    double seconds;
    std::vector<std::string> received;
    // "Watched" lasts 2 s: at 1.9 it is still up without a reward, at 2.2 it has paid and closed
    // without a tap. "Skipped" and "Ignored" leave neither a reward nor a panel after 3 s.
    bool shownAfter;
  } cases[] = {{"Watched", 1.9, {}, true}, {"Watched", 2.2, {"w"}, false}, {"Skipped", 3, {}, false},
               {"Ignored", 3, {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " after " + std::to_string(c.seconds));
    // Needed because the case before may have paid late: the first one is checked at 1.9 s, and
    // its "w" arrives during the extra 3 s at the end of the loop.
    box->received.clear();
    bridge.Call(c.call);
    Frames(c.seconds);
    EXPECT_EQ(box->received, c.received);
    // The pointer is tested first, as no panels need exist at this point and screens()
    // dereferences it.
    EXPECT_EQ(desktop->screens() && screens().videoShown(), c.shownAfter);
    Frames(3);  // lets a watched video end before the next case
  }
}

TEST_F(DesktopScreensTest, InterstitialsAndPagesTakeEveryPointerUntilClosedAndTheBannerOnlyItsStrip) {
  bridge.Call("Banner");
  Frames(0.1);
  ASSERT_TRUE(screens().bannerShown());
  // Reference y grows upwards, so 60 lies in the strip at the bottom edge and 1000 well above it.
  TapAt({540, 60});
  EXPECT_EQ(gameClicks, 0) << "the banner covers the bottom edge";
  TapAt({540, 1000});
  EXPECT_EQ(gameClicks, 1) << "and nothing else";

  for (const char* call : {"Pop", "Privacy"}) {
    SCOPED_TRACE(call);
    bridge.Call(call);
    Frames(0.1);
    TapAt({540, 1000});
    TapAt({1060, 1000});  // beside the card, on the cover itself
    EXPECT_EQ(gameClicks, 1);
    // The panel is named after the kind of show and not after the call. Wrapping one side in
    // std::string compares the letters; two char pointers would compare addresses.
    Tap(std::string("DesktopHost/") + (call == std::string("Pop") ? "Interstitial" : "Page") + "/Close");
    TapAt({540, 1000});
    EXPECT_EQ(gameClicks, 2);
    // Back to the count from before the loop body, so that the second show meets the same expected
    // numbers as the first.
    gameClicks = 1;
  }
  EXPECT_TRUE(screens().bannerShown()) << "the banner stays until closed";
  Tap("DesktopHost/Banner/Close");
  EXPECT_FALSE(screens().bannerShown());
  EXPECT_EQ(world.Find("DesktopHost")->scene(), &world.persistentScene()) << "kept across scene changes";
}

TEST_F(DesktopScreensTest, ReplacingTheHostTakesItsPanelsAway) {
  bridge.Call("Video", "1");
  Frames(0.1);
  // An empty object is a valid configuration without shows, so a "DesktopHost" object found later
  // could only be left over from the old host.
  UseConfig("{}");
  // The tap comes before another frame has run, so the old panels have to stop taking pointers at
  // once. Whether the object itself is gone is checked only after some frames.
  TapAt({540, 1500});  // the old video's buttons are gone with it: the game is usable again
  Frames(0.1);
  EXPECT_EQ(gameClicks, 1);
  EXPECT_EQ(world.Find("DesktopHost"), nullptr);
}

TEST_F(DesktopScreensTest, TheQuitCallAsksTheApplicationToEnd) {
  EXPECT_FALSE(bridge.quitRequested());
  bridge.Call("Bye");
  // The call only raises a flag for the application to read; the process goes on, or the test
  // could not check it.
  EXPECT_TRUE(bridge.quitRequested());
}

TEST_F(DesktopScreensTest, AFaultyShowIsRefusedWithItsLocation) {
  struct Case {
    const char* text;
    const char* where;
  } cases[] = {
      {R"({"shows": {"X": {"kind": "movie"}}})", "/shows/X/kind"},
      {R"({"shows": {"X": {"seconds": 2}}})", "/shows/X/kind"},
      {R"({"shows": {"X": {"kind": "rewardedVideo", "viewer": "cat"}}})", "/shows/X/viewer"},
      {R"({"shows": {"X": {"kind": "rewardedVideo", "seconds": -1}}})", "/shows/X/seconds"},
      {R"({"shows": {"X": {"kind": "rewardedVideo", "reward": [{"method": "Reward"}]}}})", "/shows/X/reward/0/object"},
      {R"({"shows": {"X": {"kind": "page", "title": 3}}})", "/shows/X/title"},
      {R"({"shows": []})", "/shows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    UseConfig(c.text);
    // Has to be fatal, because the next line reads the first error.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(c.where), std::string::npos) << log.Errors()[0];
    // X is the show under test. "Video" came from the configuration written in SetUp and went with
    // the host that UseConfig replaced, so neither call may bring up a panel.
    bridge.Call("X");
    bridge.Call("Video", "1");  // refused whole: the good shows of the file are gone too
    Frames(0.1);
    EXPECT_EQ(desktop->screens(), nullptr);
  }
}

}  // namespace
