/*
 * Fills the index table on construction and looks scene names up in it before asking the scene
 * manager to load.
 */
#include "game/match/LevelManager.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_manager.hpp"

LevelManager::LevelManager() {
  // Names count from 1 while indices count from 0: index 0 is Level1 and index 14 is Level15, just
  // below resultsIndex.
  for (int i = 0; i < levelCount; ++i) levelIndexToName[i] = "Level" + std::to_string(i + 1);
  levelIndexToName[resultsIndex] = "settlementPage";
  levelIndexToName[unlockIndex] = "unlocked";
}

std::optional<std::string> LevelManager::GetLevelName(int index) const {
  auto it = levelIndexToName.find(index);
  if (it == levelIndexToName.end()) {
    engine::Log::ErrorF("关卡索引 {} 不存在！", index);
    return std::nullopt;
  }
  return it->second;
}

void LevelManager::LoadLevelByIndex(int index) {
  if (auto name = GetLevelName(index)) engine::SceneManager::Get().LoadScene(*name);
}

void LevelManager::LoadByIndex(int index) {
  engine::SceneManager::Get().LoadScene(Instance()->GetLevelName(index).value_or(""));
}

REGISTER_COMPONENT(LevelManager) {}
