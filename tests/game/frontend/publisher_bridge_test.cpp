// The publisher bridge against a real HTTP server on 127.0.0.1: the shield from the IP lookup, the
// automatic interstitials, time-outs that never hold a frame, the channel table, the time rule, both
// arrival orders, and the reward table.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/net/http_service.hpp"
#include "engine/scene/world.hpp"
#include "game/frontend/AdManager.hpp"
#include "game/frontend/ExtraButton.hpp"
#include "game/frontend/ShownAds.hpp"
#include "game/frontend/privacyBtn.hpp"
#include "game/frontend/MyAdManager.hpp"
#include "game/frontend/PublisherConfig.hpp"
#include "game/frontend/PublisherServices.hpp"
#include "game/platform_services.hpp"
#include "tests/game/frontend/lookup_server.hpp"

using namespace engine;

namespace {

// Runs the publisher's ad bridge in a World whose host only notes what it is asked for, with a
// local HTTP server answering the IP lookup. Requests leave through AdManager and end up as text
// in a shared list; answers come back as messages naming an object, a method and an argument, and
// tests step frames after sending them. The lookup, the channel and the clock all write one flag,
// ShieldAddress, which decides which ads are asked for and when. The bridge is reached through
// statics that outlive a World, so the fixture puts them back after its tests.
struct HostCallRecord {
  double time;  // game time of the call
  std::string text;
};

class RecordingHost : public Host {
 public:
  explicit RecordingHost(std::vector<HostCallRecord>& calls) : calls_(calls) {}
  void Call(const std::string& method, const std::vector<std::string>& args, HostBridge&) override {
    // Only the first argument is kept, so a call without arguments reads "ChaPing()" and the first
    // video request reads "GameVideo1(0)". The time is game time, which lets a test measure gaps
    // in stepped frames instead of real seconds.
    calls_.push_back({Time::time, method + "(" + (args.empty() ? "" : args[0]) + ")"});
  }

 private:
  // A reference, because the HostBridge takes ownership of the host while the tests go on reading
  // and clearing the list.
  std::vector<HostCallRecord>& calls_;
};

LocalDateTime At(int year, int month, int day, int hour, int minute) {
  // The padding turns 7 and 0 into "07:00", the form the parser is given. The result is
  // dereferenced unchecked, so pass only real dates and times.
  return *Device::ParseLocalTime(fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}", year, month, day, hour, minute));
}

class PublisherBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
    // The bridge's calls to the host land in `calls`, in the order they are made.
    world.service<HostBridge>().SetHost(std::make_unique<RecordingHost>(calls));
    brawl::ConnectPublisherBridge(world);
    AdManager::TestMode = false;
  }
  void TearDown() override {
    // These four settings are static and would carry over into the next test, which builds a new
    // World. The host pointer must not outlive the World it was connected to.
    AdManager::Host() = nullptr;
    AdManager::TestMode = false;
    PublisherConfig::Use({});
    Device::SetFixedTime(std::nullopt);
  }

  /// The bridge, made with no lookup, its shield set to `shield`, then looking `url` up.
  AdManager* LookUp(const std::string& url, bool shield) {
    // Emptied before Instance(), so that if this call makes the bridge, no URL from an earlier
    // case can start a lookup and overwrite the shield set below. The URL goes in afterwards, and
    // InitData() then starts the one lookup under test.
    PublisherConfig::Use({});
    AdManager* ads = AdManager::Instance();
    ads->ShieldAddress = shield;
    PublisherConfig config;
    config.ipLookupUrl = url;
    PublisherConfig::Use(config);
    ads->InitData();
    return ads;
  }
  /// Frames until the lookup has been answered; the bound only keeps a broken build from hanging.
  void AwaitLookup(AdManager* ads) {
    // Each turn steps 1/60 s of game time but sleeps only about half a millisecond, which gives
    // the server time to answer. The game time spent here therefore varies from run to run, and
    // tests that measure intervals must take their start after this returns. The bound amounts to
    // at least 15 real seconds.
    for (int i = 0; i < 30000 && ads->lookupRunning(); ++i) {
      world.Frame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // An ASSERT inside a helper leaves only the helper: the failure is recorded, but the calling
    // test carries on.
    ASSERT_FALSE(ads->lookupRunning());
  }
  void Frames(double seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.1 s gives 6 frames, and 1.0 / 60 gives exactly 1
    // even if the product falls just short of it.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Frame(1.0f / 60);
  }
  std::vector<double> TimesOf(const std::string& text) const {
    std::vector<double> out;
    // The whole text must match, argument included, so "GameVideo1(0)" does not count request 1.
    for (auto& c : calls)
      if (c.text == text) out.push_back(c.time);
    return out;
  }

  World world;
  LogCapture log;
  std::vector<HostCallRecord> calls;
  LookupServer server;
};

TEST(PublisherServices, EveryRunsServicesSendTheBridgesCallsToTheHostAndItsAnswersBack) {
  // The app and the in-process match runner both install the platform services.
  Time::Reset();
  Log::SetConsole(false);
  LogCapture log;
  World world;
  brawl::InstallPlatformServices(world, true);
  auto host = std::make_unique<DesktopHost>();
  // The scripted answer has to bring back the request's own number, 0, for AdSuccessCallBack to
  // find the callback given to ShowVideo. The reward count below proves that the "{0}" was filled
  // in.
  host->SetAnswers("GameVideo1", {{"AdManager", "AdSuccessCallBack", "{0}", 0.0f}});
  world.service<HostBridge>().SetHost(std::move(host));
  int rewards = 0;
  AdManager::Instance()->ShowVideo([&] { ++rewards; });
  AdManager::Instance()->KeFu();
  EXPECT_TRUE(log.Contains("host call GameVideo1(\"0\")"));
  EXPECT_TRUE(log.Contains("host call KeFu()"));
  world.Frame(1.0f / 60);
  EXPECT_EQ(rewards, 1) << "the host's answer reached the bridge";
  // This test does not use the fixture, so no TearDown clears the static pointer before the local
  // World goes away.
  AdManager::Host() = nullptr;
}

TEST_F(PublisherBridge, TheLookupAnswerDecidesTheShield) {
  // Where `before` and `after` differ, the row proves that the lookup wrote the shield. Where a
  // row should leave it alone, `before` is what must survive, which is why 广州市 is tried from both
  // on and off.
  struct Case {
    const char* what;
    std::string url;
    bool before, after;
    std::vector<std::string> lines;   // debug lines that must appear
    std::vector<std::string> absent;  // and ones that must not
  };
  std::string closed = "http://127.0.0.1:" + std::to_string(LookupServer::ClosedPort()) + "/";
  // Failures come in two kinds. An answer that arrives but cannot be used, malformed or too big,
  // leaves the shield as it was; a request that fails, by an HTTP error or a refused connection,
  // turns it on. Only the malformed answer logs the download as a success first.
  Case cases[] = {
      {"a shielded city", server.CityUrl("浙江省", "杭州市"), false, true,
       {"当前城市杭州市", "当前是否白包True"}, {"加载失败"}},
      {"the last shielded city", server.CityUrl("上海市", "上海市"), false, true, {"当前是否白包True"}, {}},
      {"a city not in the list", server.CityUrl("浙江省", "温州市"), true, false,
       {"当前城市温州市", "当前是否白包False"}, {}},
      {"广州市 in 广东省 keeps on", server.CityUrl("广东省", "广州市"), true, true, {"当前城市广州市"}, {}},
      {"广州市 in 广东省 keeps off", server.CityUrl("广东省", "广州市"), false, false, {"当前是否白包False"}, {}},
      {"another city of 广东省", server.CityUrl("广东省", "佛山市"), true, true, {}, {}},
      {"malformed JSON", server.Url("/malformed"), false, false, {"下载成功！！", "加载失败"}, {"当前城市", "当前是否白包"}},
      {"a 10 MB answer", server.Url("/huge"), false, false, {"加载失败"}, {"下载成功！！", "当前城市"}},
      {"an HTTP error", server.Url("/error"), false, true, {"当前是否白包True"}, {"下载成功！！"}},
      {"a refused connection", closed, false, true, {"当前是否白包True"}, {"下载成功！！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The absent lines and the error count below are about this case alone, so what earlier cases
    // logged must go.
    log.Clear();
    AdManager* ads = LookUp(c.url, c.before);
    AwaitLookup(ads);
    EXPECT_EQ(ads->ShieldAddress, c.after);
    for (auto& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
    for (auto& line : c.absent) EXPECT_FALSE(log.Contains(line)) << line;
    // Whether an error is expected is read from the URL: the city answers are the good ones, and
    // every other URL in the table fails. A new row that fails under /city? would need this test
    // changed.
    bool failed = c.url.find("/city?") == std::string::npos;
    EXPECT_EQ(log.Errors().size(), failed ? 1u : 0u) << "a failed lookup says why in one error line";
  }
}

TEST_F(PublisherBridge, NoLookupUrlMeansNoRequestAndTheShieldStaysOn) {
  // TearDown leaves an empty configuration behind, so the bridge is made here without a URL, and
  // its shield is the starting value rather than one set by a test.
  AdManager* ads = AdManager::Instance();
  Frames(1);
  EXPECT_FALSE(ads->lookupRunning());
  EXPECT_TRUE(ads->ShieldAddress);
  EXPECT_EQ(world.service<HttpService>().pendingCount(), 0u);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PublisherBridge, ShieldOffStartsAnInterstitialEveryThirtySecondsAndAnIconPromptEveryThirtyFive) {
  // The shield starts on, so finding it off afterwards shows that the answer for a city outside
  // the list has been applied.
  AdManager* ads = LookUp(server.CityUrl("江苏省", "无锡市"), true);
  AwaitLookup(ads);
  ASSERT_FALSE(ads->ShieldAddress);
  // The zero point for the intervals below. The lookup took an unknown number of frames, so
  // absolute game times would not repeat.
  double decided = Time::time;
  EXPECT_EQ(log.Count("添加桌面图标"), 1) << "one prompt at once";
  // In 100 s the automatic calls at 30, 60 and 90 s reach the host at 31, 61 and 91 s; the next
  // would come at 121 s. Prompts fall at 0, 35 and 70 s, and the next would be at 105 s.
  Frames(100);
  std::vector<double> interstitials = TimesOf("ChaPing()");
  ASSERT_EQ(interstitials.size(), 3u);
  // Each automatic call asks for an interstitial one second later (ShowNative(1)).
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(interstitials[i] - decided, 30.0 * (i + 1) + 1.0, 0.05) << i;
  EXPECT_EQ(TimesOf("ShowBanner()").size(), 3u) << "with the shield off each interstitial brings a banner";
  EXPECT_EQ(log.Count("添加桌面图标"), 1 + 2) << "then at 35 s and 70 s";

  // A second lookup starts nothing again: the counts go on by the first series' clock alone.
  ads->InitData();
  AwaitLookup(ads);
  Frames(31.5);  // a second series would ask 31 s after this lookup
  // The expected counts are worked out from the time that really passed, since the second lookup
  // adds some frames. With 131.5 s, (131.5 - 1) / 30 gives 4 interstitials and 131.5 / 35 gives 3
  // prompts after the first. The tiny addition keeps a sum that lands just under a whole interval
  // from being cut down by one.
  double since = Time::time - decided + 1e-6;
  EXPECT_EQ(TimesOf("ChaPing()").size(), static_cast<size_t>((since - 1.0) / 30.0));
  EXPECT_EQ(log.Count("添加桌面图标"), 1 + static_cast<int>(since / 35.0));
}

TEST_F(PublisherBridge, ASlowAnswerTimesOutWithTheShieldOnAndNoFrameWaitsForIt) {
  // The shield starts off, so only the time-out can have turned it on by the end.
  AdManager* ads = LookUp(server.Url("/slow"), false);
  std::vector<double> frameSeconds;
  auto waitStart = std::chrono::steady_clock::now();
  for (int i = 0; i < 30000 && ads->lookupRunning(); ++i) {
    auto start = std::chrono::steady_clock::now();
    world.Frame(1.0f / 60);
    // Only the frame itself is timed; the sleep below lies outside the measured span. If a frame
    // blocked on the request, its time would come close to the whole wait.
    frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - waitStart).count();
  ASSERT_FALSE(ads->lookupRunning());
  EXPECT_TRUE(ads->ShieldAddress);
  EXPECT_TRUE(log.Contains("当前是否白包True"));
  ASSERT_EQ(log.Errors().size(), 1u);
  // The game loop went on while the request waited: many frames, none of them a large part of the wait.
  EXPECT_GT(frameSeconds.size(), 100u);
  // The limit scales with the wait, so the test does not depend on the length of the time-out: a
  // wait of 2 s would allow a frame at most 0.1 s.
  EXPECT_LT(*std::max_element(frameSeconds.begin(), frameSeconds.end()), waited / 20);
}

TEST_F(PublisherBridge, TheChannelTableSetsButtonsAndOnOppoTheShieldFromTheTimeRule) {
  struct Case {
    const char* name;
    Platform platform;
    bool privacy, more, quit;
    bool shield;
  };
  // Before each case: channel HUAWEI, every button shown, shield on, a Wednesday at 19:30.
  Case cases[] = {
      {"OPPO", Platform::OPPO, true, true, false, false},
      {"VIVO", Platform::VIVO, true, false, false, true},
      {"HUAWEI", Platform::HUAWEI, true, false, true, true},
      {"NONE", Platform::NONE, false, false, false, true},
      {"oppo", Platform::HUAWEI, true, true, true, true},
      {"XIAOMI", Platform::HUAWEI, true, true, true, true},
      {"", Platform::HUAWEI, true, true, true, true},
  };
  // Outside the shielded hours, so the OPPO rule has to turn the shield off. At an hour inside
  // them the result would equal the starting value and prove nothing.
  Device::SetFixedTime(At(2026, 12, 23, 19, 30));
  GameObject* buttons[4];
  for (int i = 0; i < 4; ++i) buttons[i] = world.CreateObject("button" + std::to_string(i));
  AdManager* ads = AdManager::Instance();
  // The order of the arguments matters: privacy, more games, quit, add icon, as the checks below
  // read them.
  ads->AddBtn(buttons[0], buttons[1], buttons[2], buttons[3]);
  EXPECT_EQ(TimesOf("JudgeChannel()").size(), 1u) << "AddBtn asks the host for the channel";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (GameObject* b : buttons) b->SetActive(true);
    ads->currentPlatform = Platform::HUAWEI;
    ads->ShieldAddress = true;
    ads->SetPlatform(c.name);
    EXPECT_TRUE(log.Contains(std::string("当前平台是: ") + c.name));
    EXPECT_EQ(ads->currentPlatform, c.platform);
    EXPECT_EQ(buttons[0]->activeSelf(), c.privacy);
    EXPECT_EQ(buttons[1]->activeSelf(), c.more);
    EXPECT_EQ(buttons[2]->activeSelf(), c.quit);
    EXPECT_FALSE(buttons[3]->activeSelf()) << "the add-icon button is hidden whatever the channel";
    EXPECT_EQ(ads->ShieldAddress, c.shield);
  }
}

// The rows sit on both sides of each limit: 06:59 is out and 07:00 is in, 18:59 is in and 19:30 is
// out. Saturday and Sunday are out even in the middle of the day.
TEST_F(PublisherBridge, TheTimeRuleShieldsWeekdaysFromSevenToSevenOnTheLocalClock) {
  struct Case {
    const char* what;
    LocalDateTime when;
    bool shield;
  } cases[] = {
      {"Wednesday 19:30", At(2026, 12, 23, 19, 30), false}, {"Monday 07:00", At(2026, 12, 21, 7, 0), true},
      {"Sunday noon", At(2026, 12, 27, 12, 0), false},      {"Friday 18:59", At(2026, 12, 25, 18, 59), true},
      {"Monday 06:59", At(2026, 12, 21, 6, 59), false},     {"Saturday 10:00", At(2026, 12, 26, 10, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Device::SetFixedTime(c.when);
    EXPECT_EQ(AdManager::InShieldTime(), c.shield);
    // Set to the opposite of the expected value, so the check passes only if SetPlatform really
    // writes the shield.
    AdManager::Instance()->ShieldAddress = !c.shield;
    AdManager::Instance()->SetPlatform("OPPO");
    EXPECT_EQ(AdManager::Instance()->ShieldAddress, c.shield);
  }
}

// In three rows the later arrival overwrites the shield. In the 广州市 row the later answer leaves it
// alone, so the value that OPPO set on the Sunday, off, is what remains.
TEST_F(PublisherBridge, WhicheverOfLookupAndChannelArrivesLastDecides) {
  struct Case {
    const char* what;
    bool channelFirst;
    LocalDateTime when;
    std::string url;
    bool shield;
  } cases[] = {
      {"lookup off, then OPPO on a Monday morning", false, At(2026, 12, 21, 10, 0), server.CityUrl("浙江省", "温州市"),
       true},
      {"OPPO on a Sunday, then a shielded city", true, At(2026, 12, 27, 10, 0), server.CityUrl("浙江省", "杭州市"),
       true},
      {"OPPO on a Sunday, then 广州市 in 广东省", true, At(2026, 12, 27, 10, 0), server.CityUrl("广东省", "广州市"),
       false},
      {"a shielded city, then OPPO on a Sunday", false, At(2026, 12, 27, 10, 0), server.CityUrl("浙江省", "杭州市"),
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Device::SetFixedTime(c.when);
    AdManager* ads = AdManager::Instance();
    ads->ShieldAddress = true;
    if (c.channelFirst) {
      // Sent as a message, the way a host would answer, and followed by six frames so that it has
      // been handled before the lookup starts.
      world.service<HostBridge>().SendMessage({"AdManager", "SetPlatform", "OPPO"});
      Frames(0.1);
    }
    // LookUp() writes the shield before it starts, so the current value is handed back in. A
    // constant here would wipe out what the channel had just decided.
    ads = LookUp(c.url, ads->ShieldAddress);
    AwaitLookup(ads);
    if (!c.channelFirst) {
      world.service<HostBridge>().SendMessage({"AdManager", "SetPlatform", "OPPO"});
      Frames(0.1);
    }
    EXPECT_EQ(ads->ShieldAddress, c.shield);
  }
}

// Requests are numbered from 0, and a request with no callback still uses up a number. Running a
// callback does not remove it, so a second "0" pays again and the count goes from 1 to 2. A number
// without a callback, or text that is not a plain number, pays nothing and logs one error.
TEST_F(PublisherBridge, RewardsRunOnlyForAWaitingCallbackAndAgainOnARepeat) {
  AdManager* ads = AdManager::Instance();
  int rewards = 0;
  ads->ShowVideo([&] { ++rewards; });  // request 0
  ads->ShowVideo(nullptr);             // request 1: no reward waits
  EXPECT_EQ(TimesOf("GameVideo1(0)").size(), 1u);
  EXPECT_EQ(TimesOf("GameVideo1(1)").size(), 1u);
  struct Case {
    const char* message;
    int rewardsAfter;
    bool error;
  } cases[] = {{"0", 1, false}, {"0", 2, false}, {"1", 2, true}, {"2", 2, true}, {"", 2, true}, {"0x", 2, true},
               {"-1", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    log.Clear();
    world.service<HostBridge>().SendMessage({"AdManager", "AdSuccessCallBack", c.message});
    Frames(1.0 / 60);
    EXPECT_EQ(rewards, c.rewardsAfter);
    if (c.error) {
      ASSERT_EQ(log.Errors().size(), 1u);
      // The raw message is appended as it came, so "0x" must show up unchanged and the empty
      // message gives the bare text.
      EXPECT_EQ(log.Errors()[0], std::string("此委托没有数据") + c.message);
    } else {
      EXPECT_TRUE(log.Errors().empty());
    }
  }
}

TEST_F(PublisherBridge, TestModeGrantsAtOnceAndAsksTheHostForNothing) {
  AdManager::TestMode = true;
  AdManager* ads = AdManager::Instance();
  // With the shield off, the banner, the interstitial and the end box would all turn to the host,
  // so an empty call list shows that test mode stopped them.
  ads->ShieldAddress = false;
  int rewards = 0;
  ads->ShowVideo([&] { ++rewards; });
  ads->ShowBanner();
  ads->ShowNative(0.5f);
  MyAdManager::Instance()->MyShowEndBox(nullptr);
  // Long enough for the half-second interstitial delay and the end box's one second to run out, so
  // that late calls would be seen too.
  Frames(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(log.Contains("获得激励奖励"));
  EXPECT_TRUE(calls.empty());
  // A video granted in test mode takes no request number.
  EXPECT_EQ(ads->nextRequestNumber(), 0);
}

TEST_F(PublisherBridge, TheStartBoxWithTheShieldOffStartsAtOnceAndItsLaterRewardFindsAnEmptyEntry) {
  AdManager* ads = AdManager::Instance();
  ads->ShieldAddress = false;
  int started = 0;
  MyAdManager::Instance()->MyShowStartBox([&] { ++started; });
  EXPECT_EQ(started, 1) << "the match starts while the video is requested";
  ASSERT_EQ(TimesOf("GameVideo1(0)").size(), 1u);
  // The box ran its callback itself and left none with request 0, so the host's answer finds
  // nothing to run and must not start the match a second time.
  world.service<HostBridge>().SendMessage({"AdManager", "AdSuccessCallBack", "0"});
  Frames(0.1);
  EXPECT_EQ(started, 1);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(log.Errors()[0], "此委托没有数据0");

  int ended = 0;  // the end box waits a second, then the same box call
  MyAdManager::Instance()->MyShowEndBox([&] { ++ended; });
  // Adding 10 instead of 1 tells the two callbacks apart: 11 means each ran once, while the first
  // running twice would give 2.
  MyAdManager::Instance()->MyShowEndBox([&] { ended += 10; });
  Frames(0.9);
  EXPECT_EQ(ended, 0);
  Frames(0.2);
  EXPECT_EQ(ended, 11) << "both boxes asked within the second run";
  // The start box took number 0, so the two end boxes get 1 and 2.
  EXPECT_EQ(TimesOf("GameVideo1(1)").size() + TimesOf("GameVideo1(2)").size(), 2u);
}

TEST_F(PublisherBridge, ComponentsAskForTheirAdvertisementEachTimeTheirObjectIsShown) {
  struct Case {
    const char* what;
    bool shield;
    std::function<void(GameObject*)> add;
    // Two windows after each show: the first 0.1 s, then the following second. A call delayed by
    // one second falls into the second window.
    std::vector<std::string> atOnce, afterASecond;
  } cases[] = {
      {"banner, shield on", true, [](GameObject* o) { o->AddComponent<ShowBanner>(); }, {}, {}},
      {"banner, shield off", false, [](GameObject* o) { o->AddComponent<ShowBanner>(); }, {"ShowBanner()"}, {}},
      {"native, shield on", true, [](GameObject* o) { o->AddComponent<ShowNative>(); }, {}, {}},
      {"native, shield off", false, [](GameObject* o) { o->AddComponent<ShowNative>(); }, {},
       {"ChaPing()", "ShowBanner()"}},
      {"box, shield on", true, [](GameObject* o) { o->AddComponent<ShowBox>(); }, {"ChaPing()"}, {}},
      {"box, shield off", false, [](GameObject* o) { o->AddComponent<ShowBox>(); }, {}, {"GameVideo1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdManager::Instance()->ShieldAddress = c.shield;
    GameObject* o = world.CreateObject("shown");
    // Hidden before the component is added, so the first SetActive(true) in the loop counts as a
    // show like the second.
    o->SetActive(false);
    c.add(o);
    for (int show = 0; show < 2; ++show) {
      calls.clear();
      o->SetActive(true);
      Frames(0.1);
      std::vector<std::string> seen;
      for (auto& call : calls) seen.push_back(call.text);
      EXPECT_EQ(seen, c.atOnce) << "show " << show;
      calls.clear();
      Frames(1.0);
      seen.clear();
      // Request numbers keep rising across shows and cases, so a video call is cut to its first 10
      // characters, "GameVideo1". Other calls are compared whole.
      for (auto& call : calls) seen.push_back(call.text.substr(0, call.text.find("GameVideo1(") == 0 ? 10 : std::string::npos));
      EXPECT_EQ(seen, c.afterASecond) << "show " << show;
      o->SetActive(false);
    }
    world.Destroy(o);
    // Rounds to one frame, which lets the destroyed object go before the next case begins.
    Frames(0.02);
  }
}

TEST_F(PublisherBridge, TheExtraButtonsAndThePrivacyButtonReachTheHost) {
  GameObject* panel = world.CreateObject("ExtraPanel");
  // Kept inactive while it is put together, so that privacyBtn is already set when the panel first
  // comes alive and passes it on.
  panel->SetActive(false);
  auto* extra = panel->AddComponent<ExtraButton>();
  GameObject* privacy = world.CreateObject("privacyBtn", &panel->transform());
  extra->privacyBtn = Ref<GameObject>(privacy);
  panel->SetActive(true);
  EXPECT_EQ(TimesOf("JudgeChannel()").size(), 1u) << "created, the panel asks for the channel";
  EXPECT_EQ(AdManager::HideBtn.get(), privacy);
  struct Case {
    const char* what;
    std::function<void()> press;
    const char* hostCall;  // or "" for none
    const char* line;
  } cases[] = {
      {"privacy", [&] { extra->PressPrivacyBtn(); }, "Hide()", "隐私政策"},
      {"more games", [&] { extra->PressMoreGamesBtn(); }, "MoreGame()", "更多精彩"},
      {"customer service", [&] { extra->PressKeFuBtn(); }, "KeFu()", "联系客服"},
      {"quit", [&] { extra->PressQuitGameBtn(); }, "QuitGame()", "退出游戏"},
      {"add icon", [&] { extra->PressAddIconBtn(); }, "", "添加桌面图标"},
      {"coins", [&] { extra->PressBuyMoney(); }, "GameVideo1(0)", "调用视频广告"},
      {"privacy button", [&] { privacy->AddComponent<privacyBtn>()->onPress(); }, "Hide()", "隐私政策"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the panel's own channel request and the previous press, leaving only what this press
    // causes.
    calls.clear();
    log.Clear();
    c.press();
    std::vector<std::string> seen;
    for (auto& call : calls) seen.push_back(call.text);
    // An empty hostCall stands for an empty list: adding an icon writes its log line but asks the
    // host for nothing.
    EXPECT_EQ(seen, *c.hostCall ? std::vector<std::string>{c.hostCall} : std::vector<std::string>{});
    EXPECT_TRUE(log.Contains(c.line));
  }
}

}  // namespace
