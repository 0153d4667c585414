/*
 * Checks which ad calls reach the host and when the game's own callbacks run. A recorder stands in
 * for the host and turns each call into text such as "GameVideo1(0)", which the tests compare. The
 * start and end boxes run their callbacks at once, while a video's reward waits until the host
 * sends back the number of its request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/world.hpp"
#include "game/frontend/AdManager.hpp"
#include "game/frontend/MyAdManager.hpp"

using namespace engine;

namespace {

class ShieldedAds : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
    AdManager::Host() = [this](const std::string& m, const std::string& a) { hostCalls.push_back(m + "(" + a + ")"); };
  }
  // The recorder holds this fixture's address, and hostCalls is destroyed before the world, so the
  // recorder has to go before either does.
  void TearDown() override { AdManager::Host() = nullptr; }
  World world;
  LogCapture log;
  std::vector<std::string> hostCalls;
};

TEST_F(ShieldedAds, BannerAndStartBoxAskNothingOfTheHostAndStartBoxContinuesAtOnce) {
  int started = 0;
  MyAdManager::Instance()->MyShowBanner();
  MyAdManager::Instance()->MyShowStartBox([&] { ++started; });
  EXPECT_EQ(started, 1);
  // A frame is run before looking, so that a host call put off to the next update would be caught
  // too.
  world.Frame(0.1f);
  EXPECT_TRUE(hostCalls.empty());
  EXPECT_TRUE(AdManager::Instance()->ShieldAddress) << "the shield is on until something turns it off";
}

TEST_F(ShieldedAds, EndBoxShowsTheInterstitialAndRunsItsCallback) {
  int after = 0;
  MyAdManager::Instance()->MyShowEndBox([&] { ++after; });
  EXPECT_EQ(after, 1);
  world.Frame(0.02f);
  EXPECT_EQ(hostCalls, std::vector<std::string>{"ChaPing()"});
  EXPECT_TRUE(log.Contains("调用原生广告"));
  MyAdManager::Instance()->MyShowEndBox(nullptr);  // no callback is fine
  world.Frame(0.02f);
  EXPECT_EQ(hostCalls.size(), 2u);
}

TEST_F(ShieldedAds, RewardRunsOnlyForAnIssuedRequestAndNeverWithoutTheHostsWord) {
  int rewards = 0;
  AdManager* ads = AdManager::Instance();
  ads->ShowVideo([&] { ++rewards; });
  ads->ShowVideo(nullptr);
  // Requests are numbered from 0 in the order issued, and one without a callback still takes a
  // number and reaches the host.
  EXPECT_EQ(hostCalls, (std::vector<std::string>{"GameVideo1(0)", "GameVideo1(1)"}));
  for (int i = 0; i < 10; ++i) world.Frame(0.1f);
  EXPECT_EQ(rewards, 0) << "no reward until the host reports it";

  ads->AdSuccessCallBack("0");
  ads->AdSuccessCallBack("0");
  EXPECT_EQ(rewards, 2) << "a repeated message grants again";
  EXPECT_TRUE(log.Errors().empty());

  struct Case {
    const char* message;
  } refused[] = {{"1"}, {"7"}, {"x"}};
  // Three ways to have no reward: request 1 was issued with a null callback, 7 was not issued, and
  // x is not a number. The log is cleared on each turn so that exactly one error belongs to each
  // message.
  for (auto c : refused) {
    log.Clear();
    ads->AdSuccessCallBack(c.message);
    ASSERT_EQ(log.Errors().size(), 1u) << c.message;
    EXPECT_EQ(log.Errors()[0], std::string("此委托没有数据") + c.message);
  }
  EXPECT_EQ(rewards, 2);
}

}  // namespace
