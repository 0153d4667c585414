/*
 * Keeps settings in one SQLite table and sorts each failure into damaged, busy or hopeless. Open
 * runs TryOpen, which checks the file, loads the rows and prepares the three statements that Write
 * reuses; a damaged file is moved aside and TryOpen runs once more. Write puts a batch into a
 * single transaction, and Fail rolls it back and names the kind of failure. When that is damage,
 * the caller can use ReplaceDamaged to get an empty store and write its values again.
 */
#include "engine/prefs/settings_store.hpp"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>

#include "engine/core/log.hpp"

namespace fs = std::filesystem;

namespace engine {

namespace {

// These numbers are stored in the kind column, so changing them would misread existing databases.
constexpr int kIntKind = 0;
constexpr int kStringKind = 1;

// Extended codes carry the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames `from` if it exists; a missing side file is normal.
void RenameIfPresent(const std::string& from, const std::string& to) {
  // A missing file leaves ec clear, so nothing is logged. A failed move is logged and the caller
  // carries on.
  std::error_code ec;
  if (fs::exists(from, ec)) fs::rename(from, to, ec);
  if (ec) Log::ErrorF("saved settings: cannot move {} to {}: {}", from, to, ec.message());
}

}  // namespace

SettingsStore::~SettingsStore() { Close(); }

void SettingsStore::FinalizeStatements() {
  for (sqlite3_stmt** s : {&upsert_, &erase_, &eraseAll_}) {
    // Finalizing null does nothing, so with the pointers reset this can run again or after a
    // partly failed TryOpen.
    sqlite3_finalize(*s);
    *s = nullptr;
  }
}

void SettingsStore::Close() {
  // Statements go first: sqlite3_close_v2 keeps the connection alive until its last statement is
  // finalized.
  FinalizeStatements();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SettingsStore::Exec(const char* sql, std::string& error) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return true;
  // The message is SQLite's own allocation, so it is copied before sqlite3_free releases it.
  error = message ? message : sqlite3_errstr(rc);
  sqlite3_free(message);
  return false;
}

bool SettingsStore::Prepare(const char* sql, sqlite3_stmt*& stmt, std::string& error) {
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK) return true;
  error = sqlite3_errmsg(db_);
  return false;
}

// quick_check gives a single row "ok" or rows describing problems, of which the first is reported.
// TryOpen recognises the "integrity" prefix of the error, so the two texts must change together.
bool SettingsStore::CheckIntegrity(std::string& error) {
  sqlite3_stmt* check = nullptr;
  if (!Prepare("PRAGMA quick_check", check, error)) return false;
  bool ok = sqlite3_step(check) == SQLITE_ROW;
  // Copied into a string because the column text dies with the statement.
  std::string verdict = ok ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : sqlite3_errmsg(db_);
  sqlite3_finalize(check);
  if (verdict == "ok") return true;
  error = "integrity check: " + verdict;
  return false;
}

bool SettingsStore::ReadAll(SettingsMap& loaded, std::string& error) {
  sqlite3_stmt* select = nullptr;
  if (!Prepare("SELECT key, kind, value FROM settings", select, error)) return false;
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    // Taking the length from SQLite keeps a key with an embedded zero byte whole. The text is
    // fetched before its byte count, as fetching it may convert the value.
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                    static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    SettingValue value;
    value.isString = sqlite3_column_int(select, 1) == kStringKind;
    if (value.isString) {
      const unsigned char* text = sqlite3_column_text(select, 2);
      value.stringValue.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(select, 2)));
    } else {
      value.intValue = sqlite3_column_int(select, 2);
    }
    loaded[std::move(key)] = std::move(value);
  }
  // The loop also ends on errors; only SQLITE_DONE means that the whole table was read.
  if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
  sqlite3_finalize(select);
  return rc == SQLITE_DONE;
}

SettingsStore::OpenResult SettingsStore::TryOpen(SettingsMap& loaded, std::string& error) {
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails, so its message can be read
    // and it still has to be closed.
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Impossible;
  }
  sqlite3_extended_result_codes(db_, 1);
  // Opening may wait two seconds for a lock; Write later sets its own limit. In the chain below
  // the first failure stops the rest and leaves its message in error. The table has to exist
  // before the rows are read and the statements prepared, and WAL with synchronous=FULL syncs the
  // log at each commit.
  sqlite3_busy_timeout(db_, 2000);
  // The first statement reads the header: a file that is not a database fails here.
  bool ok = Exec("PRAGMA journal_mode=WAL", error) && Exec("PRAGMA synchronous=FULL", error) &&
            CheckIntegrity(error) &&
            Exec("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
                 "value NOT NULL) WITHOUT ROWID",
                 error) &&
            ReadAll(loaded, error) &&
            Prepare("INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)", upsert_, error) &&
            Prepare("DELETE FROM settings WHERE key = ?1", erase_, error) &&
            Prepare("DELETE FROM settings", eraseAll_, error);
  if (ok) return OpenResult::Opened;
  // Read before Close, which discards the connection and its error code.
  rc = sqlite3_extended_errcode(db_);
  Close();
  // A healthy database whose settings table has another shape is as unusable as a corrupt one.
  bool foreignShape = error.find("no such column") != std::string::npos || error.find("integrity") == 0;
  // A bad quick_check verdict arrives as an ordinary row, so the code in rc need not show damage;
  // the error text decides there.
  return IsDamage(rc) || foreignShape ? OpenResult::Damaged : OpenResult::Impossible;
}

bool SettingsStore::Open(const std::string& path, SettingsMap& loaded) {
  Close();
  path_ = path;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  // A failure here is not reported separately: opening the file then fails and gives the reason. A
  // bare file name has no parent to create.
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::string error;
  OpenResult result = TryOpen(loaded, error);
  // Only damage leads to a second attempt, and only one; when the file cannot be opened for
  // another reason, such as missing rights, it stays where it is.
  if (result == OpenResult::Damaged) {
    // Rows read before the damage showed must not mix with the fresh store.
    loaded.clear();
    MoveAside(error);
    error.clear();
    result = TryOpen(loaded, error);
  }
  if (result == OpenResult::Opened) return true;
  Log::ErrorF("saved settings: cannot open {}: {}; settings are kept in memory only", path_, error);
  return false;
}

// The connection must be closed first, as TryOpen and ReplaceDamaged see to.
void SettingsStore::MoveAside(const std::string& reason) {
  std::string broken = BrokenName(path_);
  // The write-ahead log belongs to the damaged file; replaying it into a fresh one would be wrong.
  RenameIfPresent(path_, broken);
  // The log keeps the moved database's name plus "-wal", so SQLite can still pair the two.
  RenameIfPresent(path_ + "-wal", broken + "-wal");
  std::error_code ec;
  // The shared-memory file is only an index that SQLite rebuilds from the log. A leftover rollback
  // journal could be played back into the new database.
  fs::remove(path_ + "-shm", ec);
  fs::remove(path_ + "-journal", ec);
  Log::ErrorF("saved settings: {} is damaged ({}); moved aside as {} and starting with fresh settings", path_,
              reason, broken);
}

bool SettingsStore::ReplaceDamaged(const std::string& reason) {
  Close();
  MoveAside(reason);
  // The caller has the values in memory and writes them back itself, so whatever is loaded here is
  // dropped. On failure the store stays closed and Write returns Failed.
  SettingsMap ignored;
  std::string error;
  if (TryOpen(ignored, error) == OpenResult::Opened) return true;
  Log::ErrorF("saved settings: cannot create a fresh store at {}: {}; settings are kept in memory only", path_, error);
  return false;
}

std::string SettingsStore::BrokenName(const std::string& path) {
  std::string base = path + ".broken-" + LocalTimestamp();
  std::string name = base;
  std::error_code ec;
  // A second file within the same second gets "-2", the next "-3", so an earlier one is not
  // overwritten.
  for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

SettingsStore::WriteResult SettingsStore::Fail(const char* what) {
  // Code and message are taken before the rollback, which would replace both. The rollback's own
  // result is ignored: after a failed begin there is nothing to undo.
  int rc = sqlite3_extended_errcode(db_);
  lastWriteError_ = std::string(what) + ": " + sqlite3_errmsg(db_);
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  if (IsDamage(rc)) return WriteResult::Damaged;
  int primary = rc & 0xff;
  // Busy tells the caller that waiting may help; Failed that it will not.
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? WriteResult::Busy : WriteResult::Failed;
}

SettingsStore::WriteResult SettingsStore::Write(bool eraseAll, const SettingsChanges& changes, int waitMs) {
  if (!db_) {
    lastWriteError_ = "the store is not open";
    return WriteResult::Failed;
  }
  // A wait of 0 turns waiting off, so a lock held elsewhere fails at once.
  sqlite3_busy_timeout(db_, waitMs);
  // IMMEDIATE takes the write lock up front, so another writer is noticed before any row changes.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return Fail("begin");
  // Erasing comes before the changes so that keys set after a DeleteAll survive it.
  if (eraseAll) {
    int rc = sqlite3_step(eraseAll_);
    sqlite3_reset(eraseAll_);
    if (rc != SQLITE_DONE) return Fail("erase all");
  }
  for (const auto& [key, value] : changes) {
    // An entry without a value stands for a deleted key.
    sqlite3_stmt* stmt = value ? upsert_ : erase_;
    // SQLITE_STATIC means SQLite does not copy the text; that holds because changes outlives the
    // step, and the bindings are cleared after it.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
      sqlite3_bind_int(stmt, 2, value->isString ? kStringKind : kIntKind);
      if (value->isString)
        sqlite3_bind_text(stmt, 3, value->stringValue.data(), static_cast<int>(value->stringValue.size()),
                          SQLITE_STATIC);
      else
        sqlite3_bind_int(stmt, 3, value->intValue);
    }
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // One failing key undoes the whole batch, so the caller can keep its pending changes and send
    // them all again.
    if (rc != SQLITE_DONE) return Fail(value ? "store" : "erase");
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return Fail("commit");
  lastWriteError_.clear();
  return WriteResult::Written;
}

}  // namespace engine
