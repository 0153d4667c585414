#pragma once
// The level table: level index to scene name, for everybody who changes scene.

#include <map>
#include <optional>
#include <string>

#include "game/frontend/Singleton.hpp"

class LevelManager : public Singleton<LevelManager> {
 public:
  static constexpr int levelCount = 15;
  static constexpr int resultsIndex = 15;
  static constexpr int unlockIndex = 16;

  LevelManager();
  /// The scene for `index`; no name (and an error line) for an index outside the table.
  std::optional<std::string> GetLevelName(int index) const;
  void LoadLevelByIndex(int index);
  /// Loads the scene for `index`; with no name the load is still asked, and the scene manager refuses it.
  static void LoadByIndex(int index);

 private:
  std::map<int, std::string> levelIndexToName;
};
