#pragma once
// Saved settings: 32-bit integers and UTF-8 strings under text keys, kept in an SQLite database.
// A missing key reads 0 or "". Every value set before a frame ends is committed before the next frame
// ends (the run loop calls Commit at the end of each frame) unless another process holds the store,
// in which case it stays pending, is retried every frame, and is waited for (a bounded time) at exit. A damaged database is moved aside as
// "<name>.broken-<timestamp>" with an error line, and a fresh one is used.
//
// Game thread only. Until Open succeeds the settings live in memory (nothing is opened implicitly, so
// tests and tools never touch the player's real file by accident).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayerPrefs {
 public:
  /// Opens (or creates) the store at `path`; closes any store open before. False when even a fresh
  /// store cannot be created there (an error line says why); the settings then live in memory only.
  static bool Open(const std::string& path);
  /// $XDG_DATA_HOME/brawl/settings.db, falling back to ~/.local/share/brawl/settings.db.
  static std::string DefaultPath();
  /// Writes what is pending (without waiting) and closes; changes that could not be written are named
  /// in an error line, never dropped silently. Flush first to wait for a busy store.
  static void Close();
  static bool isOpen();
  static const std::string& path();

  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  /// Writes everything set since the last commit in one transaction, without waiting for a lock that
  /// another process holds: the run loop calls it at the end of every frame, and no frame stalls on
  /// it. True when nothing is left to write; otherwise the changes stay pending for the next call and
  /// the reason is logged once (not every frame).
  static bool Commit();
  /// Commits, waiting up to `seconds` for another process to let go of the store (the tool, and the
  /// game at exit). True when everything set is on disk; false with one error line naming the store,
  /// the reason and the keys that were not saved.
  static bool Flush(double seconds);
  /// Why the last write did not happen ("" when it did).
  static std::string lastError();
  /// Keys set or erased since the last successful commit ("*" first when everything was erased).
  static std::vector<std::string> PendingKeys();

  struct Entry {
    std::string key;
    bool isString;
    int intValue;
    std::string stringValue;
  };
  /// Every key, sorted.
  static std::vector<Entry> All();
};

}  // namespace engine
