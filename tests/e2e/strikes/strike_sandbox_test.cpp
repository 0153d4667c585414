// The strike sandbox run headless with scripted input, judged from the trace: a second finger's tap
// punches the opponent ahead and its pusher shoves it, at most once a second; an upward flick makes the
// fighter leap, land near the point it kicked at and stand again, and the slow motion it starts ends;
// the keys J, K and L punch, kick and butt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/run_brawl.hpp"
#include "support/scene_json.hpp"
#include "support/trace_rows.hpp"

using brawl::testing::ReadFile;
using brawl::testing::RunBrawl;
using brawl::testing::TempDir;

namespace {

namespace fs = std::filesystem;

using Row = brawl::testing::TraceRow;
using brawl::testing::ObjectNamed;
using brawl::testing::SceneEdit;

/// The opponent put far behind the player: nobody ahead to aim at.
void NobodyAhead(nlohmann::json& objects) { ObjectNamed(objects, "Opponent")["position"] = {0, 0, -30}; }

struct Run {
  int exitCode = 0;
  std::string log;
  std::vector<Row> player, opponent;
  double slowdownfactor = 0;
};

Run RunSandbox(double seconds, const std::string& script, const SceneEdit& edit = nullptr) {
  TempDir dir;
  fs::path assets = dir.path() / "assets";
  fs::copy(fs::path(BRAWL_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  fs::path scenePath = assets / "scenes" / "strike_sandbox.json";
  auto scene = nlohmann::json::parse(ReadFile(scenePath.string()));
  if (edit) edit(scene["objects"]);
  std::ofstream(scenePath) << scene.dump(1);
  std::string prefs = dir.File("prefs.db");
  for (const char* key : {"tutorial2", "tutorial3"}) RunBrawl({"prefs", "--prefs", prefs, "set", key, "1"});
  std::vector<std::string> args = {"--headless", "--assets", assets.string(), "--scene", "strike_sandbox",
                                   "--seconds", std::to_string(seconds), "--seed", "7", "--prefs", prefs,
                                   "--trace", dir.File("trace.csv")};
  if (!script.empty()) args.insert(args.end(), {"--input", dir.Write("input.jsonl", script)});
  auto r = RunBrawl(args);
  Run run;
  run.exitCode = r.exitCode;
  run.log = r.err;
  std::string trace = ReadFile(dir.File("trace.csv"));
  run.player = brawl::testing::FighterRows(trace, 0);
  run.opponent = brawl::testing::FighterRows(trace, 1);
  auto& manager = ObjectNamed(scene["objects"], "GameManager");
  for (auto& c : manager["components"])
    if (c["type"] == "GameManager_A") run.slowdownfactor = c.value("slowdownfactor", 0.05);
  return run;
}

std::string SecondFingerTap(double t) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"tap\", \"x\": 800, \"y\": 400, \"finger\": 1}\n";
}

/// A quick flick of the first finger, 220 reference pixels up the screen in 0.06 s.
std::string Flick(double t) {
  auto at = [](double when, const char* type, int y) {
    return "{\"t\": " + std::to_string(when) + ", \"type\": \"" + type + "\", \"x\": 540, \"y\": " +
           std::to_string(y) + "}\n";
  };
  return at(t, "press", 500) + at(t + 0.03, "move", 610) + at(t + 0.06, "release", 720);
}

std::string Key(double t, const char* key) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"key_down\", \"key\": \"" + key + "\"}\n" + "{\"t\": " +
         std::to_string(t + 0.05) + ", \"type\": \"key_up\", \"key\": \"" + key + "\"}\n";
}

/// The first row at or after `from` where `column` holds `value`.
std::optional<size_t> FirstWith(const std::vector<Row>& rows, const std::string& column, double value, size_t from = 0) {
  for (size_t i = from; i < rows.size(); ++i)
    if (rows[i][column] == value) return i;
  return std::nullopt;
}

double Ground(const Row& r, double x, double z) { return std::hypot(r["x"] - x, r["z"] - z); }

TEST(StrikeSandbox, ASecondFingersTapPunchesTheOpponentAheadAndItsPusherShovesItAtMostOnceASecond) {
  auto still = RunSandbox(2.5, "");
  auto punched = RunSandbox(2.5, SecondFingerTap(0.5) + SecondFingerTap(1.1));
  ASSERT_EQ(still.exitCode, 0) << still.log;
  ASSERT_EQ(punched.exitCode, 0) << punched.log;
  ASSERT_EQ(punched.opponent.size(), still.opponent.size());
  EXPECT_EQ(still.player.back()["strikes"], 0);
  EXPECT_EQ(punched.player.back()["strikes"], 2) << "a punch a tap";
  auto push = FirstWith(punched.player, "pushes", 1);
  ASSERT_TRUE(push) << "the first punch's pusher met the opponent";
  const double pushedAt = punched.player[*push].time;
  EXPECT_GT(pushedAt, 0.5);
  EXPECT_LT(pushedAt, 1.1) << "between the first punch's strike and its recovery";
  for (auto& r : punched.player)
    if (r.time < pushedAt + 1.0) EXPECT_LE(r["pushes"], 1) << "once a second per pusher, at " << r.time;
  // Until the push the two runs are the same; after it the opponent has been shoved off its path.
  double before = 0, after = 0;
  for (size_t i = 0; i < punched.opponent.size(); ++i) {
    const Row &a = punched.opponent[i], &b = still.opponent[i];
    double apart = std::hypot(a["x"] - b["x"], a["z"] - b["z"]);
    (a.time < 0.5 ? before : after) = std::max(a.time < 0.5 ? before : after, apart);
  }
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 0.01) << "moved by the push";
}

TEST(StrikeSandbox, AFlickLeapsLandsNearThePointAheadStandsAgainAndTheSlowMotionEnds) {
  auto run = RunSandbox(6.0, Flick(0.6), NobodyAhead);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const auto& rows = run.player;
  auto start = FirstWith(rows, "kicking", 1);
  ASSERT_TRUE(start) << "the flick kicked";
  const Row& leap = rows[*start];
  EXPECT_EQ(rows.back()["strikes"], 1);
  // The kick goes 4 m straight ahead of where the fighter was heading.
  const double h = leap["heading"] * M_PI / 180.0;
  const double aimX = leap["x"] + 4 * std::sin(h), aimZ = leap["z"] + 4 * std::cos(h);
  auto end = FirstWith(rows, "kicking", 0, *start);
  ASSERT_TRUE(end) << "the kick ended";
  const Row& landed = rows[*end];
  double highest = leap["y"];
  for (size_t i = *start; i < *end; ++i) highest = std::max(highest, rows[i]["y"]);
  // 400 N s up on the 80 kg body, the limbs hanging from it: a low leap.
  EXPECT_GT(highest, leap["y"] + 0.15) << "it leapt";
  EXPECT_LT(Ground(landed, aimX, aimZ), 1.5) << "landed near the point it kicked at";
  EXPECT_LT(landed.time - leap.time, 2.5) << "gathered up and set upright in game time";
  EXPECT_EQ(landed["tekme_havada"], 0) << "no longer in the air once the recovery ends";
  // Half a second on it is walking again, upright.
  for (size_t i = *end; i < rows.size() && rows[i].time < landed.time + 1.0; ++i) {
    if (rows[i].time < landed.time + 0.5) continue;
    EXPECT_LT(rows[i]["tilt"], 30) << "upright at " << rows[i].time;
    EXPECT_EQ(rows[i]["dustu"], 0);
  }
  // The kick's slow motion: the time scale falls as it leaps and is back to 1 after slowdownfactor x 2
  // seconds of game time.
  auto slow = FirstWith(rows, "timeScale", run.slowdownfactor);
  ASSERT_TRUE(slow);
  EXPECT_EQ(rows[*slow].frame, leap.frame);
  auto back = FirstWith(rows, "timeScale", 1, *slow);
  ASSERT_TRUE(back) << "slow motion ends";
  EXPECT_LE(rows[*back].time - rows[*slow].time, 2 * run.slowdownfactor + 0.02);
  for (size_t i = *back; i < rows.size(); ++i) ASSERT_EQ(rows[i]["timeScale"], 1) << "and stays ended";
}

TEST(StrikeSandbox, TheKeysJKAndLPunchKickAndButt) {
  struct Case {
    const char* key;
    const char* flag;
  } cases[] = {{"J", "yumrukAtiyor"}, {"K", "kicking"}, {"L", "kafaAtiyor"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto run = RunSandbox(1.5, Key(0.5, c.key));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.player.back()["strikes"], 1);
    auto on = FirstWith(run.player, c.flag, 1);
    ASSERT_TRUE(on);
    EXPECT_GE(run.player[*on].time, 0.5);
  }
}

}  // namespace
