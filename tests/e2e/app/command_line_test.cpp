// The executable's own contract: exit statuses, --validate, scripted input faults, the settings tool
// and a headless run of the demo scene.

#include <gtest/gtest.h>

#include "support/run_brawl.hpp"

using brawl::testing::ReadFile;
using brawl::testing::RunBrawl;
using brawl::testing::TempDir;

namespace {

// The run gets no --assets, so it checks the tree the program finds by itself. Failed checks print
// its output, so the faults can be read from the test log.
TEST(CommandLine, ValidatePassesOnTheShippedAssets) {
  auto r = RunBrawl({"--validate"});
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  // The leading space belongs to the match: without it "10 faults" would pass as "0 faults".
  EXPECT_NE(r.out.find(" 0 faults"), std::string::npos) << r.out;
}

// The build list names only "broken", yet faults from odd_mesh.json are expected too: validation
// must also read scenes that no list mentions.
TEST(CommandLine, ValidateReportsAFaultyAssetTreeAndExitsOne) {
  TempDir assets;
  assets.Write("project.json", R"({"buildList": ["broken"]})");
  assets.Write("scenes/broken.json", R"({"objects": [{"components": [{"type": "NoSuchThing"}]}]})");
  // A value the component itself refuses while the file loads counts against that file too.
  assets.Write("scenes/odd_mesh.json", R"({"objects": [{"components": [{"type": "MeshRenderer", "mesh": "cubee"}]},
                                                      {"components": [{"type": "ParticleSystem", "mesh": "dics"}]}]})");
  auto r = RunBrawl({"--validate", "--assets", assets.path().string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("broken.json:/objects/0/components/0/type: unknown component type \"NoSuchThing\""),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("odd_mesh.json: unknown mesh \"cubee\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("odd_mesh.json: unknown mesh \"dics\""), std::string::npos) << r.out;
  // One unknown component type and two unknown meshes make three. The exact count also fails the
  // test if one mistake is reported twice or drags further faults behind it.
  EXPECT_NE(r.out.find(" 3 faults"), std::string::npos) << r.out;
}

TEST(CommandLine, BadArgumentsAndBadScriptsExitTwoWithTheLine) {
  TempDir dir;
  EXPECT_EQ(RunBrawl({"--frames", "-3"}).exitCode, 2);
  EXPECT_EQ(RunBrawl({"--no-such-flag"}).exitCode, 2);
  // Pairs a script with the part of the error line it must cause. The file name and line number
  // belong to the expected text.
  struct Case {
    const char* script;
    const char* expected;
  };
  Case cases[] = {
      {"{\"t\": 0.1, \"type\": \"tap\", \"x\": 1, \"y\": 2}\nnot json\n", "script.jsonl:2: not valid JSON"},
      {"{\"t\": 0.5, \"type\": \"wiggle\", \"x\": 1, \"y\": 2}\n", "script.jsonl:1: unknown type \"wiggle\""},
      {"{\"t\": 0.5, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n{\"t\": 0.2, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n",
       "script.jsonl:2: events must be ordered by time"},
      {"{\"t\": 0.1, \"type\": \"tap\", \"target\": \"Nowhere/Button\"}\n",
       "script.jsonl:1: unknown target \"Nowhere/Button\""},
      {"{\"t\": 0.1, \"type\": \"key_down\", \"key\": \"NotAKey\"}\n", "script.jsonl:1: unknown key \"NotAKey\""},
      {"{\"t\": 0.1, \"type\": \"tap\", \"x\": 1, \"y\": 2, \"finger\": 10}\n",
       "script.jsonl:1: \"finger\" must be a whole number from 0 to 9"},
      {"{\"t\": 0.1, \"type\": \"press\", \"x\": 1, \"y\": 2, \"finger\": -1}\n",
       "script.jsonl:1: \"finger\" must be a whole number from 0 to 9"},
      {"{\"t\": 0.1, \"type\": \"release\", \"x\": 1, \"y\": 2, \"finger\": \"second\"}\n",
       "script.jsonl:1: \"finger\" must be a whole number from 0 to 9"},
      {"{\"t\": 0.1, \"type\": \"key_down\", \"key\": \"J\", \"finger\": 1}\n",
       "script.jsonl:1: unknown key \"finger\" for a \"key_down\" event"},
  };
  for (auto& c : cases) {
    // Each case overwrites the same file, so the name in the expected messages stays script.jsonl.
    std::string script = dir.Write("script.jsonl", c.script);
    auto r = RunBrawl({"--headless", "--scene", "demo", "--frames", "30", "--prefs", dir.File("p.db"), "--input",
                       script});
    EXPECT_EQ(r.exitCode, 2) << c.expected;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
}

// A well-formed scene name that leads nowhere exits with 1, as faulty data does; status 2 is kept
// for arguments and scripts that are wrong in themselves.
TEST(CommandLine, AnUnknownStartSceneIsALoadFault) {
  TempDir dir;
  auto r = RunBrawl({"--headless", "--scene", "NoSuchScene", "--frames", "2", "--prefs", dir.File("p.db")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("NoSuchScene"), std::string::npos);
}

// Each call is a process of its own, so a value read back must have come from the file and not
// from memory. Output is compared whole, so one extra line on standard output fails the test.
TEST(CommandLine, PrefsToolSetsGetsDumpsAndErases) {
  TempDir dir;
  std::string db = dir.File("settings.db");
  EXPECT_EQ(RunBrawl({"prefs", "set", "Level", "3", "--prefs", db}).exitCode, 0);
  // A name outside ASCII must come back byte for byte from the command line, the store and the
  // output.
  EXPECT_EQ(RunBrawl({"prefs", "set-string", "name", "小明", "--prefs", db}).exitCode, 0);
  EXPECT_EQ(RunBrawl({"prefs", "get", "Level", "--prefs", db}).out, "3\n");
  EXPECT_EQ(RunBrawl({"prefs", "get", "name", "--prefs", db}).out, "小明\n");
  EXPECT_EQ(RunBrawl({"prefs", "dump", "--prefs", db}).out, "Level\tint\t3\nname\tstring\t小明\n");
  // "three" is no whole number, so the tool must answer with the status for bad arguments.
  EXPECT_EQ(RunBrawl({"prefs", "set", "Level", "three", "--prefs", db}).exitCode, 2);
  EXPECT_EQ(RunBrawl({"prefs", "erase", "--prefs", db}).exitCode, 0);
  EXPECT_EQ(RunBrawl({"prefs", "dump", "--prefs", db}).out, "");
}

TEST(DemoScene, RunsItsTemplateRoutineAndDelayedCallsHeadless) {
  TempDir dir;
  std::string log = dir.File("run.log");
  // Three copies at 0.5 s intervals need about 1.5 s, so 2.5 s leaves time for a fourth to show up
  // if the spawner failed to stop.
  auto r = RunBrawl({"--headless", "--scene", "demo", "--seconds", "2.5", "--prefs", dir.File("p.db"), "--log", log});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string text = ReadFile(log);
  // The spawner copies its template three times at 0.5 s intervals; the metronome pulses four times
  // and then hides the banner; the lamp instance pulses twice under its override.
  for (const char* line : {"spawned Crate 1", "spawned Crate 2", "spawned Crate 3", "pulse 1", "pulse 4",
                           "Banner hidden", "Bulb hidden"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " missing from:\n" << text;
  EXPECT_EQ(text.find("spawned Crate 4"), std::string::npos);
  // find gives the position in the log, so the smaller one was written first. A missing line would
  // give npos, the largest value, and a lost "Banner hidden" would pass here; the loop above
  // catches that case.
  EXPECT_LT(text.find("Bulb hidden"), text.find("Banner hidden")) << "the lamp's override makes it quicker";
}

}  // namespace
