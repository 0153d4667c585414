// Replays: a windowed match records itself to the data folder (the newest 20 kept), and playing the
// recording back headless gives the same trace byte for byte; a recording from another build, or a
// damaged one, is refused with a clear line.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/run_brawl.hpp"

using brawl::testing::ReadFile;
using brawl::testing::RunBrawl;
using brawl::testing::TempDir;
namespace fs = std::filesystem;

namespace {

/// Runs brawl windowed on a virtual X display (Xvfb); returns the exit status.
int RunWindowed(const std::vector<std::string>& args, std::string& err) {
  // Mesa's software driver keeps a few allocations past exit; the sanitizer would fail the run for them.
  setenv("ASAN_OPTIONS", "detect_leaks=0", 0);
  auto r = brawl::testing::RunBrawlUnder({"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"}, args);
  err = r.err;
  return r.exitCode;
}

std::vector<fs::path> Replays(const fs::path& folder) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".replay") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Start the match, then steer with drags, press to grab and tap, as a player would with a finger.
const char* kMatchScript = R"({"t": 4.0, "type": "tap", "target": "StartButton"}
{"t": 11.0, "type": "press", "x": 540, "y": 900}
{"t": 11.3, "type": "move", "x": 760, "y": 900}
{"t": 13.0, "type": "move", "x": 760, "y": 1300}
{"t": 15.5, "type": "move", "x": 300, "y": 1100}
{"t": 18.0, "type": "release", "x": 300, "y": 1100}
{"t": 18.5, "type": "tap", "x": 540, "y": 960}
{"t": 20.0, "type": "press", "x": 540, "y": 700}
{"t": 20.4, "type": "move", "x": 900, "y": 700}
{"t": 24.0, "type": "release", "x": 900, "y": 700}
{"t": 25.0, "type": "tap", "x": 540, "y": 960}
{"t": 25.2, "type": "tap", "x": 540, "y": 960}
)";

TEST(Replay, AWindowedMatchRecordedUnderXvfbPlaysBackHeadlessToTheSameTrace) {
  TempDir dir;
  fs::path folder = dir.path() / "replays";
  fs::create_directories(folder);
  // Older recordings: after the match only the newest 20 are left, the new one among them.
  auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (int i = 0; i < 22; ++i) {
    fs::path p = folder / ("replay-2020010" + std::to_string(i / 10) + "-0000" + std::to_string(i % 10) + ".replay");
    std::ofstream(p) << "{}\n";
    fs::last_write_time(p, old + std::chrono::seconds(i));
  }
  std::string db = dir.File("settings.db");
  ASSERT_EQ(RunBrawl({"prefs", "set", "Level", "0", "--prefs", db}).exitCode, 0);
  std::string err;
  int status = RunWindowed({"--scene", "Level1", "--seconds", "30", "--prefs", db, "--trace", dir.File("window.csv"),
                            "--input", dir.Write("match.jsonl", kMatchScript)},
                           err);
  ASSERT_EQ(status, 0) << err;
  auto replays = Replays(folder);
  ASSERT_EQ(replays.size(), 20u);
  EXPECT_FALSE(fs::exists(folder / "replay-20200100-00000.replay")) << "the oldest went";
  fs::path recorded = replays.back();  // today's date sorts after 2020
  EXPECT_EQ(ReadFile(recorded.string()).find("{\"bot\":false,\"build\":"), 0u);

  auto replay = RunBrawl({"--headless", "--replay", recorded.string(), "--trace", dir.File("replay.csv")});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  std::string window = ReadFile(dir.File("window.csv")), played = ReadFile(dir.File("replay.csv"));
  EXPECT_GT(std::count(window.begin(), window.end(), '\n'), 1000) << "a real match was traced";
  EXPECT_TRUE(window == played) << "the replay's trace differs from the match's";
  EXPECT_EQ(RunBrawl({"prefs", "get", "Level", "--prefs", db}).out, "0\n") << "the match left Level as it was";
}

TEST(Replay, AHeadlessRecordingPlaysBackTheSameAndChangesNoSavedSettings) {
  TempDir dir;
  std::string db = dir.File("settings.db");
  std::string replayFile = dir.File("run.replay");
  auto run = RunBrawl({"--headless", "--scene", "demo", "--seconds", "3", "--seed", "5", "--prefs", db, "--record",
                       replayFile, "--trace", dir.File("run.csv"), "--log", dir.File("run.log"), "--input",
                       dir.Write("s.jsonl", "{\"t\": 0.5, \"type\": \"key_down\", \"key\": \"Q\"}\n"
                                            "{\"t\": 1.0, \"type\": \"tap\", \"x\": 100, \"y\": 200}\n")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto dbBefore = ReadFile(db);
  auto replay = RunBrawl({"--headless", "--replay", replayFile, "--trace", dir.File("replay.csv"), "--log",
                          dir.File("replay.log")});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(ReadFile(dir.File("run.csv")), ReadFile(dir.File("replay.csv")));
  // The demo's log tells its routines and delayed calls: the same lines, in the same order.
  std::string recordedLog = ReadFile(dir.File("run.log"));
  const std::string note = "replay: recording to " + replayFile + "\n";
  ASSERT_EQ(recordedLog.find(note), 0u) << recordedLog;
  EXPECT_EQ(recordedLog.substr(note.size()), ReadFile(dir.File("replay.log")));
  EXPECT_EQ(ReadFile(db), dbBefore);
}

TEST(Replay, ARecordingFromAnotherBuildOrDamagedIsRefused) {
  TempDir dir;
  std::string good = dir.File("good.replay");
  ASSERT_EQ(RunBrawl({"--headless", "--scene", "demo", "--frames", "30", "--prefs", dir.File("p.db"), "--record", good})
                .exitCode,
            0);
  std::string text = ReadFile(good);
  size_t at = text.find("\"build\":\"") + 9;
  std::string other = text;
  other.replace(at, 16, "0123456789abcdef");
  std::string damagedFrame = text + "{\"dt\": \"soon\"}\n";
  struct Case {
    std::string name, text, expected;
  } cases[] = {
      {"other.replay", other, "other.replay: recorded by another build of the game (build \"0123456789abcdef\""},
      {"frame.replay", damagedFrame, "frame.replay:32: a frame needs a number \"dt\""},
      {"empty.replay", "", "empty.replay: is empty, not a replay"},
      {"trace.csv", "frame,time,scene\n", "trace.csv:1: not valid JSON"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = RunBrawl({"--headless", "--replay", dir.Write(c.name, c.text)});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
  auto mixed = RunBrawl({"--headless", "--replay", good, "--seed", "4"});
  EXPECT_EQ(mixed.exitCode, 2) << "a replay brings its own seed";
}

}  // namespace
