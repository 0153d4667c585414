// Another process holding the store: frame commits keep the changes and try again the next frame
// without waiting (so no frame stalls), say so once, and write everything when the store is free;
// Flush waits a bounded time and names what it could not save.

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/prefs/prefs_service.hpp"
#include "engine/scene/world.hpp"
#include "store_lock.hpp"
#include "temp_dir.hpp"

using namespace engine;

namespace {

// Reads a setting over its own read-only connection, so it sees what has been committed to the
// file and not what PlayerPrefs still keeps in memory. A file that won't open, a failed query or
// an absent key gives an empty optional.
std::optional<int> IntOnDisk(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<int> out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) out = sqlite3_column_int(stmt, 0);
    }
    // Finalizing a null statement does nothing, so this also covers a prepare that failed.
    sqlite3_finalize(stmt);
  }
  // SQLite can hand back a handle even when opening fails, so the close sits outside the success
  // branch.
  sqlite3_close(db);
  return out;
}

// `dir` must stay declared before `path`, whose initializer calls it. TearDown closes the store
// before the members are destroyed, so the folder is removed last.
class StoreLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PlayerPrefs::Open(path));
    PlayerPrefs::SetInt("before", 1);
    // This commit puts a working store on disk before a second process tries to lock it.
    ASSERT_TRUE(PlayerPrefs::Commit());
  }
  void TearDown() override { PlayerPrefs::Close(); }
  TempDir dir;
  std::string path = dir.File("settings.db");
};

TEST_F(StoreLockTest, FramesKeepTheChangesWhileAnotherProcessHoldsTheStoreAndWriteThemAfter) {
  World world;
  world.service<PrefsService>();
  StoreLockHolder other(path);
  ASSERT_TRUE(other.holding());
  LogCapture log;
  for (int frame = 1; frame <= 10; ++frame) {
    PlayerPrefs::SetInt("Level", frame);
    world.Frame(1.0f / 60);
    EXPECT_FALSE(PlayerPrefs::Commit()) << "still held";
  }
  EXPECT_EQ(PlayerPrefs::GetInt("Level"), 10) << "the game reads what it set";
  ASSERT_EQ(log.Errors().size(), 1u) << "said once, not every frame";
  EXPECT_NE(log.Errors()[0].find("cannot write " + path + " now"), std::string::npos) << log.Errors()[0];
  EXPECT_NE(log.Errors()[0].find("locked"), std::string::npos) << log.Errors()[0];
  other.Release();
  // Releasing the lock writes nothing by itself: the value reaches the file only with the next
  // frame's commit.
  EXPECT_FALSE(IntOnDisk(path, "Level"));
  world.Frame(1.0f / 60);
  EXPECT_EQ(IntOnDisk(path, "Level"), 10) << "the first free frame writes it";
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(StoreLockTest, FlushWaitsForTheStoreAndOtherwiseNamesWhatWasNotSaved) {
  {
    // The holder lets go after 0.3 s, far inside the 30 s that Flush may wait.
    StoreLockHolder brief(path, 0.3);
    ASSERT_TRUE(brief.holding());
    PlayerPrefs::SetInt("waited", 2);
    EXPECT_TRUE(PlayerPrefs::Flush(30)) << "the lock goes within the wait";
    EXPECT_EQ(IntOnDisk(path, "waited"), 2);
  }
  StoreLockHolder stubborn(path);
  ASSERT_TRUE(stubborn.holding());
  PlayerPrefs::SetInt("Level", 4);
  PlayerPrefs::SetString("USERNAME", "Ada");
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::Flush(0.2));
  ASSERT_EQ(log.Errors().size(), 1u);
  const std::string line = log.Errors()[0];
  EXPECT_NE(line.find("gave up writing " + path + " after 0.2 s"), std::string::npos) << line;
  EXPECT_NE(line.find("not saved: \"Level\", \"USERNAME\""), std::string::npos) << line;
  EXPECT_EQ(PlayerPrefs::PendingKeys(), (std::vector<std::string>{"Level", "USERNAME"})) << "still kept";
  stubborn.Release();
  // A wait of zero is enough once the lock is free, and the keys kept from the failed Flush are
  // written.
  EXPECT_TRUE(PlayerPrefs::Flush(0));
  EXPECT_EQ(IntOnDisk(path, "Level"), 4);
}

}  // namespace
