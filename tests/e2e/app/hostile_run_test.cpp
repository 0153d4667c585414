// The executable against a hostile tester: faulty data, scripts and command lines each get a clear
// line naming what and where, with the documented exit status; saved settings are acknowledged only
// once they are on disk, with a second process holding the store or the disk full.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "engine/prefs/store_lock.hpp"
#include "support/run_brawl.hpp"

using brawl::testing::ReadFile;
using brawl::testing::RunBrawl;
using brawl::testing::RunResult;
using brawl::testing::TempDir;

namespace {

/// Runs brawl with its files limited to `maxFileBytes` (a full disk, as far as it can tell).
RunResult RunBrawlWithFileLimit(const std::vector<std::string>& args, rlim_t maxFileBytes) {
  // Output goes to files and not through pipes, so the child can't block on a full pipe while the
  // parent waits for it.
  TempDir capture;
  std::string out = capture.File("out"), err = capture.File("err");
  pid_t pid = fork();
  if (pid == 0) {
    // The child opens both files before the limit is set, but the limit counts for them too: what
    // the program prints must also stay below maxFileBytes.
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, 1);
    dup2(e, 2);
    // Soft and hard limit are set alike, so an ordinary process can't raise its own limit again.
    rlimit limit{maxFileBytes, maxFileBytes};
    // Resource limits and ignored signals both outlive execv, which is why they can be set here,
    // before the program starts.
    setrlimit(RLIMIT_FSIZE, &limit);
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG, as on a full disk
    // The strings live in store and argv only points into them, so store must be complete before
    // the first pointer is taken: growing it later could move the strings.
    std::vector<std::string> store{brawl::testing::BrawlBinary()};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : store) argv.push_back(a.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process, which would otherwise run or print twice; 127 is the shell's status for a
    // command that can't be run.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A death by signal becomes 128 plus the signal number, as in a shell: SIGABRT (6) gives 134, so
  // a crash can't be mistaken for the exit status 1 these tests expect. The files are read only
  // after waitpid, when the output is complete.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), ReadFile(out), ReadFile(err)};
}

// Reads the store through the tool itself, in a new process. From "Level\tint\t3" it takes what
// stands before the first tab (at 5) as the key and what follows the last one (at 9) as the value,
// giving Level = "3"; the type between them is dropped.
std::map<std::string, std::string> Dump(const std::string& db) {
  std::map<std::string, std::string> keys;
  std::string text = RunBrawl({"prefs", "dump", "--prefs", db}).out;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    start = end + 1;
    size_t tab = line.find('\t'), tab2 = line.rfind('\t');
    if (tab != std::string::npos) keys[line.substr(0, tab)] = line.substr(tab2 + 1);
  }
  return keys;
}

TEST(HostileRun, ValidateNamesEveryValueThePhysicsNavigationAndSpawnersCannotTake) {
  TempDir assets;
  assets.Write("project.json", R"({"buildList": ["bad"]})");
  assets.Write("resources/Prefab/Box.json", R"({"objects": [{"name": "Box"}]})");
  // Longer than the 250 bytes a part of a name may have. Below, the raw string is closed and
  // opened again wherever this name is spliced in.
  const std::string longName(300, 'n');
  // The expected lines address objects by their place in this list, counted from 0, so a new
  // object belongs at the end or the numbers below must move. The values sit past the edges of
  // their types: 1e39 is above the largest 32-bit float (about 3.4e38), and layer 4294967296 is
  // 2^32, which would wrap to 0 in 32 bits.
  assets.Write("scenes/bad.json", R"({"objects": [
      {"name": "Arena", "scale": [1e39, 1, 1e39], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"components": [{"type": "Rigidbody", "mass": "inf"}]},
      {"components": [{"type": "Rigidbody", "mass": 0}]},
      {"components": [{"type": "Rigidbody", "mass": -5}]},
      {"position": [1e39, 0, 0]},
      {"rotation": [0, 0, 0, 0]},
      {"components": [{"type": "BoxCollider", "size": [1e39, 1, 1]}]},
      {"components": [{"type": "Rigidbody"}, {"type": "ConfigurableJoint", "xMotion": 999}]},
      {"components": [{"type": "Pulse", "period": -1}]},
      {"components": [{"type": "Spawner", "count": 2147483647, "interval": 0}]},
      {"layer": 4294967296},
      {"components": [{"type": "NavMeshAgent", "radius": 0}]},
      {"template": ")" + longName + R"("},
      {"template": "../../etc/secret"},
      {"components": [{"type": "MeshRenderer", "mesh": "cube", "material": ")" + longName + R"("}]},
      {"components": [{"type": "Spawner", "prefab": "res:Prefab/)" + longName + R"("}]}]})");
  auto r = RunBrawl({"--validate", "--assets", assets.path().string()});
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  // All of these must come from a single run: validation may not stop at the first fault, not even
  // within one component, since object 9 is faulted for both its count and its interval. Several
  // entries are only the start of the message, so its ending may change freely.
  const char* expected[] = {
      "bad.json:/objects/0/scale/0: 1e+39 is too large for a 32-bit number",
      "bad.json:/objects/1/components/0/mass: must be a finite number",
      "bad.json:/objects/2/components/0/mass: 0 is out of range: must be above 0 and at most 1000000",
      "bad.json:/objects/3/components/0/mass: -5 is out of range",
      "bad.json:/objects/4/position/0: 1e+39 is too large",
      "bad.json:/objects/5/rotation: [0, 0, 0, 0] is not a unit rotation",
      "bad.json:/objects/6/components/0/size/0: 1e+39 is too large",
      "bad.json:/objects/7/components/1/xMotion: 999 is not one of the enum's values",
      "bad.json:/objects/8/components/0/period: -1 is out of range: must be above 0",
      "bad.json:/objects/9/components/0/count: 2147483647 is out of range: must be at least 0 and at most 10000",
      "bad.json:/objects/9/components/0/interval: 0 is out of range: must be above 0",
      "bad.json:/objects/10/layer: unknown layer",
      "bad.json:/objects/11/components/0/radius: 0 is out of range",
      "bad.json:/objects/12/template: template \"nnnn",
      "bad.json:/objects/13/template: template \"../../etc/secret\" cannot be used: the name may not hold",
      "cannot be loaded: a part of the name is longer than 250 bytes",
      "bad.json:/objects/14/components/0/material: names a missing resource \"nnnn",
      "bad.json:/objects/15/components/0/prefab: names a missing resource \"Prefab/nnnn",
  };
  for (const char* line : expected) EXPECT_NE(r.out.find(line), std::string::npos) << line << "\nin:\n" << r.out;
}

TEST(HostileRun, AnOverLongNameIsALoadFaultNotAnAbort) {
  TempDir dir;
  const std::string longName(300, 't');
  dir.Write("assets/project.json", R"({"buildList": [")" + longName + R"(", "s"]})");
  dir.Write("assets/scenes/s.json", R"({"objects": [{"template": ")" + longName + R"("}]})");
  // The start scene is looked for along the build list: the first entry's name is too long for a file.
  auto start = RunBrawl({"--headless", "--assets", dir.File("assets"), "--frames", "2", "--prefs", dir.File("p.db")});
  EXPECT_EQ(start.exitCode, 1) << start.err;
  EXPECT_NE(start.err.find("project.json:/buildList/0: scene name \"ttt"), std::string::npos) << start.err;
  // With the long name gone from the build list, the second run gets as far as the scene and meets
  // the template's name there.
  dir.Write("assets/project.json", R"({"buildList": ["s"]})");
  auto r = RunBrawl({"--headless", "--assets", dir.File("assets"), "--scene", "s", "--frames", "2", "--prefs",
                     dir.File("p.db")});
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("s.json:/objects/0/template: template \"ttt"), std::string::npos) << r.err;
  // 250 bytes and the ending ".json" make 255, the longest file name common Linux file systems
  // accept.
  EXPECT_NE(r.err.find("longer than 250 bytes"), std::string::npos) << r.err;
}

TEST(HostileRun, ScriptFaultsAreFoundWithTheirLineAndQuotedShort) {
  TempDir dir;
  // Long enough to flood the error output, yet below the 4096 bytes a line may have, so the key
  // check is what refuses it and not the length check.
  const std::string longKey(3000, 'K');
  struct Case {
    std::string script;
    // Two events at 100 s lie far beyond the 30 frames and must be reported all the same. The NUL
    // case passes its length, since a plain C string would end at that byte. The padded line is 50
    // bytes up to the padding, 5000 spaces and 2 closing bytes: 5052, without the newline.
    std::string expected;
  } cases[] = {
      {"{\"t\": 0.1, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n{\"t\": 100, \"type\": \"key_down\", \"key\": \"NotAKey\"}\n",
       "script.jsonl:2: unknown key \"NotAKey\""},
      {"{\"t\": 100, \"type\": \"tap\", \"target\": \"Nowhere\"}\n",
       "script.jsonl:1: target \"Nowhere\" (at 100 s, after the run ended) names nothing in the scene"},
      {"{\"t\": 0.1, \"type\": \"press\", \"x\": 1e39, \"y\": 2}\n", "script.jsonl:1: \"x\" = 1e+39 is off the screen"},
      {"{\"t\": 0.1, \"type\": \"press\", \"x\": 10, \"y\": 1921}\n", "script.jsonl:1: \"y\" = 1921 is off the screen"},
      {"{\"t\": 1e400, \"type\": \"tap\", \"x\": 1, \"y\": 2}\n", "script.jsonl:1: "},
      {std::string("{\"t\": 0.1, \"type\": \"tap\", \"x\": 1, \"y\": 2}\0{\"t\": 0.2}\n", 50),
       "script.jsonl:1: the line holds a NUL byte"},
      {"{\"t\": 0.1, \"type\": \"tap\", \"x\": 1, \"y\": 2, \"pad\": \"" + std::string(5000, ' ') + "\"}\n",
       "script.jsonl:1: the line is 5052 bytes long (at most 4096)"},
      {"{\"t\": 0.1, \"type\": \"key_down\", \"key\": \"" + longKey + "\"}\n",
       "script.jsonl:1: unknown key \"KKKK"},
      {"{\"t\": 0.1, \"type\": \"key_down\", \"key\": \"A\", \"x\": 3}\n",
       "script.jsonl:1: unknown key \"x\" for a \"key_down\" event"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.expected);
    std::string script = dir.Write("script.jsonl", c.script);
    auto r = RunBrawl({"--headless", "--scene", "demo", "--frames", "30", "--prefs", dir.File("p.db"), "--input", script});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err.substr(0, 2000);
    // A message that echoed the 3000-byte key or the padded line in full would break this bound.
    EXPECT_LT(r.err.size(), 2000u) << "outside text is quoted short";
  }
  // A folder can often be opened like a file and fails only when read, so it needs a message of
  // its own.
  auto folder = RunBrawl({"--headless", "--scene", "demo", "--frames", "3", "--prefs", dir.File("p.db"), "--input",
                          dir.path().string()});
  EXPECT_EQ(folder.exitCode, 2);
  EXPECT_NE(folder.err.find(dir.path().string() + ": is a folder, not a file"), std::string::npos) << folder.err;
}

// The script's target is a bare name that both objects answer to. The run must refuse it and say
// how many it found, not tap whichever comes first.
TEST(HostileRun, ANameTwoObjectsCarryIsAmbiguousNotUnknown) {
  TempDir dir;
  dir.Write("assets/project.json", R"({"buildList": ["twins"]})");
  dir.Write("assets/scenes/twins.json", R"({"objects": [{"name": "Twin"}, {"name": "Twin"}]})");
  std::string script = dir.Write("s.jsonl", "{\"t\": 0.05, \"type\": \"tap\", \"target\": \"Twin\"}\n");
  auto r = RunBrawl({"--headless", "--assets", dir.File("assets"), "--scene", "twins", "--frames", "10", "--prefs",
                     dir.File("p.db"), "--input", script});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("s.jsonl:1: target \"Twin\" is ambiguous: 2 active objects carry that name"), std::string::npos)
      << r.err;
}

TEST(HostileRun, CommandLineFaultsAreRefusedWithTheirStatus) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* expected;
  } cases[] = {
      {{"--headless", "--scene", "demo", "--frames", "2", "--prefs", ""}, 2, "--prefs: must not be empty"},
      {{"prefs", "dump", "--prefs", ""}, 2, "--prefs: must not be empty"},
      {{"--headless", "--scene", "../scenes/demo", "--frames", "2"}, 2, "--scene: cannot be used"},
      {{"--headless", "--scene", "demo", "--prefs", dir.File("p.db"), "--screenshot",
        dir.File("no/such/folder/shot.png"), "--at-frame", "2"},
       1, "cannot write the screenshot"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.expected);
    auto r = RunBrawl(c.args);
    EXPECT_EQ(r.exitCode, c.status) << r.err;
    EXPECT_NE((r.err + r.out).find(c.expected), std::string::npos) << r.err << r.out;
  }
  // The missing folders must not be created on the way to the failed screenshot.
  EXPECT_FALSE(std::filesystem::exists(dir.File("no"))) << "nothing was written";
}

TEST(HostileRun, ThePrefsToolAcknowledgesOnlyWhatReachedTheDisk) {
  TempDir dir;
  std::string db = dir.File("settings.db");
  // Puts a known value in the store first, so the later checks can tell an untouched store from a
  // changed one.
  ASSERT_EQ(RunBrawl({"prefs", "set", "Level", "1", "--prefs", db}).exitCode, 0);
  {
    StoreLockHolder other(db);
    // Without the lock the write below would simply succeed, and its failure would say nothing
    // about locking, so the test stops here.
    ASSERT_TRUE(other.holding());
    auto r = RunBrawl({"prefs", "set", "Level", "2", "--prefs", db});
    EXPECT_EQ(r.exitCode, 1) << "not \"will retry\" and success";
    EXPECT_NE(r.err.find("gave up writing " + db), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("database is locked"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("not saved: \"Level\""), std::string::npos) << r.err;
  }
  // The refused 2 must not turn up later either. A missing key would read as an empty string here
  // and fail the comparison.
  EXPECT_EQ(Dump(db)["Level"], "1");
  {
    StoreLockHolder brief(db, 0.5);  // lets go while the tool still waits
    ASSERT_TRUE(brief.holding());
    // The same command now succeeds: a short hold must be waited out, and only a lasting one is an
    // error.
    EXPECT_EQ(RunBrawl({"prefs", "set", "Level", "3", "--prefs", db}).exitCode, 0);
  }
  EXPECT_EQ(Dump(db)["Level"], "3");

  // A disk that fills up: a 60 KB value does not fit in what the files may still grow by.
  auto full = RunBrawlWithFileLimit({"prefs", "set-string", "note", std::string(60000, 'x'), "--prefs", db}, 48 * 1024);
  // The limit is 48 * 1024 = 49152 bytes for each file, less than the 60000 bytes of the value
  // alone, so the write can't be completed whatever the store does.
  EXPECT_EQ(full.exitCode, 1) << full.err;
  EXPECT_NE(full.err.find("not saved: \"note\""), std::string::npos) << full.err;
  auto after = Dump(db);
  // count tells a key that isn't there from one with an empty value, which a lookup by [] would
  // not.
  EXPECT_EQ(after.count("note"), 0u);
  EXPECT_EQ(after["Level"], "3") << "the store is as it was";
}

TEST(HostileRun, AGameThatEndsWhileTheStoreIsHeldSaysWhatItCouldNotSaveAndFails) {
  TempDir dir;
  std::string db = dir.File("settings.db");
  // The store exists before the game starts, holding one key the game's checks don't look at.
  ASSERT_EQ(RunBrawl({"prefs", "set", "Seed", "1", "--prefs", db}).exitCode, 0);
  // The loading screen opens the garage after about 3 s, whose match manager fills fresh settings.
  std::vector<std::string> run = {"--headless", "--scene", "loading", "--frames", "240", "--prefs", db};
  {
    StoreLockHolder other(db);
    ASSERT_TRUE(other.holding());
    auto r = RunBrawl(run);
    EXPECT_EQ(r.exitCode, 1) << "not a quiet success";
    // Two stages are expected: first a note that the store can't be written for now, then, after
    // the wait of 3 s, the final message naming the settings that were lost.
    EXPECT_NE(r.err.find("cannot write " + db + " now"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("gave up writing " + db + " after 3 s"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"Level_score\""), std::string::npos) << r.err;
  }
  // What the game reported as lost must really be absent from the store.
  EXPECT_EQ(Dump(db).count("Level_score"), 0u);
  {
    StoreLockHolder brief(db, 1.0);  // gone during the run or while the game waits at exit
    ASSERT_TRUE(brief.holding());
    // The arguments are the same as before and only the length of the hold differs, so the change
    // from 1 to 0 comes from the lock alone.
    EXPECT_EQ(RunBrawl(run).exitCode, 0);
  }
  // The exit status 0 is backed by the disk: the value held back by the lock was written once the
  // store was free.
  EXPECT_EQ(Dump(db)["Level_score"], "100");
}

}  // namespace
