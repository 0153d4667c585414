// The grab sandbox run headless with scripted input, judged from the trace and the debug log: a
// standing grab of the opponent straight ahead, its lift, the throw on a tap and the arms settling;
// throws growing with the thrower's score; holds ending when the held fighter gets up or the holder
// goes down; grabs refused; the first-grab and first-grabbed tutorial pauses; one push per pair of quick
// releases; clinging to a wall-hold zone and the fling off it; picking up a fighter lying ahead.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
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

using Row = brawl::testing::TraceRow;
using brawl::testing::FighterRows;

using brawl::testing::ObjectNamed;
using brawl::testing::SceneEdit;

/// The shipped assets with the grab sandbox in the build list, its scene changed by `edit`.
std::string AssetsWithGrabSandbox(const TempDir& dir, const SceneEdit& edit) {
  fs::path src = fs::path(BRAWL_SOURCE_DIR) / "assets";
  fs::path dst = dir.path() / "assets";
  fs::copy(src, dst, fs::copy_options::recursive);
  std::string project = ReadFile((dst / "project.json").string());
  auto at = project.find("\"sandbox\"");
  project.insert(at, "\"grab_sandbox\", ");
  std::ofstream(dst / "project.json") << project;
  if (edit) {
    fs::path scenePath = dst / "scenes" / "grab_sandbox.json";
    auto scene = nlohmann::json::parse(ReadFile(scenePath.string()));
    edit(scene["objects"]);
    std::ofstream(scenePath) << scene.dump(1);
  }
  return dst.string();
}

SceneEdit PlayerScore(int score) {
  return [score](nlohmann::json& objects) {
    ObjectNamed(objects, "Player")["overrides"]["Body"]["PlayerController_A"]["myScore"] = score;
  };
}

SceneEdit OpponentAt(double x, double z, double yaw) {
  return [x, z, yaw](nlohmann::json& objects) {
    auto& opponent = ObjectNamed(objects, "Opponent");
    opponent["position"] = {x, 0, z};
    opponent["rotation"] = {0, yaw, 0};
  };
}

/// Development key Z knocks the player's fighter down.
void AddKnockDownKey(nlohmann::json& objects) {
  objects.push_back({{"name", "KnockDown"},
                     {"components", {{{"type", "BayiltmaBolgesi"}, {"plc", "Player/Body"}}}}});
}

/// Development key Z knocks the opponent down instead.
void KnockDownKeyOnOpponent(nlohmann::json& objects) {
  objects.push_back({{"name", "KnockDown"},
                     {"components", {{{"type", "BayiltmaBolgesi"}, {"plc", "Opponent/Body"}}}}});
}

/// The wall-hold zone moved to where the player's left hand hangs, the opponent sent far off. The zone
/// faces +x, so the fling off it heads that way.
void WallAtLeftHand(nlohmann::json& objects) {
  auto& wall = ObjectNamed(objects, "WallGrip");
  wall["position"] = {-0.6, 1.0, 0};
  wall["rotation"] = {0, 90, 0};
  wall["scale"] = {1.5, 5, 2};
  ObjectNamed(objects, "Opponent")["position"] = {20, 0, 20};
}

struct Run {
  std::vector<Row> player, opponent;
  std::string log;
  size_t Count(const std::string& line) const {
    size_t n = 0;
    for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
  }
};

std::string Tap(double t) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"press\", \"x\": 540, \"y\": 900}\n{\"t\": " +
         std::to_string(t + 0.05) + ", \"type\": \"release\", \"x\": 540, \"y\": 900}\n";
}

std::string Key(double t, const std::string& key) {
  return "{\"t\": " + std::to_string(t) + ", \"type\": \"key_down\", \"key\": \"" + key + "\"}\n{\"t\": " +
         std::to_string(t + 0.05) + ", \"type\": \"key_up\", \"key\": \"" + key + "\"}\n";
}

struct RunSetup {
  SceneEdit edit;
  std::string prefs;               // a settings file to reuse; empty: a fresh one in the run's folder
  bool tutorialsSeen = true;       // store both tutorial keys before the run
};

std::string PrefValue(const std::string& prefs, const std::string& key) {
  auto r = RunBrawl({"prefs", "--prefs", prefs, "get", key});
  return r.exitCode == 0 ? r.out : "";
}

RunSetup Edited(SceneEdit edit) {
  RunSetup setup;
  setup.edit = std::move(edit);
  return setup;
}

/// Runs sharing one settings file that starts empty, so the tutorial keys are not there at first.
RunSetup SharedFreshSettings(const std::string& prefs, SceneEdit edit = nullptr) {
  RunSetup setup;
  setup.edit = std::move(edit);
  setup.prefs = prefs;
  setup.tutorialsSeen = false;
  return setup;
}

Run RunGrabSandbox(double seconds, const std::string& script, const RunSetup& setup = {}) {
  TempDir dir;
  std::string assets = AssetsWithGrabSandbox(dir, setup.edit);
  std::string prefs = setup.prefs.empty() ? dir.File("prefs.db") : setup.prefs;
  if (setup.tutorialsSeen)
    for (const char* key : {"tutorial2", "tutorial3"}) RunBrawl({"prefs", "--prefs", prefs, "set", key, "1"});
  std::vector<std::string> args = {"--headless", "--assets", assets, "--scene", "grab_sandbox", "--seconds",
                                   std::to_string(seconds), "--seed", "7", "--prefs", prefs, "--trace",
                                   dir.File("trace.csv"), "--input", dir.Write("input.jsonl", script)};
  auto r = RunBrawl(args);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  Run run;
  std::string csv = ReadFile(dir.File("trace.csv"));
  run.player = FighterRows(csv, 0);
  run.opponent = FighterRows(csv, 1);
  run.log = r.err;
  return run;
}

/// Time of the first row at or after `from` where the predicate holds; -1 if none.
template <typename P> double FirstTime(const std::vector<Row>& rows, double from, P pred) {
  for (auto& row : rows)
    if (row["time"] >= from && pred(row)) return row["time"];
  return -1;
}

/// Frame of the first row where the predicate holds; -1 if none.
template <typename P> double FirstFrame(const std::vector<Row>& rows, P pred) {
  for (auto& row : rows)
    if (pred(row)) return row["frame"];
  return -1;
}

/// The row of the frame when the opponent was let go (the frame its holder column clears after a claim).
const Row* ReleaseRow(const std::vector<Row>& opponent) {
  bool held = false;
  for (auto& r : opponent) {
    if (r["holder"] == 0) held = true;
    else if (held) return &r;
  }
  return nullptr;
}

/// Where the crate sits within the player's right hand's reach.
constexpr double kCrateX = 0.35, kCrateZ = 0.45;

constexpr double kAnyLength = std::numeric_limits<double>::infinity();

double Ground(const Row& a, const Row& b) { return std::hypot(a["x"] - b["x"], a["z"] - b["z"]); }

/// How far the opponent travels from where it was let go to where it ends the run.
double ThrowLength(const Run& run) {
  const Row* released = ReleaseRow(run.opponent);
  return released ? Ground(*released, run.opponent.back()) : -1;
}

TEST(GrabSandbox, APressClaimsTheOpponentAheadLiftsItAndATapThrowsIt) {
  const double press = 0.3, tap = 1.6;
  auto run = RunGrabSandbox(5, Tap(press) + Tap(tap));
  ASSERT_FALSE(run.player.empty());
  ASSERT_FALSE(run.opponent.empty());

  double claimed = FirstTime(run.opponent, 0, [](const Row& r) { return r["holder"] == 0; });
  ASSERT_GE(claimed, 0) << run.log;
  EXPECT_LE(claimed - press, 0.4);
  EXPECT_EQ(FirstTime(run.opponent, claimed, [](const Row& r) { return r["dustu"] == 0; }), -1)
      << "the held opponent stays down";
  EXPECT_NE(run.log.find("omuzrot"), std::string::npos);

  double lifting = FirstTime(run.player, 0, [](const Row& r) { return r["kaldiririyor"] == 1; });
  EXPECT_NEAR(lifting, claimed, 0.05) << "the bend starts with the claim";
  double armsUp = FirstTime(run.player, 0, [](const Row& r) { return r["kollarhavada"] == 1; });
  ASSERT_GE(armsUp, 0);
  EXPECT_NEAR(armsUp - claimed, 0.25 + 0.3, 0.06) << "lift 0.25 s after the claim, 0.3 s long";

  // Letting go about 1 s after the tap clears the holder; the arms settle 1 s later.
  double released = FirstTime(run.opponent, tap, [](const Row& r) { return r["holder"] == -1; });
  ASSERT_GE(released, 0);
  EXPECT_NEAR(released - tap, 1.0, 0.1);
  EXPECT_NE(run.log.find("FirlatildiPlayer"), std::string::npos);
  double settled = FirstTime(run.player, released, [](const Row& r) { return r["kaldiririyor"] == 0; });
  EXPECT_NEAR(settled - released, 1.0, 0.1);
  EXPECT_EQ(FirstTime(run.player, settled, [](const Row& r) { return r["kollarhavada"] == 1; }), -1);

  // Where the thrown fighter comes to rest, against where the thrower let go.
  Row atRelease;
  for (auto& r : run.player)
    if (r["time"] <= released) atRelease = r;
  auto& rest = run.opponent.back();
  EXPECT_GE(std::hypot(rest["x"] - atRelease["x"], rest["z"] - atRelease["z"]), 3.0);
}

TEST(GrabSandbox, WithoutAPressNobodyIsClaimed) {
  auto run = RunGrabSandbox(2, "");
  for (auto& r : run.opponent) ASSERT_EQ(r["holder"], -1);
  for (auto& r : run.player) ASSERT_EQ(r["kaldiririyor"], 0);
}

TEST(GrabSandbox, AThrowGoesFartherTheMoreTheThrowerHasScored) {
  const double press = 0.3, tap = 1.6;
  double previous = 0;
  for (int score : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "score " << score);
    auto run = RunGrabSandbox(5, Tap(press) + Tap(tap), Edited(PlayerScore(score)));
    ASSERT_FALSE(run.player.empty());
    ASSERT_EQ(run.player.front()["myScore"], score);
    ASSERT_EQ(run.Count("FirlatildiPlayer"), 1u) << run.log;
    double length = ThrowLength(run);
    EXPECT_GE(length, previous * 1.2) << "a higher score pushes harder: 7/2, then 10/4, then 15/6";
    previous = length;
  }
}

/// A drag from the screen's middle: pressed at `at`, moved right and down over half a second, let go.
std::string Drag(double at) {
  return "{\"t\": " + std::to_string(at) + ", \"type\": \"press\", \"x\": 540, \"y\": 900}\n" +
         "{\"t\": " + std::to_string(at + 0.05) + ", \"type\": \"move\", \"x\": 700, \"y\": 900}\n" +
         "{\"t\": " + std::to_string(at + 0.1) + ", \"type\": \"move\", \"x\": 900, \"y\": 800}\n" +
         "{\"t\": " + std::to_string(at + 0.4) + ", \"type\": \"move\", \"x\": 900, \"y\": 600}\n" +
         "{\"t\": " + std::to_string(at + 0.8) + ", \"type\": \"release\", \"x\": 900, \"y\": 600}\n";
}

/// The head's centre stands this far from the pelvis in the fighter template; the trace gives the
/// pelvis's height and the tilt of the line to the head.
constexpr double kPelvisToHead = 0.73, kHeadRadius = 0.2;

double HeadHeight(const Row& r) { return r["y"] + kPelvisToHead * std::cos(r["tilt"] * 3.14159265358979 / 180); }

TEST(GrabSandbox, ALiftedFighterStaysOverTheHoldersHeadUntilTheLetGoAndTheThrowCarriesIt) {
  struct Case {
    const char* name;
    int score;
    std::string script;
    double throwTap;     // the tap that throws
    double turned;       // at least this much turning while carried, degrees
    double lands;        // at least this far from where it was let go, metres
  } cases[] = {
      {"walking on, score 0", 0, Tap(0.8) + Tap(2.4), 2.4, 0, 4.5},
      // A press while lifting that becomes a drag steers and throws nothing; the later tap throws.
      {"turning with a drag, score 0", 0, Tap(0.8) + Drag(1.8) + Tap(3.4), 3.4, 90, 4.5},
      {"walking on, score 1", 1, Tap(0.8) + Tap(2.4), 2.4, 0, 8},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunGrabSandbox(6, c.script, Edited(PlayerScore(c.score)));
    double armsUp = FirstFrame(run.player, [](const Row& r) { return r["kollarhavada"] == 1; });
    const Row* released = ReleaseRow(run.opponent);
    ASSERT_GE(armsUp, 0) << run.log;
    ASSERT_NE(released, nullptr) << run.log;
    EXPECT_NEAR((*released)["time"] - c.throwTap, 1.0, 0.1) << "let go by the throw of that tap";

    // Carried, the held fighter's body rides over the holder's head (at the lift's last frame it is
    // still rising past the top of it); in the throw's swing it goes back over the shoulders and
    // forward again, never below the head's middle by more than the swing gains on it in one step.
    double carried = 1e9, swung = 1e9, least = 1e9, most = -1e9;
    for (size_t i = 0; i < run.opponent.size() && i < run.player.size(); ++i) {
      const Row &held = run.opponent[i], &holder = run.player[i];
      if (held["frame"] < armsUp || held["frame"] >= (*released)["frame"]) continue;
      double above = held["y"] - HeadHeight(holder);
      (held["time"] < c.throwTap ? carried : swung) = std::min(held["time"] < c.throwTap ? carried : swung, above);
      least = std::min(least, holder["heading"]);
      most = std::max(most, holder["heading"]);
    }
    EXPECT_GT(carried, kHeadRadius / 2) << "over the holder's head from the lift's end";
    EXPECT_GT(swung, -0.15) << "in the swing";
    EXPECT_GE(most - least, c.turned);

    const Row* landing = nullptr;
    for (auto& r : run.opponent)
      if (r["frame"] > (*released)["frame"] && r["y"] <= 0.45) {
        landing = &r;
        break;
      }
    ASSERT_NE(landing, nullptr) << "lands within the run";
    EXPECT_GE(Ground(*released, *landing), c.lands);
  }
}

TEST(GrabSandbox, AHoldEndsOnTheFrameTheHeldFighterGetsUpOrTheHolderGoesDown) {
  struct Case {
    const char* name;
    double seconds;
    std::string script;
    SceneEdit edit;
    bool holderFalls;          // the holder goes down; otherwise the held fighter gets up
    const char* pushLine;      // the release push's log line
    double farthest;           // how far the held fighter may travel after being let go
  } cases[] = {
      // Falling from overhead carries it about 2.4 m; a throw at score 0 carries it about 7 m.
      {"held fighter gets up", 8.5, Tap(0.3), nullptr, false, "oooooppppp", 4},
      {"holder knocked down", 2.5, Tap(0.3) + Key(1.5, "Z"), AddKnockDownKey, true, "FirlatildiPlayer", kAnyLength},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunGrabSandbox(c.seconds, c.script, Edited(c.edit));
    double claimed = FirstFrame(run.opponent, [](const Row& r) { return r["holder"] == 0; });
    ASSERT_GE(claimed, 0) << run.log;
    double cause = c.holderFalls ? FirstFrame(run.player, [](const Row& r) { return r["dustu"] == 1; })
                                 : FirstFrame(run.opponent, [&](const Row& r) {
                                     return r["frame"] > claimed && r["dustu"] == 0;
                                   });
    ASSERT_GT(cause, claimed);
    const Row* released = ReleaseRow(run.opponent);
    ASSERT_NE(released, nullptr);
    // Getting up and going down land after the hands' own update, so the hands see it on the next frame.
    EXPECT_GE((*released)["frame"], cause);
    EXPECT_LE((*released)["frame"], cause + 1);
    EXPECT_EQ(run.Count(c.pushLine), 1u) << run.log;
    EXPECT_LE(ThrowLength(run), c.farthest) << "a fighter that got up only gets a gentle push";
  }
}

TEST(GrabSandbox, APressClaimsNobodyUnlessTheFighterIsStraightAhead) {
  struct Case {
    const char* name;
    double x, z, yaw;  // the opponent's place and heading; the player stands at the origin facing +z
  } cases[] = {
      {"beside, within the right hand's reach", 0.8, 0.6, 0},
      {"behind, back turned", 0, -0.6, 180},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunGrabSandbox(2, Tap(0.3) + Tap(0.8) + Tap(1.3), Edited(OpponentAt(c.x, c.z, c.yaw)));
    ASSERT_FALSE(run.opponent.empty());
    EXPECT_EQ(FirstTime(run.opponent, 0, [](const Row& r) { return r["holder"] != -1 || r["dustu"] == 1; }), -1);
    EXPECT_EQ(FirstTime(run.player, 0, [](const Row& r) { return r["holder"] != -1; }), -1);
    EXPECT_EQ(FirstTime(run.player, 0, [](const Row& r) { return r["kaldiririyor"] == 1; }), -1);
    EXPECT_EQ(run.Count("omuzrot"), 0u);
  }
}

/// Frames on which game time stood still, and the first of them.
struct Freeze {
  int frames = 0;
  double at = -1;
};
Freeze FrozenFrames(const std::vector<Row>& rows) {
  Freeze f;
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i]["time"] == rows[i - 1]["time"]) {
      if (f.at < 0) f.at = rows[i]["time"];
      ++f.frames;
    }
  return f;
}

TEST(GrabSandbox, ThePlayersFirstGrabAndFirstTimeBeingGrabbedEachFreezeTheMatchForACountdownOnlyOnce) {
  struct Case {
    const char* name;
    std::string script;
    SceneEdit edit;
    bool playerHeld;         // the player is the one grabbed
    const char* saved;       // the key the pause stores
    const char* notSaved;    // the other pause's key
  } cases[] = {
      {"the player grabs the opponent ahead", Tap(0.3), nullptr, false, "tutorial2", "tutorial3"},
      // The opponent behind the player, facing it, grabs it within frames with its hand-raise cycle.
      {"the opponent behind grabs the player", "", OpponentAt(0, -0.6, 0), true, "tutorial3", "tutorial2"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir settings;
    std::string prefs = settings.File("prefs.db");
    auto claimTime = [&](const ::Run& run) {
      return c.playerHeld ? FirstTime(run.player, 0, [](const Row& r) { return r["holder"] == 1; })
                          : FirstTime(run.opponent, 0, [](const Row& r) { return r["holder"] == 0; });
    };
    auto first = RunGrabSandbox(5, c.script, SharedFreshSettings(prefs, c.edit));
    double claimed = claimTime(first);
    ASSERT_GE(claimed, 0) << first.log;
    auto freeze = FrozenFrames(first.player);
    EXPECT_NEAR(freeze.at - claimed, 0.5, 0.02) << "half a second of game time after the claim";
    EXPECT_NEAR(freeze.frames, 3 * 60, 2) << "3, 2, 1: three seconds of frames at 60 per second";
    EXPECT_GT(first.player.back()["time"], freeze.at + 1) << "game time runs again after the countdown";
    EXPECT_NE(PrefValue(prefs, c.saved).find('1'), std::string::npos);
    EXPECT_EQ(PrefValue(prefs, c.notSaved).find('1'), std::string::npos) << "the other pause was not shown";

    auto again = RunGrabSandbox(5, c.script, SharedFreshSettings(prefs, c.edit));
    ASSERT_GE(claimTime(again), 0) << again.log;
    EXPECT_EQ(FrozenFrames(again.player).frames, 0) << "the first run saved that the tutorial was seen";
  }
}

TEST(GrabSandbox, OfTwoReleasesCloseTogetherOnlyTheFirstPushes) {
  // The holder is knocked down during the wind-up, a tenth of a second before the throw lets go.
  auto run = RunGrabSandbox(3.5, Tap(0.3) + Tap(1.6) + Key(2.5, "Z"), Edited(AddKnockDownKey));
  double down = FirstFrame(run.player, [](const Row& r) { return r["dustu"] == 1; });
  const Row* released = ReleaseRow(run.opponent);
  ASSERT_NE(released, nullptr) << run.log;
  ASSERT_GE(down, 0);
  EXPECT_LE((*released)["frame"], down + 1) << "the knock-down lets go, not the throw";
  EXPECT_EQ(run.Count("FirlatildiPlayer"), 1u) << run.log;
}

TEST(GrabSandbox, AFighterLyingAheadIsClaimedAttachedAndLiftedFromTheGround) {
  // Knocked down 6 m ahead, the opponent has lain for a second when the walking player reaches it.
  const double knock = 0.1, press = 1.6;
  auto lyingAhead = [](nlohmann::json& objects) {
    KnockDownKeyOnOpponent(objects);
    OpponentAt(0, 6, 0)(objects);
  };
  auto run = RunGrabSandbox(4, Key(knock, "Z") + Tap(press), Edited(lyingAhead));
  ASSERT_GE(FirstTime(run.opponent, 0, [](const Row& r) { return r["yatiyor"] == 1; }), 0) << run.log;
  double claimed = FirstTime(run.opponent, press, [](const Row& r) { return r["holder"] == 0; });
  ASSERT_GE(claimed, 0) << run.log;
  EXPECT_LE(claimed - press, 0.4);
  EXPECT_EQ(run.Count("yerden_kaldirdi"), 1u) << run.log;
  EXPECT_EQ(run.Count("TutulanOyuncuKaldir2"), 1u);
  EXPECT_EQ(run.Count("tuttum"), 1u) << "the hands attach once, after the claim";
  EXPECT_EQ(run.Count("omuzrot"), 0u) << "not a standing grab";
  double armsUp = FirstTime(run.player, claimed, [](const Row& r) { return r["kollarhavada"] == 1; });
  ASSERT_GE(armsUp, 0);
  EXPECT_NEAR(armsUp - claimed, 0.8 + 0.3, 0.06) << "lift from lying 0.8 s after the claim, 0.3 s long";
  EXPECT_EQ(FirstTime(run.opponent, claimed, [](const Row& r) { return r["dustu"] == 0; }), -1);
}

/// Taps every `gap` seconds from `from`, `count` of them.
std::string Taps(double from, int count, double gap = 0.12) {
  std::string script;
  for (int i = 0; i < count; ++i) script += Tap(from + i * gap);
  return script;
}

TEST(GrabSandbox, ALeftHandOnAWallHoldZoneClingsAndTapsFlingTheFighterUpThenAlongTheZone) {
  struct Case {
    const char* name;
    double seconds;
    std::string script;
    bool flings;
  } cases[] = {
      {"enough taps soon", 4, Taps(0.5, 25), true},
      {"too few taps", 4, Taps(0.5, 1), false},
      // After 500 frames of clinging the hold has dropped, and taps no longer fling.
      {"taps after the drop", 11.5, Taps(9.0, 25), false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunGrabSandbox(c.seconds, c.script, Edited(WallAtLeftHand));
    double clung = FirstFrame(run.player, [](const Row& r) { return r["duvarda"] == 1; });
    ASSERT_GE(clung, 0) << run.log;
    ASSERT_LE(clung, 30) << "the hand rests in the zone from the start";
    const Row* fling = nullptr;
    for (auto& r : run.player)
      if (r["duvarda"] == 1 && r["dustu"] == 1) {
        fling = &r;
        break;
      }
    if (!c.flings) {
      EXPECT_EQ(fling, nullptr);
      continue;
    }
    ASSERT_NE(fling, nullptr);
    double peakY = (*fling)["y"], forward = 0;
    for (auto& r : run.player) {
      double after = r["time"] - (*fling)["time"];
      if (after > 0 && after <= 0.3) peakY = std::max(peakY, r["y"]);
      if (after > 0 && after <= 1.5) forward = std::max(forward, r["x"] - (*fling)["x"]);
    }
    EXPECT_GE(peakY - (*fling)["y"], 0.3) << "up first";
    EXPECT_GE(forward, 1.0) << "then along the zone's forward axis";
    double free = FirstTime(run.player, (*fling)["time"], [](const Row& r) { return r["duvarda"] == 0; });
    EXPECT_NEAR(free - (*fling)["time"], 0.25 + 1, 0.1) << "free a second after the upward push";
  }
}

TEST(GrabSandbox, AnOpponentOnAWallHoldZoneIsFlungOffItFourSecondsLater) {
  // The zone where the opponent's left hand hangs; the player far off.
  auto wallAtOpponentsHand = [](nlohmann::json& objects) {
    auto& wall = ObjectNamed(objects, "WallGrip");
    wall["position"] = {-0.6, 1.0, 0.6};
    wall["rotation"] = {0, 90, 0};
    wall["scale"] = {1.5, 5, 2};
    ObjectNamed(objects, "Player")["position"] = {20, 0, -20};
  };
  auto run = RunGrabSandbox(6, "", Edited(wallAtOpponentsHand));
  double clung = FirstTime(run.opponent, 0, [](const Row& r) { return r["duvarda"] == 1; });
  ASSERT_GE(clung, 0) << run.log;
  double flung = FirstTime(run.opponent, clung, [](const Row& r) { return r["duvarda"] == 1 && r["dustu"] == 1; });
  ASSERT_GE(flung, 0) << "no taps needed";
  EXPECT_NEAR(flung - clung, 4.0, 0.1);
}

/// The crate moved to `at`, the opponent sent far off so only the crate is within reach.
SceneEdit CrateAt(double x, double y, double z) {
  return [x, y, z](nlohmann::json& objects) {
    ObjectNamed(objects, "Crate")["position"] = {x, y, z};
    ObjectNamed(objects, "Opponent")["position"] = {20, 0, 20};
  };
}

TEST(GrabSandbox, ACrateShattersWhenThrownButNotWhenDroppedUnthrown) {
  struct Case {
    const char* name;
    std::string script;
    SceneEdit edit;
    bool pickedUp;
    size_t shatters;
  } cases[] = {
      {"picked up and thrown", Tap(0.3), CrateAt(kCrateX, 0.35, kCrateZ), true, 1},
      // Falling 1.5 m it lands near 5 m/s: hard enough for a thrown crate, not for an untouched one.
      {"dropped, never thrown", "", CrateAt(kCrateX, 1.85, kCrateZ), false, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto run = RunGrabSandbox(3, c.script, Edited(c.edit));
    EXPECT_EQ(run.Count("Simdi Firlatabilir") > 0, c.pickedUp) << run.log;
    EXPECT_EQ(run.Count("parcalandi Crate"), c.shatters) << run.log;
  }
}

}  // namespace
