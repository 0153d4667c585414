/*
 * Exercises the PlayerPrefs store against real SQLite files in temporary folders. Values are set
 * through the static interface, written by a commit, a close or the end of a world frame, and then
 * read back after reopening or through a separate connection. The store is shared by the whole
 * process, so each test that opens it also closes it, through the fixture or by hand. The later
 * tests work without the fixture because they need a damaged file, a missing folder or an unusable
 * path before the store opens.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <iterator>

#include "engine/core/log.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/prefs_service.hpp"
#include "temp_dir.hpp"

using namespace engine;

namespace {

// Reads one key straight from the file with a connection of its own, as another process would.
std::optional<std::string> ReadFromDisk(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  // Read-only, so looking never creates the file. A file that cannot be opened, a missing table
  // and a missing key all come back as nullopt.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      // SQLite owns the text only until the statement is stepped or finalized, so it is copied
      // into the string here.
      if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
  }
  // Runs after a failed open too: SQLite can hand back a handle even then, and closing a null one
  // does nothing.
  sqlite3_close(db);
  return out;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Lists the files that a damaged store was moved to, leaving out write-ahead logs moved along with
// them.
std::vector<std::filesystem::path> BrokenFiles(const TempDir& dir) {
  std::vector<std::filesystem::path> out;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename().string().find("settings.db.broken-") == 0 &&
        e.path().filename().string().find("-wal") == std::string::npos)
      out.push_back(e.path());
  return out;
}

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(path)); }
  void TearDown() override { PlayerPrefs::Close(); }
  // Forces later reads to come from the file. A failed ASSERT in here returns from this helper
  // only, not from the test that called it.
  void Reopen() {
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(path));
  }
  TempDir dir;
  // Built from dir, so it must stay declared after it.
  std::string path = dir.File("settings.db");
};

TEST_F(PlayerPrefsTest, EachKeyHoldsOneValueOfOneType) {
  PlayerPrefs::SetInt("coins", 7);
  PlayerPrefs::SetString("name", "Ada");
  PlayerPrefs::SetString("retyped", "text");
  PlayerPrefs::SetInt("retyped", 3);
  struct Case {
    const char* key;
    bool has;
    int asInt;
    const char* asString;
  };
  // A read of the other type gives the default, as does a missing key.
  for (Case c : {Case{"coins", true, 7, "dflt"}, Case{"name", true, -1, "Ada"}, Case{"retyped", true, 3, "dflt"},
                 Case{"missing", false, -1, "dflt"}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(PlayerPrefs::HasKey(c.key), c.has);
    // The defaults -1 and "dflt" match no stored value, so a default cannot pass for a real read.
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "dflt"), c.asString);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_F(PlayerPrefsTest, ValuesAndAwkwardKeysSurviveReopening) {
  // The key with quotes and SQL in it would break a statement put together from text. The empty
  // value must come back as itself and not as a missing key.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"playerName", "小明的战士"},
      {"城市", "广州市"},
      {"quote'\"; DROP TABLE settings; --", "still here"},
      {"empty", ""},
      {"mixed", "Level 3 · 第三关 ✓"},
  };
  const std::vector<std::pair<std::string, int>> ints = {{"max", INT_MAX}, {"min", INT_MIN}, {"zero", 0}, {"neg", -42}};
  for (auto& [k, v] : strings) PlayerPrefs::SetString(k, v);
  for (auto& [k, v] : ints) PlayerPrefs::SetInt(k, v);
  PlayerPrefs::Commit();
  Reopen();
  // Reading with "?" and 1 as defaults shows that the stored "" and 0 were really found.
  for (auto& [k, v] : strings) EXPECT_EQ(PlayerPrefs::GetString(k, "?"), v) << k;
  for (auto& [k, v] : ints) EXPECT_EQ(PlayerPrefs::GetInt(k, 1), v) << k;
  auto all = PlayerPrefs::All();
  ASSERT_EQ(all.size(), strings.size() + ints.size());
  // Strings compare by unsigned bytes, so the Chinese key sorts after the ASCII ones.
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](auto& a, auto& b) { return a.key < b.key; }));
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllReachTheFile) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  PlayerPrefs::Commit();
  // No commit follows, so closing the store has to write the deletion.
  PlayerPrefs::DeleteKey("a");
  Reopen();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));

  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("after", 9);  // set in the same frame as the erase: kept
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
  Reopen();
  auto all = PlayerPrefs::All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].key, "after");
  EXPECT_EQ(all[0].intValue, 9);
}

TEST_F(PlayerPrefsTest, TheEndOfEachFrameWritesWhatWasSet) {
  World world;
  world.service<PrefsService>();
  PlayerPrefs::SetString("Level", "5");
  // The separate connection sees only what has been committed to the file, not what the store
  // holds in memory.
  EXPECT_FALSE(ReadFromDisk(path, "Level")) << "nothing is written before the frame ends";
  world.Frame(1.0f / 60);
  EXPECT_EQ(ReadFromDisk(path, "Level"), "5");
}

TEST_F(PlayerPrefsTest, OnlyAChangedValueIsLeftToWrite) {
  // Before each case the store holds "n" = 5, "s" = "five" and "gone" = 1, committed.
  struct Case {
    const char* name;
    std::function<void()> change;
    // The expected PendingKeys in order, where "*" stands for erasing everything and comes before
    // keys set afterwards.
    std::vector<std::string> pending;
    int n, gone;  // GetInt(key, -1) after reopening
  };
  // Changing 5 to 6 and back leaves "n" pending: each set is compared with the current value, not
  // with the one last committed. After erasing everything, even the old value of "n" has to be
  // written again, while "gone" stays missing and reads as -1.
  const std::vector<Case> cases = {
      {"the same int again", [] { PlayerPrefs::SetInt("n", 5); }, {}, 5, 1},
      {"the same string again", [] { PlayerPrefs::SetString("s", "five"); }, {}, 5, 1},
      {"another int", [] { PlayerPrefs::SetInt("n", 6); }, {"n"}, 6, 1},
      {"the same number as a string", [] { PlayerPrefs::SetString("n", "5"); }, {"n"}, -1, 1},
      {"changed and changed back", [] { PlayerPrefs::SetInt("n", 6), PlayerPrefs::SetInt("n", 5); }, {"n"}, 5, 1},
      {"a deleted key set again", [] { PlayerPrefs::DeleteKey("gone"), PlayerPrefs::SetInt("gone", 1); }, {"gone"}, 5, 1},
      {"all erased, a key set again", [] { PlayerPrefs::DeleteAll(), PlayerPrefs::SetInt("n", 5); }, {"*", "n"}, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so each first rebuilds the same content and commits it, which
    // leaves nothing pending before the change.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("n", 5);
    PlayerPrefs::SetString("s", "five");
    PlayerPrefs::SetInt("gone", 1);
    ASSERT_TRUE(PlayerPrefs::Commit());
    c.change();
    EXPECT_EQ(PlayerPrefs::PendingKeys(), c.pending);
    ASSERT_TRUE(PlayerPrefs::Commit());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("n", -1), c.n);
    EXPECT_EQ(PlayerPrefs::GetInt("gone", -1), c.gone);
  }
}

TEST(PlayerPrefsDamage, ADamagedFileIsMovedAsideAndAFreshStoreUsed) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
  };
  auto garbage = [](const std::string& path) {
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the store opens it.
    std::ofstream(path, std::ios::binary) << std::string(5000, '\x5a') << "not a database at all";
  };
  // Makes a real store of 400 values of 200 bytes, about 80,000 bytes in all, so the overwritten
  // range lies well inside the file.
  auto corruptPages = [](const std::string& path) {
    PlayerPrefs::Open(path);
    for (int i = 0; i < 400; ++i) PlayerPrefs::SetString("key" + std::to_string(i), std::string(200, 'v'));
    PlayerPrefs::Close();
    sqlite3* db = nullptr;  // fold the log into the main file so the damage below is what is read
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Opening for both reading and writing keeps the existing content; writing alone would empty
    // the file.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    // Leaves the first 12288 bytes, header included, and overwrites the next 16384. The file still
    // begins like a database, so the damage lies deeper than in the garbage case.
    f.seekp(4096 * 3);
    f << std::string(4096 * 4, '\x13');
  };
  for (const Case& c : {Case{"garbage bytes", garbage}, Case{"overwritten pages", corruptPages}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = dir.File("settings.db");
    c.damage(path);
    // Taken before the store opens, to show later that the file was moved aside unchanged.
    std::string damagedBytes = ReadBytes(path);
    LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(path));
    // ASSERT, because the next line reads the first entry.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(path), std::string::npos) << log.Errors()[0];
    auto broken = BrokenFiles(dir);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(log.Errors()[0].find(broken[0].string()), std::string::npos) << "names where the file went";
    EXPECT_EQ(ReadBytes(broken[0]), damagedBytes);
    EXPECT_TRUE(PlayerPrefs::All().empty());

    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Close();
    // Clears the error from the first open, so the check below covers only the reopening of the
    // fresh store.
    log.Clear();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_TRUE(log.Errors().empty());
    PlayerPrefs::Close();
  }
}

TEST(PlayerPrefsPath, DefaultPathFollowsTheDataFolderConvention) {
  // A string cannot be built from the null that getenv gives for an unset variable, so unset is
  // saved as empty. The copy is needed because setenv may invalidate the pointer.
  std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
  std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", "/home/tester", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  // EXPECT rather than ASSERT, so a mismatch still reaches the lines that restore the environment
  // for later tests.
  EXPECT_EQ(PlayerPrefs::DefaultPath(), "/data/xdg/brawl/settings.db");
  // An empty variable counts as unset, and the path falls back to the home folder.
  setenv("XDG_DATA_HOME", "", 1);
  EXPECT_EQ(PlayerPrefs::DefaultPath(), "/home/tester/.local/share/brawl/settings.db");
  savedXdg.empty() ? unsetenv("XDG_DATA_HOME") : setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  setenv("HOME", savedHome.c_str(), 1);
}

TEST(PlayerPrefsPath, MissingFoldersAreCreated) {
  TempDir dir;
  std::string path = dir.File("deep/er/settings.db");
  ASSERT_TRUE(PlayerPrefs::Open(path));
  PlayerPrefs::SetInt("x", 1);
  PlayerPrefs::Close();
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(PlayerPrefsPath, AnUnusablePathKeepsSettingsInMemory) {
  TempDir dir;
  // A regular file stands where the path needs a folder, so opening fails whatever rights the user
  // has.
  std::ofstream(dir.File("plainfile")) << "x";
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Open(dir.File("plainfile/settings.db")));
  EXPECT_EQ(log.Errors().size(), 1u);
  PlayerPrefs::SetInt("x", 4);
  // The result is ignored on purpose of this check: the value must remain readable after a commit
  // with no file behind it.
  PlayerPrefs::Commit();
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 4);
  PlayerPrefs::Close();
}

}  // namespace
