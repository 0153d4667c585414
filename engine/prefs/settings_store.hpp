#pragma once
// The on-disk half of saved settings: one SQLite file in WAL mode with synchronous=FULL, so a commit
// that returned is on disk and a crash at any moment leaves the last committed state. A file that
// SQLite cannot read as a healthy database is moved aside and replaced by a fresh one.

#include <map>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SettingValue {
  bool isString = false;
  int intValue = 0;
  std::string stringValue;
  bool operator==(const SettingValue&) const = default;
};

using SettingsMap = std::map<std::string, SettingValue, std::less<>>;
/// Changes since the last write: a value to store, or nullopt to erase the key.
using SettingsChanges = std::map<std::string, std::optional<SettingValue>, std::less<>>;

class SettingsStore {
 public:
  /// Busy: another process holds the file's write lock (waiting longer may help); Failed: anything
  /// else that leaves the file as it was (a full disk, a read-only folder); Damaged: the file is broken.
  enum class WriteResult { Written, Busy, Failed, Damaged };

  SettingsStore() = default;
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// Opens or creates the file and reads every setting into `loaded`. A damaged file is moved aside
  /// (error line) and a fresh one created. False when no store can be made at `path`.
  bool Open(const std::string& path, SettingsMap& loaded);
  void Close();
  bool isOpen() const { return db_ != nullptr; }

  /// One transaction: optionally erase everything, then apply `changes`. Waits up to `waitMs` for
  /// another process's write lock (0: not at all, so a frame never stalls on it).
  WriteResult Write(bool eraseAll, const SettingsChanges& changes, int waitMs = 0);
  /// Why the last write did not happen ("" after one that did).
  const std::string& lastError() const { return lastWriteError_; }
  /// After a write reported damage: moves the file aside and starts a fresh, empty store.
  bool ReplaceDamaged(const std::string& reason);

  /// The name a damaged file is moved to: "<path>.broken-YYYYmmdd-HHMMSS" (with a counter if taken).
  static std::string BrokenName(const std::string& path);

 private:
  enum class OpenResult { Opened, Damaged, Impossible };
  OpenResult TryOpen(SettingsMap& loaded, std::string& error);
  bool Exec(const char* sql, std::string& error);
  bool Prepare(const char* sql, sqlite3_stmt*& stmt, std::string& error);
  bool ReadAll(SettingsMap& loaded, std::string& error);
  bool CheckIntegrity(std::string& error);
  void MoveAside(const std::string& reason);
  void FinalizeStatements();
  WriteResult Fail(const char* what);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  std::string lastWriteError_;
};

}  // namespace engine
