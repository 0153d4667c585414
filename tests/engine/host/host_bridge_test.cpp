/*
 * Checks both directions between the game and its host. Towards the game, messages are queued from
 * any thread, and DeliverPending, which a frame of the world runs at its start, finds the object
 * by name and calls the registered method on the game thread. Towards the host, bridge.Call
 * reaches DesktopHost, which logs the call and may answer with configured messages after a delay.
 * A faulty message or configuration ends in one logged error and does not stop what follows.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/host/host_bridge.hpp"
#include "engine/scene/type_registry.hpp"

using namespace engine;

namespace {

class Mailbox : public Component {
 public:
  std::vector<std::string> received;
  // Holds the thread of the latest Receive only; Ping leaves it alone.
  std::thread::id thread;
  void Receive(const std::string& text) {
    received.push_back(text);
    thread = std::this_thread::get_id();
  }
  void Ping() { received.push_back("ping"); }
};
// Registers both shapes a receiver may have, with and without the text. A message to Ping still
// carries an argument, which is dropped.
REGISTER_COMPONENT(Mailbox) {
  t.Method("Receive", &Mailbox::Receive);
  t.Method("Ping", &Mailbox::Ping);
}

// Has no methods and is added to "Ads" before the Mailbox, so delivery has to look past a
// component that does not know the method.
class Unrelated : public Component {};
REGISTER_COMPONENT(Unrelated) {}

class HostBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    GameObject* obj = world.CreateObject("Ads");
    obj->AddComponent<Unrelated>();
    mailbox = obj->AddComponent<Mailbox>();
    bridge.SetHost(std::make_unique<DesktopHost>());
  }
  // Has to come before `bridge`, which refers to a service inside it.
  World world;
  HostBridge& bridge = world.service<HostBridge>();
  Mailbox* mailbox = nullptr;
};

TEST_F(HostBridgeTest, MessagesFromAnyThreadArriveOnTheGameThreadAtDelivery) {
  std::vector<std::thread> senders;
  for (int t = 0; t < 4; ++t)
    senders.emplace_back([this, t] {
      // The number carries its sender: 249 is message 49 of thread 2. This works as long as a
      // thread sends fewer than 100.
      for (int i = 0; i < 50; ++i) bridge.SendMessage({"Ads", "Receive", std::to_string(t * 100 + i)});
    });
  // Joining first makes sure that all 200 messages are queued before the frame, so the count below
  // is exact.
  for (auto& s : senders) s.join();
  EXPECT_TRUE(mailbox->received.empty()) << "nothing arrives until the frame start delivers";
  world.Frame(1.0f / 60);
  ASSERT_EQ(mailbox->received.size(), 200u);
  EXPECT_EQ(mailbox->thread, std::this_thread::get_id());
  for (int t = 0; t < 4; ++t) {  // each sender's messages keep their order
    // Starts below zero so that the first number of thread 0, which is 0, also passes as greater.
    // How the threads mix is left open.
    int last = -1;
    for (auto& r : mailbox->received)
      if (std::stoi(r) / 100 == t) {
        EXPECT_GT(std::stoi(r), last);
        last = std::stoi(r);
      }
  }
}

TEST_F(HostBridgeTest, FaultyMessagesAreDroppedWithAnErrorNamingThem) {
  struct Case {
    // A function and not a message, so that a case can choose between the structured and the raw
    // way in.
    std::function<void()> send;
    std::vector<std::string> errorMentions;  // empty: delivered
  };
  // The optional last argument names the sender and has to turn up in the error, so that a bad
  // message can be traced to where it came from.
  const Case cases[] = {
      {[&] { bridge.SendMessage({"Ads", "Receive", "hello"}); }, {}},
      {[&] { bridge.SendMessage({"Ads", "Ping", "ignored"}); }, {}},
      {[&] { bridge.SendRawMessage(R"({"object":"Ads","method":"Receive","argument":"北京市"})"); }, {}},
      {[&] { bridge.SendMessage({"Nobody", "Receive", "x", "test sender"}); }, {"\"Nobody\"", "Receive", "test sender"}},
      {[&] { bridge.SendMessage({"Ads", "Missing", "x"}); }, {"\"Missing\"", "\"Ads\""}},
      {[&] { bridge.SendMessage({"", "Receive", "x"}); }, {"malformed", "object"}},
      {[&] { bridge.SendRawMessage("{oops", "socket"); }, {"malformed", "not JSON", "socket", "{oops"}},
      {[&] { bridge.SendRawMessage(R"({"object":"Ads"})"); }, {"malformed", "\"method\""}},
      {[&] { bridge.SendRawMessage(R"({"object":"Ads","method":"Receive","argument":5})"); }, {"\"argument\""}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    mailbox->received.clear();
    // Opened before sending and kept through delivery, so an error counts whichever of the two
    // steps logs it.
    LogCapture log;
    cases[i].send();
    // Sent behind every case: a good message arrives together with it, making 2, while a faulty
    // one leaves it alone, making 1.
    bridge.SendMessage({"Ads", "Receive", "after"});
    bridge.DeliverPending();
    bool delivered = cases[i].errorMentions.empty();
    EXPECT_EQ(mailbox->received.size(), delivered ? 2u : 1u);
    EXPECT_EQ(mailbox->received.back(), "after") << "a faulty message does not stop the ones behind it";
    // Fatal on a wrong count, since the loop below reads the first error.
    ASSERT_EQ(log.Errors().size(), delivered ? 0u : 1u);
    for (auto& word : cases[i].errorMentions) EXPECT_NE(log.Errors()[0].find(word), std::string::npos) << word;
  }
}

// An inactive object is treated as unable to receive: nothing arrives, and the loss is logged as
// an error instead of passing unnoticed.
TEST_F(HostBridgeTest, HiddenObjectsDoNotReceive) {
  mailbox->gameObject().SetActive(false);
  LogCapture log;
  bridge.SendMessage({"Ads", "Receive", "x"});
  bridge.DeliverPending();
  EXPECT_TRUE(mailbox->received.empty());
  EXPECT_EQ(log.Errors().size(), 1u);
}

// Adds a configuration file to the bridge tests, so that the host has answers to give.
class DesktopHostTest : public HostBridgeTest {
 protected:
  void UseConfig(const std::string& text) {
    // The unnamed stream is closed when the statement ends, before the host opens the same file.
    std::ofstream(configPath) << text;
    bridge.SetHost(std::make_unique<DesktopHost>(configPath));
  }
  // Steps of 0.01 s with the parts of a frame called one by one. Adding 0.5 guards against a
  // product just below a whole number, and Advance(0.01) is exactly one step.
  void Advance(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) {
      world.BeginFrame();
      bridge.DeliverPending();
      world.Simulate(0.01f);
      world.EndFrame();
    }
  }
  std::string configPath = (std::filesystem::temp_directory_path() / ("host-" + std::to_string(getpid()) + ".json"));
  void TearDown() override { std::filesystem::remove(configPath); }
};

TEST_F(DesktopHostTest, CallsAreLoggedAndAnsweredAsConfigured) {
  // "answers" maps the name of a call to the messages sent back, with {0} standing for the call's
  // argument and "delay" in seconds. A call without an entry, such as ShowBanner, is logged and
  // causes no error.
  UseConfig(R"({"answers": {
      "GameVideo1": [{"object": "Ads", "method": "Receive", "argument": "reward {0}", "delay": 0.5}],
      "JudgeChannel": [{"object": "Ads", "method": "Receive", "argument": "NONE"},
                       {"object": "Ads", "method": "Ping"}]}})");
  LogCapture log;
  bridge.Call("GameVideo1", "3");
  bridge.Call("ShowBanner");
  EXPECT_TRUE(log.Contains("host call GameVideo1(\"3\")"));
  EXPECT_TRUE(log.Contains("host call ShowBanner()"));
  Advance(0.3);
  EXPECT_TRUE(mailbox->received.empty()) << "the answer waits for its delay";
  Time::timeScale = 0.0f;  // real time still passes
  // 0.3 + 0.3 = 0.6 s passes the delay of 0.5 although the game's time stands still.
  Advance(0.3);
  EXPECT_EQ(mailbox->received, (std::vector<std::string>{"reward 3"}));
  bridge.Call("JudgeChannel");
  // A single step is enough for answers without a delay, and they arrive in the order of the list.
  Advance(0.01);
  EXPECT_EQ(mailbox->received, (std::vector<std::string>{"reward 3", "NONE", "ping"}));
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DesktopHostTest, AFaultyConfigurationIsRefusedWithItsLocation) {
  struct Case {
    const char* text;
    const char* where;
  };
  // Covers a wrong type, a missing entry, an object where a list belongs, an unknown top-level key
  // and text that is not JSON. The last has no place to point to, so its error says what is wrong
  // instead.
  for (Case c : {Case{"{\"answers\": {\"A\": [{\"object\": \"Ads\", \"method\": \"Receive\", \"delay\": \"soon\"}]}}",
                      "/answers/A/0/delay"},
                 Case{"{\"answers\": {\"A\": [{\"method\": \"Receive\"}]}}", "/answers/A/0/object"},
                 Case{"{\"answers\": {\"A\": {}}}", "/answers/A"}, Case{"{\"replies\": {}}", "/replies"},
                 Case{"[1, 2", "not valid JSON"}}) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    UseConfig(c.text);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(configPath), std::string::npos);
    EXPECT_NE(log.Errors()[0].find(c.where), std::string::npos) << log.Errors()[0];
    // A refused configuration leaves no answers behind, so the call stays unanswered.
    bridge.Call("A");
    Advance(0.1);
    EXPECT_TRUE(mailbox->received.empty());
  }
}

TEST(DesktopHostConfig, TheShippedConfigurationLoadsCleanly) {
  Assets::SetRoot(Assets::Discover(""));
  LogCapture log;
  // Built without a world or bridge, since the file is read in the constructor; the capture has to
  // exist before it.
  DesktopHost host(DesktopHost::DefaultConfigPath());
  EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
  // Checked apart from the errors, so a file that was not found fails the test even if that is not
  // logged as an error.
  EXPECT_FALSE(log.Contains("no configuration"));
}

}  // namespace
