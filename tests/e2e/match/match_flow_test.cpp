// Whole runs of the shipped scenes, headless with scripted input, judged from the saved settings, the
// debug log and the trace: the loading screen into the first level, an idle player walking off the
// arena and its place, continues that retry the level, and a won match that hands over to the results
// scene.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_brawl.hpp"
#include "support/saved_settings.hpp"

using brawl::testing::ReadFile;
using brawl::testing::RunBrawl;
using brawl::testing::SavedSettings;
using brawl::testing::TempDir;

namespace {

namespace fs = std::filesystem;

constexpr int kFps = 60;

fs::path ShippedAssets() { return fs::path(BRAWL_SOURCE_DIR) / "assets"; }

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::string Tap(double t, const std::string& target) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"tap\", \"target\": \"" + target + "\"}\n";
}

struct TraceRow {
  long frame;
  double time;
  std::string scene;
  int number;
  double x, y, z, heading;
  bool kaldiririyor, oldu;
};

std::vector<TraceRow> Trace(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  std::vector<TraceRow> rows;
  while (std::getline(in, line)) {
    std::vector<std::string> c;
    std::istringstream l(line);
    for (std::string cell; std::getline(l, cell, ',');) c.push_back(cell);
    if (c.size() < 16) continue;
    rows.push_back({std::stol(c[0]), std::stod(c[1]), c[2], std::stoi(c[3]), std::stod(c[4]), std::stod(c[5]),
                    std::stod(c[6]), std::stod(c[7]), c[12] == "1", c[15] == "1"});
  }
  return rows;
}

struct Outcome {
  int exitCode;
  std::string log;
  std::vector<TraceRow> trace;
  std::map<std::string, std::string> prefs;
};

Outcome Play(const TempDir& dir, const std::string& scene, int frames, const std::string& script,
         const std::string& assets = "") {
  // The desktop host's interstitials would cover the end panel until closed; these runs are about the
  // match, so the host here only answers.
  std::string host = dir.Write("host.json", R"({"answers": {"JudgeChannel": [
      {"object": "AdManager", "method": "SetPlatform", "argument": "NONE", "delay": 0.1}]}})");
  std::vector<std::string> args = {"--headless", "--scene", scene, "--frames", std::to_string(frames), "--seed", "3",
                                   "--prefs", dir.File("prefs.db"), "--trace", dir.File("trace.csv"),
                                   "--input", dir.Write("input.jsonl", script), "--host-config", host};
  if (!assets.empty()) args.insert(args.end(), {"--assets", assets});
  auto r = RunBrawl(args);
  return {r.exitCode, r.err, Trace(ReadFile(dir.File("trace.csv"))), SavedSettings(dir.File("prefs.db"))};
}

// The start tap lands at 4 s: the dots take 3 s of real time and the countdown 3 more.
constexpr double kStart = 4.0, kPlay = kStart + 6.0;

TEST(MatchFlow, TheLoadingScreenOpensTheGarageAboutTwoSecondsAfterTheHoldThenTheFirstLevel) {
  // The garage's match manager fills fresh settings when it is created, so their presence dates its
  // opening: the hold point comes 1 s after start, the garage about 2 s after that.
  struct Case {
    int frames;
    bool opened;
  } cases[] = {{int(2.8 * kFps), false}, {int(3.3 * kFps), true}};
  for (auto c : cases) {
    TempDir dir;
    Outcome run = Play(dir, "loading", c.frames, "");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.prefs.count("Level_score") == 1, c.opened) << c.frames << " frames";
    if (!c.opened) continue;
    EXPECT_EQ(run.prefs["Level_score"], "100");
    EXPECT_EQ(run.prefs["Score_once"], "1");
    EXPECT_EQ(run.prefs["oncet"], "1");
    EXPECT_EQ(run.prefs["model1"], "1");
    EXPECT_EQ(run.prefs.count("Level"), 0u) << "level index 0 stays as it was";
  }
}

/// When the player's fighter was taken by an edge (seconds of real time), and the place that gives it:
/// itself and every fighter still in after it.
struct Fall {
  double at = -1;
  int place = 0;
};

Fall PlayersFall(const std::vector<TraceRow>& trace) {
  std::map<int, long> out;
  std::set<int> fighters;
  for (auto& r : trace) {
    fighters.insert(r.number);
    if (r.oldu && !out.count(r.number)) out[r.number] = r.frame;
  }
  Fall f;
  if (!out.count(0)) return f;
  f.at = double(out[0]) / kFps;
  for (int n : fighters) f.place += !out.count(n) || out[n] >= out[0];
  return f;
}

const char* kPlaceKeys[] = {"", "birinci", "ikinci", "ucuncu", "dorduncu", "besinci", "altinci", "yedinci"};
const int kBonus[] = {0, 50, 25, 10, -5, -10, -15, -20};

TEST(MatchFlow, AnIdlePlayerWalksOffIsPlacedAndTheContinueRetriesTheLevel) {
  TempDir probe;
  Outcome first = Play(probe, "loading", int((kPlay + 12.0) * kFps), Tap(kStart, "StartButton"));
  ASSERT_EQ(first.exitCode, 0) << first.log;

  // Every fighter is activated while the world stands still, and game time resumes only after the
  // three seconds of countdown.
  std::set<int> fighters;
  long firstFrame = -1, lastFrozenFrame = -1;
  double frozenAt = -1;
  for (auto& r : first.trace) {
    if (r.scene != "Level1") continue;
    fighters.insert(r.number);
    if (firstFrame < 0) firstFrame = r.frame, frozenAt = r.time;
    if (r.time == frozenAt) lastFrozenFrame = r.frame;
  }
  EXPECT_EQ(fighters.size(), 7u);
  ASSERT_GE(firstFrame, 0);
  EXPECT_NEAR(double(firstFrame) / kFps, kStart + 3.0, 0.2) << "the dots last 3 s of real time";
  EXPECT_NEAR(double(lastFrozenFrame - firstFrame) / kFps, 3.0, 0.1) << "the countdown holds the world 3 s";

  Fall fall = PlayersFall(first.trace);
  ASSERT_GT(fall.at, kPlay) << "the idle player walks off the edge after play begins";
  ASSERT_GE(fall.place, 2);
  ASSERT_LE(fall.place, 7);
  // Every fighter had registered, so the place counts all seven; its key names the player.
  EXPECT_EQ(first.prefs[kPlaceKeys[fall.place]], "0");
  EXPECT_EQ(first.prefs[std::string(kPlaceKeys[fall.place]) + "_str"], "你");
  EXPECT_EQ(first.prefs["Siralamam"], std::to_string(fall.place));
  EXPECT_EQ(first.prefs["add_score_deg"], std::to_string(kBonus[fall.place]));
  EXPECT_EQ(first.prefs["Level_score"], std::to_string(100 + kBonus[fall.place])) << "the counter commits the bonus";

  // The same run again with a continue 2.5 s after the fall, while opponents still fight.
  TempDir dir;
  Outcome run = Play(dir, "loading", int((fall.at + 4.0) * kFps),
                     Tap(kStart, "StartButton") + Tap(fall.at + 2.5, "ConinueButton"));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.prefs["Reque"], "1");
  EXPECT_EQ(run.prefs.count("Level"), 0u) << "a retry keeps the level";
  EXPECT_EQ(run.prefs.count("Scorenew"), 0u);
  // One start-up report per match manager that lives a second: the level and its retry.
  EXPECT_EQ(Count(run.log, "Analytics------2"), 2u) << run.log;
}

TEST(MatchFlow, TheContinueControlAppearsTwoSecondsAfterThePlayersFall) {
  TempDir probe;
  Fall fall = PlayersFall(Play(probe, "Level1", int((kPlay + 12.0) * kFps), Tap(kStart, "StartButton")).trace);
  ASSERT_GT(fall.at, 0);
  // A tap on a control that is not shown stops the run with status 2.
  struct Case {
    double after;
    int status;
  } cases[] = {{1.5, 2}, {2.5, 0}};
  for (auto c : cases) {
    TempDir dir;
    Outcome tapped = Play(dir, "Level1", int((fall.at + 4.0) * kFps),
                          Tap(kStart, "StartButton") + Tap(fall.at + c.after, "ConinueButton"));
    EXPECT_EQ(tapped.exitCode, c.status) << c.after << " s after the fall\n" << tapped.log;
  }
}

TEST(MatchFlow, ContinuesCountTowardsTheReviewPromptOnce) {
  TempDir probe;
  Fall fall = PlayersFall(Play(probe, "Level1", int((kPlay + 12.0) * kFps), Tap(kStart, "StartButton")).trace);
  ASSERT_GT(fall.at, 0);
  TempDir dir;
  std::vector<std::string> reque;
  for (int round = 0; round < 4; ++round) {
    Outcome run = Play(dir, "Level1", int((fall.at + 3.0) * kFps),
                       Tap(kStart, "StartButton") + Tap(fall.at + 2.5, "ConinueButton"));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    reque.push_back(run.prefs["Reque"]);
  }
  EXPECT_EQ(reque, (std::vector<std::string>{"1", "2", "4", "5"}));
}

/// The shipped assets with the opponents taken out of the first level, so the player is the last one
/// standing as soon as it registers.
std::string AssetsWithAnEmptyFirstLevel(const TempDir& dir) {
  fs::path dst = dir.path() / "assets";
  fs::copy(ShippedAssets(), dst, fs::copy_options::recursive);
  fs::path level = dst / "scenes" / "Level1.json";
  auto doc = nlohmann::json::parse(ReadFile(level.string()));
  auto& objects = doc["objects"];
  for (auto it = objects.begin(); it != objects.end();)
    it = it->value("name", "").rfind("Rakip", 0) == 0 ? objects.erase(it) : it + 1;
  for (auto& o : objects)
    if (o.value("template", "") == "match/interface") {
      auto& gm = o["overrides"][""]["GameManager_A"];
      gm["digerOyuncular"] = nlohmann::json::array();
      gm["allPlayers2"] = {"Player/Body"};
    } else if (o.value("name", "") == "InfoManager") {
      o["components"][0]["_infoTransforms"] = nlohmann::json::array();
    }
  std::ofstream(level) << doc.dump(1);
  return dst.string();
}

TEST(MatchFlow, AWonMatchRaisesTheRankAndTheContinueOpensTheResultsOnce) {
  struct Case {
    int rank, rankAfter;
    int presses;  // continue taps in the same frame
  } cases[] = {{0, 1, 1}, {24, 24, 1}, {0, 1, 3}};
  for (auto c : cases) {
    TempDir dir;
    std::string assets = AssetsWithAnEmptyFirstLevel(dir);
    RunBrawl({"prefs", "--prefs", dir.File("prefs.db"), "set", "RANK", std::to_string(c.rank)});
    RunBrawl({"prefs", "--prefs", dir.File("prefs.db"), "set-string", "USERNAME", "Inès"});
    std::string script = Tap(kStart, "StartButton");
    for (int press = 0; press < c.presses; ++press) script += Tap(kPlay + 3.5, "ConinueButton");
    // On to 4 s into the results scene, past its award.
    Outcome run = Play(dir, "Level1", int((kPlay + 8.0) * kFps), script, assets);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.prefs["RANK"], std::to_string(c.rankAfter));
    EXPECT_EQ(run.prefs["Siralamam"], "1");
    EXPECT_EQ(run.prefs["add_score_deg"], "50");
    EXPECT_EQ(run.prefs["Level_score"], "150") << c.presses << " presses: committed once, given back once";
    EXPECT_EQ(run.prefs["Level"], "1") << c.presses << " presses";
    EXPECT_EQ(run.prefs["Scorenew"], "1") << c.presses << " presses";
    EXPECT_EQ(run.prefs["Reque"], "1") << c.presses << " presses";
    // The results scene is what runs next: its podium figures are in the trace.
    std::vector<std::string> scenes;
    for (const auto& r : run.trace)
      if (scenes.empty() || scenes.back() != r.scene) scenes.push_back(r.scene);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Level1", "settlementPage"})) << run.log;
    EXPECT_EQ(run.log.find("couldn't be loaded"), std::string::npos) << run.log;

    // The winner is stood up where it won and celebrates there, facing the camera behind it. The
    // countdown holds game time for 3 s, so the match ends at game time kPlay - 3 + 0.3.
    std::vector<TraceRow> celebrating;
    for (const auto& r : run.trace)
      if (r.scene == "Level1" && r.number == 0 && r.time > kPlay - 3.0 + 1.5) celebrating.push_back(r);
    ASSERT_FALSE(celebrating.empty());
    double lowest = 1e9, drift = 0, leastTurn = 180;
    bool posed = true;
    for (const auto& r : celebrating) {
      lowest = std::min(lowest, r.y);
      drift = std::max(drift, std::hypot(r.x - celebrating[0].x, r.z - celebrating[0].z));
      leastTurn = std::min(leastTurn, std::abs(r.heading));
      posed = posed && r.kaldiririyor;
    }
    EXPECT_GT(lowest, 0.5) << "still on the arena";
    EXPECT_LT(drift, 0.3) << "held in place";
    EXPECT_GT(leastTurn, 160.0) << "facing the camera";
    EXPECT_TRUE(posed) << "the winner pose holds the arms";
  }
}

}  // namespace
