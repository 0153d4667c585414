// The hazard sandbox run headless, judged from the watch trace and the fighter trace: the glove
// punching along its pad and coming home, a fighter walked onto the pad knocked back; a fighter walked
// onto the trap flung off it; a fighter thrown into the glass panel breaking it, its pieces falling,
// while one walking into it does not; the pillar breaking into pieces that come to rest on the floor.
// And the watch trace itself: its columns, names, paths and patterns, and its faults.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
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

// One row of the watch trace without its name, which becomes the map key in ReadWatch. Positions
// are in metres and ex, ey, ez are world Euler angles in degrees.
struct Pose {
  long frame = 0;
  double time = 0, x = 0, y = 0, z = 0, ex = 0, ey = 0, ez = 0;
  bool active = false;
};

/// The watch trace by row name, each in frame order.
std::map<std::string, std::vector<Pose>> ReadWatch(const std::string& csv) {
  std::map<std::string, std::vector<Pose>> rows;
  std::istringstream in(csv);
  std::string line;
  // The header line is read and dropped here, because std::stol on "frame" would throw. Text with
  // no lines at all gives an empty map.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::istringstream l(line);
    // std::getline yields no cell after a trailing comma, so a row whose active cell is empty
    // counts as nine cells and is refused below.
    for (std::string cell; std::getline(l, cell, ',');) cells.push_back(cell);
    // The count is checked before any cell is indexed, and the throw fails the test that asked for
    // the run.
    if (cells.size() != 10) throw std::runtime_error("a watch row of " + std::to_string(cells.size()) + " cells");
    // Cell 2, the object's name, is skipped here and used as the key below. A cell that is not a
    // number makes std::stol or std::stod throw.
    Pose p{std::stol(cells[0]), std::stod(cells[1]), std::stod(cells[3]), std::stod(cells[4]), std::stod(cells[5]),
           std::stod(cells[6]), std::stod(cells[7]), std::stod(cells[8]), cells[9] == "1"};
    // Appending keeps the file's order. A name without rows never gets an entry, so the tests that
    // look it up with at() throw instead of judging an empty track.
    rows[cells[2]].push_back(p);
  }
  return rows;
}

using brawl::testing::ObjectNamed;
using brawl::testing::SceneEdit;

/// The player placed at (x, z) facing +z; the opponent, when `opponentAhead`, 0.6 m in front of it with
/// its back turned.
SceneEdit PlayerAt(double x, double z, bool opponentAhead = false) {
  // Captured by value, as RunSandbox calls the edit after PlayerAt has returned and its parameters
  // are gone.
  return [=](nlohmann::json& objects) {
    ObjectNamed(objects, "Player")["position"] = {x, 0, z};
    if (opponentAhead) {
      ObjectNamed(objects, "Opponent")["position"] = {x, 0, z + 0.6};
      ObjectNamed(objects, "Opponent")["rotation"] = {0, 0, 0};
    }
  };
}

// What is left of one run for a test to judge: the exit status, the error output, the watched
// objects by name and the rows of both fighters.
struct Run {
  int exitCode = 0;
  std::string log;
  std::map<std::string, std::vector<Pose>> watch;
  std::vector<brawl::testing::TraceRow> player, opponent;
};

// Two script lines, a press and its release 0.05 s later at the same point: Tap(0.3) presses at
// 0.300000 and releases at 0.350000. Each line ends in a newline, so taps can be joined with + in
// time order.
std::string Tap(double t) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"press\", \"x\": 540, \"y\": 900}\n{\"t\": " +
         std::to_string(t + 0.05) + ", \"type\": \"release\", \"x\": 540, \"y\": 900}\n";
}

// Runs the program once as a headless process on a private copy of the assets and reads its two
// traces back. The watch trace is parsed before the caller sees the exit code, so a malformed row
// throws ahead of the caller's own check.
Run RunSandbox(double seconds, const std::string& watch, const SceneEdit& edit = nullptr, const std::string& script = "") {
  TempDir dir;
  fs::path src = fs::path(BRAWL_SOURCE_DIR) / "assets";
  fs::path assets = dir.path() / "assets";
  // The whole asset tree is copied so that an edited scene never touches the source tree or
  // another run.
  fs::copy(src, assets, fs::copy_options::recursive);
  // A null edit leaves the copied scene as it is in the source tree.
  if (edit) {
    fs::path scenePath = assets / "scenes" / "hazard_sandbox.json";
    auto scene = nlohmann::json::parse(ReadFile(scenePath.string()));
    edit(scene["objects"]);
    // The temporary stream closes at the end of this statement, so the scene is fully written
    // before the program starts.
    std::ofstream(scenePath) << scene.dump(1);
  }
  std::string prefs = dir.File("prefs.db");
  // Both keys must be set before the main run, which opens the same prefs file.
  for (const char* key : {"tutorial2", "tutorial3"}) RunBrawl({"prefs", "--prefs", prefs, "set", key, "1"});
  // The seed is fixed so that every run starts from the same random state and the tolerances below
  // can be narrow.
  std::vector<std::string> args = {"--headless", "--assets", assets.string(), "--scene", "hazard_sandbox",
                                   "--seconds", std::to_string(seconds), "--seed", "7", "--prefs", prefs,
                                   "--trace", dir.File("trace.csv"), "--watch", watch, "--watch-trace",
                                   dir.File("watch.csv")};
  if (!script.empty()) args.insert(args.end(), {"--input", dir.Write("input.jsonl", script)});
  auto r = RunBrawl(args);
  Run run;
  run.exitCode = r.exitCode;
  run.log = r.err;
  run.watch = ReadWatch(ReadFile(dir.File("watch.csv")));
  std::string trace = ReadFile(dir.File("trace.csv"));
  // Index 0 picks the player's rows and index 1 the opponent's.
  run.player = brawl::testing::FighterRows(trace, 0);
  run.opponent = brawl::testing::FighterRows(trace, 1);
  return run;
}

// Distance over the floor only; height is ignored.
double Ground(const Pose& a, const Pose& b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(HazardSandbox, TheGlovePunchesAlongItsPadAndComesHomeKnockingTheFighterOnItBack) {
  auto run = RunSandbox(3.5, "Glove");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const auto& glove = run.watch.at("Glove");
  // At 60 frames a second 3.5 s make 210 rows, so 200 proves that the run went nearly its full
  // length.
  ASSERT_GE(glove.size(), 200u);
  const Pose& home = glove.front();
  const Pose* farthest = &home;
  // Minus one means the moment has not been seen, and the assertions on these times rely on it.
  double leftAt = -1, backAt = -1;
  for (const Pose& p : glove) {
    // The strict comparison keeps the first frame at the farthest point, so while the glove waits
    // there its time stays that of the arrival.
    if (Ground(p, home) > Ground(*farthest, home)) farthest = &p;
    if (leftAt < 0 && Ground(p, home) > 1e-3) leftAt = p.time;
    // Home again needs a closer match than leaving did, 0.1 mm against 1 mm, and at least 0.2 s in
    // between, so the start of the punch cannot pass for the return.
    if (leftAt > 0 && backAt < 0 && p.time > leftAt + 0.2 && Ground(p, home) < 1e-4) backAt = p.time;
  }
  ASSERT_GT(leftAt, 0) << "the player's walk set the pad off";
  EXPECT_NEAR(farthest->z - home.z, -5.0, 0.9) << "out along its forward, the set's -z, about five metres";
  EXPECT_NEAR(farthest->x, home.x, 1e-3);
  EXPECT_NEAR(farthest->time - leftAt, 0.1, 0.04) << "in a tenth of a second";
  // It waits a second out and is then pulled home (eased in a few frames, snapped at the end of 0.4 s).
  ASSERT_GT(backAt, 0) << "and home again";
  // A tenth of a second out and one second of waiting make 1.1 s, the least possible; the 0.4 s
  // pull home makes 1.5 s, the most.
  EXPECT_GT(backAt - leftAt, 1.1);
  EXPECT_LT(backAt - leftAt, 1.5);
  // Compared exactly, because the snap at the end has to restore the starting position and not
  // merely come near it.
  EXPECT_EQ(glove.back().z, home.z);

  // The player walks +z towards the post; the punch sends it back.
  double hitZ = 0, leastZ = 1e9;
  for (auto& r : run.player) {
    // The last row up to the punch leaves its z in hitZ; later rows only lower leastZ. With no
    // later rows leastZ stays at 1e9 and the check below fails.
    if (r.time <= leftAt) hitZ = r["z"];
    else leastZ = std::min(leastZ, r["z"]);
  }
  EXPECT_LE(leastZ, hitZ - 1.0) << "pushed at least a metre back";
}

TEST(HazardSandbox, AFighterWalkedOntoTheTrapIsFlungOffAndTheTrapShutsAgain) {
  auto run = RunSandbox(4, "TrapSet/Trap", PlayerAt(9.5, 0));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const auto& trap = run.watch.at("TrapSet/Trap");
  double widest = 0;
  // The leaf's opening is read from its z angle, and the widest frame counts because the trap has
  // shut again by the end.
  for (const Pose& p : trap) widest = std::max(widest, p.ez);
  EXPECT_GE(widest, 80 - 1e-3) << "70 degrees past its start of 10";
  EXPECT_NEAR(trap.back().ez, 10, 1e-3) << "shut again";
  double highest = 0, sideways = 0;
  for (auto& r : run.player) {
    highest = std::max(highest, r["y"]);
    // Measured from the starting x of 9.5 in either direction.
    sideways = std::max(sideways, std::abs(r["x"] - 9.5));
  }
  EXPECT_GT(highest, 2.0) << "flung up";
  EXPECT_GT(sideways, 1.0) << "and off the leaf";
}

TEST(HazardSandbox, AFighterThrownIntoTheGlassPanelBreaksItAndItsPiecesFallWhileOneWalkingIntoItDoesNot) {
  // Both cases share one loop, and breaks chooses which checks apply to the pieces and to the
  // player.
  struct Case {
    const char* name;
    SceneEdit edit;
    std::string script;
    bool breaks;
  } cases[] = {
      {"the opponent grabbed, lifted and thrown at it", PlayerAt(0, 16, true), Tap(0.3) + Tap(1.6), true},
      {"the player walking into it", PlayerAt(0, 21), "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunSandbox(5, "PanelSet/Panel/Piece*", c.edit, c.script);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_EQ(run.watch.size(), 9u) << "nine pieces";
    int fell = 0;
    for (auto& [name, rows] : run.watch) {
      SCOPED_TRACE(name);
      // First height less last, so a fall is positive.
      double drop = rows.front().y - rows.back().y;
      if (c.breaks) {
        // Only a piece that starts above half a metre has room to fall 0.3 m; the lower ones are
        // judged by the checks below.
        if (rows.front().y > 0.5) EXPECT_GT(drop, 0.3) << "fell";
        // A piece may come to rest on the fighter that broke the panel, so it is judged by leaving its place.
        const Pose &from = rows.front(), &to = rows.back();
        EXPECT_GT(std::hypot(to.x - from.x, to.y - from.y, to.z - from.z), 0.1) << "out of its place";
        EXPECT_LT(to.y, 1.0) << "down, on the floor or on the fighter";
        // Counts the pieces that sank more than 5 cm. Six of the nine are enough, since the lowest
        // have little or no way to go.
        fell += drop > 0.05;
      } else {
        EXPECT_NEAR(drop, 0, 1e-4) << "held in place";
      }
    }
    if (c.breaks) EXPECT_GE(fell, 6);
    if (!c.breaks) {
      double reached = 0;
      for (auto& r : run.player) reached = std::max(reached, r["z"]);
      // Without this lower bound the case would also pass if the player, starting at z = 21, never
      // got as far as the panel.
      EXPECT_GT(reached, 23.3) << "it did walk into the panel";
      EXPECT_LT(reached, 23.9) << "and was stopped by it";
    }
  }
}

TEST(HazardSandbox, ThePillarBreaksIntoPiecesThatComeToRestOnTheFloor) {
  // A second longer than the break needs: the last rocking piece settles after the fighter walks through.
  auto run = RunSandbox(7, "Pillar,Pillar_piece*", PlayerAt(-8, 20));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  // The unbroken pillar is watched as well but is no piece, so its rows go before the counting and
  // the rest checks.
  run.watch.erase("Pillar");
  EXPECT_GE(run.watch.size(), 8u) << "at least 8 pieces";
  for (auto& [name, rows] : run.watch) {
    SCOPED_TRACE(name);
    // Also keeps the index 30 from the end in range; with fewer rows the unsigned subtraction
    // would wrap.
    ASSERT_GE(rows.size(), 60u);
    const Pose& last = rows.back();
    // The two poses lie 29 frames apart, just under half a second, so a piece still rocking or
    // sliding shows up as movement.
    const Pose& before = rows[rows.size() - 30];
    EXPECT_GT(last.y, 0.0) << "on the floor";
    EXPECT_LT(last.y, 0.6);
    EXPECT_LT(std::hypot(last.x - before.x, last.y - before.y, last.z - before.z), 0.02) << "at rest";
  }
}

TEST(WatchTrace, WritesThePoseOfEachNamedObjectEachFrameByNamePathOrPattern) {
  auto run = RunSandbox(0.5, "Glove,TrapSet/Trap,Blast,ConveyorSet/Conveyor/Slat1*,Nothing");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  std::set<std::string> names;
  for (auto& [name, rows] : run.watch) names.insert(name);
  // Slat1* is a prefix, so it takes in Slat10 and Slat11 besides Slat1 itself.
  EXPECT_EQ(names, (std::set<std::string>{"Glove", "TrapSet/Trap", "Blast", "ConveyorSet/Conveyor/Slat1",
                                          "ConveyorSet/Conveyor/Slat10", "ConveyorSet/Conveyor/Slat11"}))
      << "a missing name has no rows";
  for (auto& [name, rows] : run.watch) {
    SCOPED_TRACE(name);
    ASSERT_EQ(rows.size(), 30u) << "one row a frame";
    // Frames are numbered from 1, with none skipped.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].frame, static_cast<long>(i + 1));
  }
  EXPECT_TRUE(run.watch["Glove"].front().active);
  EXPECT_FALSE(run.watch["Blast"].front().active) << "hidden until the barrel bursts";
  const Pose& trap = run.watch["TrapSet/Trap"].front();
  EXPECT_NEAR(trap.x, 8, 1e-4);
  EXPECT_NEAR(trap.ez, 10, 1e-3) << "world Euler angles";
  const auto& slat = run.watch["ConveyorSet/Conveyor/Slat1"];
  // First and last row are 29 frames apart, about 0.483 s, which makes about 0.97 m of travel.
  EXPECT_NEAR(slat.back().z - slat.front().z, 2 * (slat.back().time - slat.front().time), 0.01) << "the belt at 2 m/s";
}

TEST(WatchTrace, ItsHeaderNamesTheColumns) {
  TempDir dir;
  auto r = RunBrawl({"--headless", "--scene", "hazard_sandbox", "--frames", "2", "--prefs", dir.File("p.db"), "--watch",
                     "Glove", "--watch-trace", dir.File("w.csv")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string csv = ReadFile(dir.File("w.csv"));
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "frame,time,name,x,y,z,ex,ey,ez,active");
  // One header and one row for each of the two frames, the last line ending in a newline too.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
}

TEST(WatchTrace, BadWatchArgumentsStopTheRunWithExitStatusTwoAndSayWhy) {
  TempDir dir;
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // A piece of the expected message. Positions in a list count from 1, so in "Glove,,Trap" the
    // empty name is at 2.
    const char* says;
  } cases[] = {
      {"a watch without its trace file", {"--watch", "Glove"}, "--watch-trace"},
      {"a trace file without names", {"--watch-trace", dir.File("w.csv")}, "--watch"},
      {"an empty name", {"--watch", "Glove,,Trap", "--watch-trace", dir.File("w.csv")}, "empty name at position 2"},
      {"a trace file that cannot be written", {"--watch", "Glove", "--watch-trace", "/nonexistent/folder/w.csv"},
       "cannot write the watch trace file /nonexistent/folder/w.csv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // These arguments are shared by all cases, so the watch options a case adds are what its exit
    // status of 2 is put down to.
    std::vector<std::string> args = {"--headless", "--scene", "hazard_sandbox", "--frames", "2", "--prefs", dir.File("p.db")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto r = RunBrawl(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
  }
}

}  // namespace
