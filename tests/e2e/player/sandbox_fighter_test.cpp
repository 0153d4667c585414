// The fighter in the sandbox, run headless with scripted input and judged from the trace: walking,
// steering, knock-down and waking by taps, growth, and two fighters meeting head on.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_brawl.hpp"
#include "support/trace_rows.hpp"

using brawl::testing::ReadFile;
using brawl::testing::RunBrawl;
using brawl::testing::TempDir;

namespace {

using Row = brawl::testing::TraceRow;
using brawl::testing::FighterRows;

// What one run leaves behind: the rows of fighter 0 already picked out, and the whole trace text
// so that a test can pull another fighter's rows from it.
struct Run {
  std::vector<Row> player;
  std::string csv;
  std::string log;
};

// Plays `script` in the sandbox with a fixed seed and its own settings file. The temporary
// directory is local to the call, so the trace is read into strings before returning.
Run RunSandbox(double seconds, const std::string& script = "") {
  TempDir dir;
  std::vector<std::string> args = {"--headless", "--scene", "sandbox", "--seconds", std::to_string(seconds),
                                   "--seed", "7", "--prefs", dir.File("prefs.db"), "--trace", dir.File("trace.csv")};
  if (!script.empty()) {
    args.push_back("--input");
    args.push_back(dir.Write("input.jsonl", script));
  }
  auto r = RunBrawl(args);
  // An ASSERT cannot be used in a function that returns a value, so a failed run is recorded here
  // and the test carries on with whatever rows there are.
  EXPECT_EQ(r.exitCode, 0) << r.err;
  Run run;
  run.csv = ReadFile(dir.File("trace.csv"));
  run.player = FighterRows(run.csv, 0);
  run.log = r.err;
  return run;
}

// A press and its release 0.05 s later at the same point, so nothing moves between them.
std::string Tap(double t) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"press\", \"x\": 540, \"y\": 900}\n{\"t\": " +
         std::to_string(t + 0.05) + ", \"type\": \"release\", \"x\": 540, \"y\": 900}\n";
}

// A press, a quarter of the way after 0.03 s, the full offset after 0.06 s, then still until the
// release at `t + hold`. `hold` must exceed 0.06 to keep the events in time order.
std::string Drag(double t, int dx, int dy, double hold) {
  auto at = [](double time, const char* type, int x, int y) {
    return "{\"t\": " + std::to_string(time) + ", \"type\": \"" + type + "\", \"x\": " + std::to_string(x) +
           ", \"y\": " + std::to_string(y) + "}\n";
  };
  return at(t, "press", 540, 900) + at(t + 0.03, "move", 540 + dx / 4, 900 + dy / 4) +
         at(t + 0.06, "move", 540 + dx, 900 + dy) + at(t + hold, "release", 540 + dx, 900 + dy);
}

// The shorter way round between two headings in degrees, 0 to 180: 179 and -179 differ by 358,
// which the remainder folds to -2, so the gap is 2.
double AngleGap(double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); }

TEST(SandboxFighter, WalksAtFourToFiveMetresASecondAndStaysUpright) {
  auto run = RunSandbox(6);
  ASSERT_GT(run.player.size(), 300u);
  for (auto& row : run.player) {
    // The first second is left out, as the fighter is still getting up to speed.
    if (row.time < 1.0) continue;
    EXPECT_GE(row["speed"], 4.0) << "frame " << row.frame;
    EXPECT_LE(row["speed"], 5.0) << "frame " << row.frame;
    EXPECT_LE(row["tilt"], 25.0) << "frame " << row.frame;
    EXPECT_EQ(row["dustu"], 0);
  }
  // Opponents without a target stand where they were put.
  auto idle = FighterRows(run.csv, 1);
  ASSERT_FALSE(idle.empty());
  EXPECT_LT(std::hypot(idle.back()["x"] - idle.front()["x"], idle.back()["z"] - idle.front()["z"]), 0.5);
}

TEST(SandboxFighter, TurnsEveryTwoSecondsForTwentySecondsWithoutFalling) {
  std::string script;
  const int dirs[][2] = {{300, 0}, {0, -300}, {-300, 0}, {0, 300}};
  // Nine quarter turns, starting at 1, 3, ... 17 s: twice round the four directions and one more,
  // with over 2 s left after the last release.
  for (int i = 0; i < 9; ++i) script += Drag(1.0 + 2.0 * i, dirs[i % 4][0], dirs[i % 4][1], 0.6);
  auto run = RunSandbox(20, script);
  int upright = 0, counted = 0;
  for (auto& row : run.player) {
    if (row.time < 1.0) continue;
    ++counted;
    upright += row["tilt"] <= 25.0;
    EXPECT_EQ(row["dustu"], 0) << "frame " << row.frame;
    EXPECT_TRUE(std::isfinite(row["x"]) && std::isfinite(row["z"]));
  }
  ASSERT_GT(counted, 1000);
  // Up to 2% of the counted frames may lean past 25 degrees in a turn, whereas a fall fails the
  // test in any of them. With 1140 frames, at least 1117 must be upright.
  EXPECT_GE(upright, counted * 98 / 100);
}

TEST(SandboxFighter, ADragSetsTheHeadingWithinASecond) {
  struct Case {
    int dx, dy;
    double heading;
  } cases[] = {{300, 0, 90}, {0, 300, 0}, {0, -300, 180}, {-300, 0, -90}};
  for (auto c : cases) {
    // The finger reaches its full offset at 1.06 s and stays down until 3 s, so the window checked
    // below lies within the hold.
    auto run = RunSandbox(3.5, Drag(1.0, c.dx, c.dy, 2.0));
    bool reached = false;
    for (auto& row : run.player)
      if (row.time >= 2.0 && row.time <= 3.0) {
        reached = true;
        EXPECT_LE(AngleGap(row["heading"], c.heading), 10.0) << "drag " << c.dx << "," << c.dy << " frame " << row.frame;
      }
    // Without a row in the window the heading check would pass unrun.
    EXPECT_TRUE(reached);
  }
}

TEST(SandboxFighter, KeyZKnocksDownAndFourQuickTapsWakeIt) {
  std::string script = "{\"t\": 1.0, \"type\": \"key_down\", \"key\": \"Z\"}\n{\"t\": 1.05, \"type\": \"key_up\", \"key\": \"Z\"}\n";
  for (double t : {3.0, 3.2, 3.4, 3.6}) script += Tap(t);
  auto run = RunSandbox(6.5, script);
  double downAt = -1, upAt = -1;
  for (auto& row : run.player) {
    if (downAt < 0 && row["dustu"] == 1) downAt = row.time;
    // The first row after the taps begin that is no longer down. A fighter that rose by itself
    // earlier would also match here, but the tilt check before 3 s below would catch it.
    if (downAt > 0 && upAt < 0 && row.time > 3.0 && row["dustu"] == 0) upAt = row.time;
  }
  ASSERT_GT(downAt, 0);
  EXPECT_LT(downAt - 1.0, 0.1);
  ASSERT_GT(upAt, 0) << "four taps did not wake the fighter";
  for (auto& row : run.player) {
    // A second is allowed for the body to drop, and another after waking to stand up and regain
    // speed.
    if (row.time > downAt + 1.0 && row.time < 3.0) {
      EXPECT_GT(row["tilt"], 45.0) << "not lying, frame " << row.frame;
    }
    if (row.time > upAt + 1.0) {
      EXPECT_LE(row["tilt"], 25.0) << "frame " << row.frame;
      EXPECT_GE(row["speed"], 3.5) << "frame " << row.frame;
    }
  }
}

TEST(SandboxFighter, KnockedDownWithoutTapsStaysDown) {
  auto run = RunSandbox(5, "{\"t\": 1.0, \"type\": \"key_down\", \"key\": \"Z\"}\n");
  ASSERT_FALSE(run.player.empty());
  // The last row is judged, about four seconds after the key went down.
  EXPECT_EQ(run.player.back()["dustu"], 1);
}

TEST(SandboxFighter, KeyQGrowsEveryFighterOnceWithABounce) {
  auto run = RunSandbox(2.5, "{\"t\": 1.0, \"type\": \"key_down\", \"key\": \"Q\"}\n{\"t\": 1.1, \"type\": \"key_up\", \"key\": \"Q\"}\n");
  double peak = 0;
  // The scale overshoots before it settles, so the peak is taken over the whole run and the final
  // size from the last row.
  for (auto& row : run.player) peak = std::max(peak, row["scale"]);
  EXPECT_NEAR(run.player.back()["scale"], 1.3, 1e-3);
  EXPECT_GT(peak, 1.5) << "no bounce";
  auto other = FighterRows(run.csv, 7);
  ASSERT_FALSE(other.empty());
  EXPECT_NEAR(other.back()["scale"], 1.3, 1e-3);
}

TEST(SandboxFighter, WalkingIntoAnotherFighterHeadOnStaysSound) {
  // The fighter numbered 8 stands straight behind the player's: turn round and walk into it.
  auto run = RunSandbox(8, Drag(1.0, 0, -300, 1.0));
  auto other = FighterRows(run.csv, 8);
  ASSERT_FALSE(other.empty());
  // Both bodies are checked in every row: a collision that blows up shows as a non-finite position
  // or a huge speed, and one that pushes a fighter through the floor as a low `y`.
  for (auto* rows : {&run.player, &other})
    for (auto& row : *rows) {
      ASSERT_TRUE(std::isfinite(row["x"]) && std::isfinite(row["y"]) && std::isfinite(row["z"]));
      EXPECT_LT(row["speed"], 20.0) << "frame " << row.frame;
      EXPECT_GT(row["y"], -1.0);
    }
  EXPECT_EQ(run.player.back()["dustu"], 0);
  EXPECT_LE(run.player.back()["tilt"], 25.0);
}

}  // namespace
