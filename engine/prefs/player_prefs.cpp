#include "engine/prefs/player_prefs.hpp"

#include <cstdlib>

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
  if (s.store.isOpen()) Commit();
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

void PlayerPrefs::Commit() {
  auto& s = state();
  if (!s.store.isOpen() || (s.pending.empty() && !s.eraseAllPending)) return;
  auto result = s.store.Write(s.eraseAllPending, s.pending);
  if (result == SettingsStore::WriteResult::Damaged && s.store.ReplaceDamaged("found while writing")) {
    result = s.store.Write(true, Everything());
  }
  if (result != SettingsStore::WriteResult::Written) return;  // kept pending; the next frame retries
  s.pending.clear();
  s.eraseAllPending = false;
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
  std::vector<Entry> out;
  out.reserve(state().values.size());
  for (auto& [key, v] : state().values) out.push_back(Entry{key, v.isString, v.intValue, v.stringValue});
  return out;
}

}  // namespace engine
