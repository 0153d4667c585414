#include "engine/prefs/player_prefs.hpp"

#include <chrono>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/core/quoted.hpp"
#include "engine/prefs/settings_store.hpp"

namespace engine {

namespace {

// Reads come from memory; the store only ever sees the changes of each frame, in one transaction.
struct PrefsState {
  std::string path;
  SettingsStore store;
  SettingsMap values;
  SettingsChanges pending;
  bool eraseAllPending = false;
  std::string reported;  // the failure last logged, so a stuck store logs once, not every frame
};

PrefsState& state() {
  static PrefsState s;
  return s;
}

const SettingValue* Find(std::string_view key) {
  auto& values = state().values;
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

void Set(std::string_view key, SettingValue value) {
  auto& s = state();
  // What memory holds is what the store holds once the pending changes are written, so a value set
  // again unchanged has nothing to write (game code sets some keys every frame).
  auto it = s.values.find(key);
  if (it != s.values.end() && it->second == value) return;
  std::string k(key);
  s.values[k] = value;
  s.pending[std::move(k)] = std::move(value);
}

// Everything in memory, as one batch that recreates the store from nothing.
SettingsChanges Everything() {
  SettingsChanges all;
  for (auto& [key, value] : state().values) all.emplace(key, value);
  return all;
}

bool HasPending() { return !state().pending.empty() || state().eraseAllPending; }

/// One attempt at writing what is pending, replacing a store found damaged on the way.
SettingsStore::WriteResult WritePending(int waitMs) {
  auto& s = state();
  auto result = s.store.Write(s.eraseAllPending, s.pending, waitMs);
  if (result == SettingsStore::WriteResult::Damaged && s.store.ReplaceDamaged("found while writing"))
    result = s.store.Write(true, Everything(), waitMs);
  if (result != SettingsStore::WriteResult::Written) return result;
  s.pending.clear();
  s.eraseAllPending = false;
  if (!s.reported.empty()) Log::DebugF("saved settings: {} written again", s.path);
  s.reported.clear();
  return result;
}

std::string KeyList() {
  std::vector<std::string> keys = PlayerPrefs::PendingKeys();
  std::string out;
  for (size_t i = 0; i < keys.size() && i < 10; ++i) out += (i ? ", " : "") + (keys[i] == "*" ? "(every key erased)" : Quoted(keys[i], 40));
  if (keys.size() > 10) out += " and " + std::to_string(keys.size() - 10) + " more";
  return out;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) {
  Close();
  auto& s = state();
  s.path = path;
  SettingsMap loaded;
  bool opened = s.store.Open(path, loaded);
  s.values = std::move(loaded);
  return opened;
}

std::string PlayerPrefs::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : ".") + "/.local/share";
  }
  return base + "/brawl/settings.db";
}

void PlayerPrefs::Close() {
  auto& s = state();
  if (s.store.isOpen() && HasPending()) Flush(0);
  s.store.Close();
  s.values.clear();
  s.pending.clear();
  s.eraseAllPending = false;
  s.path.clear();
}

bool PlayerPrefs::isOpen() { return state().store.isOpen(); }
const std::string& PlayerPrefs::path() { return state().path; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const SettingValue* v = Find(key);
  return v && !v->isString ? v->intValue : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const SettingValue* v = Find(key);
  return v && v->isString ? v->stringValue : std::string(defaultValue);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, SettingValue{false, value, {}}); }

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Set(key, SettingValue{true, 0, std::string(value)});
}

bool PlayerPrefs::HasKey(std::string_view key) { return Find(key) != nullptr; }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& s = state();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.pending[std::string(key)] = std::nullopt;
}

void PlayerPrefs::DeleteAll() {
  auto& s = state();
  s.values.clear();
  s.pending.clear();
  s.eraseAllPending = true;
}

bool PlayerPrefs::Commit() {
  auto& s = state();
  if (!s.store.isOpen() || !HasPending()) return true;
  if (WritePending(0) == SettingsStore::WriteResult::Written) return true;
  // Kept pending; the next frame tries again. Said once per kind of failure.
  if (s.store.lastError() != s.reported) {
    s.reported = s.store.lastError();
    Log::ErrorF("saved settings: cannot write {} now ({}); the changes are kept and written as soon as it can be",
                s.path, s.reported);
  }
  return false;
}

bool PlayerPrefs::Flush(double seconds) {
  auto& s = state();
  if (!s.store.isOpen() || !HasPending()) return true;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    auto result = WritePending(static_cast<int>(std::max<long long>(0, left)));
    if (result == SettingsStore::WriteResult::Written) return true;
    // Only a lock held elsewhere is worth waiting out; a full disk stays full.
    if (result != SettingsStore::WriteResult::Busy || Clock::now() >= deadline) break;
  }
  Log::ErrorF("saved settings: gave up writing {} after {:g} s ({}); not saved: {}", s.path, seconds,
              s.store.lastError(), KeyList());
  s.reported = s.store.lastError();
  return false;
}

std::string PlayerPrefs::lastError() { return state().store.lastError(); }

std::vector<std::string> PlayerPrefs::PendingKeys() {
  std::vector<std::string> keys;
  if (state().eraseAllPending) keys.push_back("*");
  for (auto& [key, value] : state().pending) keys.push_back(key);
  return keys;
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
  std::vector<Entry> out;
  out.reserve(state().values.size());
  for (auto& [key, v] : state().values) out.push_back(Entry{key, v.isString, v.intValue, v.stringValue});
  return out;
}

}  // namespace engine
