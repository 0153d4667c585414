#pragma once
// The saved settings of an end-to-end run, read and written through `brawl prefs`, and the scenes a
// run's trace names in turn.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_brawl.hpp"

namespace brawl::testing {

/// `prefs dump` of a settings database as key -> value text.
inline std::map<std::string, std::string> SavedSettings(const std::string& db) {
  auto r = RunBrawl({"prefs", "dump", "--prefs", db});
  std::map<std::string, std::string> out;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) {
    auto a = line.find('\t'), b = line.find('\t', a + 1);
    if (a != std::string::npos && b != std::string::npos) out[line.substr(0, a)] = line.substr(b + 1);
  }
  return out;
}

/// `prefs set KEY VALUE` (integers) or `prefs set-string` (anything else, e.g. names).
inline void Save(const std::string& db, const std::string& key, const std::string& value, bool text = false) {
  RunBrawl({"prefs", "--prefs", db, text ? "set-string" : "set", key, value});
}
inline void Save(const std::string& db, const std::string& key, int value) { Save(db, key, std::to_string(value)); }

/// The scene column of a trace, each run of equal rows once: the scenes in the order they ran.
inline std::vector<std::string> ScenesInTurn(const std::string& csv) {
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);
  std::vector<std::string> scenes;
  while (std::getline(in, line)) {
    auto a = line.find(','), b = line.find(',', a + 1), c = line.find(',', b + 1);
    if (c == std::string::npos) continue;
    std::string scene = line.substr(b + 1, c - b - 1);
    if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
  }
  return scenes;
}

}  // namespace brawl::testing
