// Whole runs of the program with the desktop host: a rewarded video offered by the start panel's
// outfit picker unlocks the outfit only once its countdown has run out, and closing it early unlocks
// nothing; host messages from an input script reach the bridge as the host's would; --clock sets the
// local clock the channel's time rule reads, and it runs on from there.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "support/run_brawl.hpp"

using brawl::testing::ReadFile;
using brawl::testing::RunBrawl;
using brawl::testing::TempDir;

namespace {

std::string Tap(double t, const std::string& target) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"tap\", \"target\": \"" + target + "\"}\n";
}
std::string Host(double t, const std::string& method, const std::string& argument) {
  return "{\"t\": " + std::to_string(t) + ", \"host\": {\"object\": \"AdManager\", \"method\": \"" + method +
         "\", \"argument\": \"" + argument + "\"}}\n";
}

struct BrawlRun {
  int exitCode;
  std::string log;
  std::map<std::string, std::string> prefs;
};

BrawlRun Brawl(const TempDir& dir, const std::string& script, double seconds, std::vector<std::string> extra = {}) {
  std::string db = dir.File("prefs-" + std::to_string(std::hash<std::string>{}(script + std::to_string(seconds))) + ".db");
  std::vector<std::string> args = {"--headless", "--scene", "Level1", "--prefs", db, "--input",
                                   dir.Write("script.jsonl", script), "--seconds", std::to_string(seconds),
                                   "--log", dir.File("log.txt")};
  args.insert(args.end(), extra.begin(), extra.end());
  auto r = RunBrawl(args);
  BrawlRun out{r.exitCode, ReadFile(dir.File("log.txt")), {}};
  std::istringstream in(RunBrawl({"prefs", "dump", "--prefs", db}).out);
  for (std::string line; std::getline(in, line);) {
    auto a = line.find('\t'), b = line.find('\t', a + 1);
    out.prefs[line.substr(0, a)] = line.substr(b + 1);
  }
  return out;
}

TEST(DesktopHostRun, TheOutfitPickersVideoUnlocksOnlyAfterItsCountdown) {
  TempDir dir;
  // Outfit 1 is locked on a fresh start; its unlock button asks for a rewarded video at 1.5 s, whose
  // countdown of 5 s runs out at about 6.5 s.
  std::string offer = Tap(1.0, "RightButton") + Tap(1.5, "UnlockButton");
  struct Case {
    const char* what;
    std::string script;
    double seconds;
    bool unlocked;
  } cases[] = {
      {"the close button is not live during the countdown", offer + Tap(3.0, "DesktopHost/RewardedVideo/Close"), 6.2,
       false},
      {"after the countdown", offer + Tap(3.0, "DesktopHost/RewardedVideo/Close") + Tap(7.0, "DesktopHost/RewardedVideo/Close"),
       7.5, true},
      {"skipped early", offer + Tap(3.0, "DesktopHost/RewardedVideo/Skip"), 9.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BrawlRun r = Brawl(dir, c.script, c.seconds);
    ASSERT_EQ(r.exitCode, 0) << r.log.substr(0, 2000);
    EXPECT_NE(r.log.find("host call GameVideo1(\"0\")"), std::string::npos);
    EXPECT_EQ(r.prefs["model2"] == "1", c.unlocked) << "model2 = " << r.prefs["model2"];
    EXPECT_EQ(r.log.find("此委托没有数据"), std::string::npos);
  }
}

TEST(DesktopHostRun, ScriptedHostMessagesAndTheClockDecideTheShield) {
  TempDir dir;
  // The gift panel asks for an interstitial a second after it opens; with the shield off a banner
  // comes with it ("调用Banner广告").
  struct Case {
    const char* clock;
    double messageAt;
    bool shieldOff;
  } cases[] = {{"2026-12-23T19:30", 0.5, true},    // a Wednesday evening
               {"2026-12-21T07:00", 0.5, false},   // a Monday morning
               {"2026-12-25T18:59", 30.0, false},  // a Friday, still 18:59:30
               {"2026-12-25T18:59", 61.0, true}};  // the clock ran on to 19:00:01
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.clock) + " + " + std::to_string(c.messageAt));
    std::string script = Host(c.messageAt, "SetPlatform", "OPPO") + Tap(c.messageAt + 0.5, "giftBtn");
    BrawlRun r = Brawl(dir, script, c.messageAt + 2.0, {"--clock", c.clock});
    ASSERT_EQ(r.exitCode, 0) << r.log.substr(0, 2000);
    EXPECT_NE(r.log.find("当前平台是: OPPO"), std::string::npos);
    EXPECT_NE(r.log.find("调用原生广告"), std::string::npos);
    EXPECT_EQ(r.log.find("调用Banner广告") != std::string::npos, c.shieldOff);
  }
}

TEST(DesktopHostRun, AScriptedRewardForNoRequestIsAnErrorAndBadHostLinesStopTheRun) {
  TempDir dir;
  BrawlRun r = Brawl(dir, Host(0.5, "AdSuccessCallBack", "5"), 1.0);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.log.find("此委托没有数据5"), std::string::npos);

  struct Case {
    const char* line;
    const char* problem;
  } cases[] = {
      {R"({"t": 1, "host": {"method": "SetPlatform"}})", "needs an \"object\""},
      {R"({"t": 1, "host": {"object": "AdManager"}})", "needs a \"method\""},
      {R"({"t": 1, "host": {"object": "AdManager", "method": "SetPlatform", "argument": 3}})", "host.argument"},
      {R"({"t": 1, "host": "SetPlatform"})", "must be an object"},
      {R"({"t": 1, "type": "tap", "host": {"object": "A", "method": "B"}})", "beside \"host\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto bad = RunBrawl({"--headless", "--scene", "consent", "--prefs", dir.File("bad.db"), "--input",
                         dir.Write("bad.jsonl", std::string("\n") + c.line + "\n"), "--seconds", "2"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("bad.jsonl:2: "), std::string::npos) << bad.err.substr(0, 500);
    EXPECT_NE(bad.err.find(c.problem), std::string::npos) << bad.err.substr(0, 500);
  }
  // A message for an object that is not there is the bridge's error, and the run goes on.
  BrawlRun lost = Brawl(dir, "{\"t\": 0.5, \"host\": {\"object\": \"Nobody\", \"method\": \"SetPlatform\"}}\n", 1.0);
  EXPECT_EQ(lost.exitCode, 0);
  EXPECT_NE(lost.log.find("no active object \"Nobody\""), std::string::npos);
  EXPECT_NE(lost.log.find("script.jsonl:1"), std::string::npos) << "the error names the script line";
}

TEST(DesktopHostRun, BadClockAndHostConfigOptionsAreRefused) {
  TempDir dir;
  for (std::vector<std::string> args : {std::vector<std::string>{"--clock", "2026-02-30T10:00"},
                                        {"--clock", "tomorrow"}, {"--host-config", dir.File("missing.json")}}) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    args.insert(args.begin(), {"--headless", "--frames", "1", "--prefs", dir.File("x.db")});
    EXPECT_EQ(RunBrawl(args).exitCode, 2);
  }
}

}  // namespace
