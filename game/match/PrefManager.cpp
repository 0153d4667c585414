/*
 * Reads and writes three saved values through PlayerPrefs, capping the rank and storing the flag
 * as 0 or 1.
 */
#include "game/match/PrefManager.hpp"

#include <algorithm>

#include "engine/prefs/player_prefs.hpp"

using engine::PlayerPrefs;

// Only the upper end is limited: 30 is stored as 24, a negative value as it is.
void PrefManager::SetRank(int _value) { PlayerPrefs::SetInt(rank, std::min(_value, maxRank)); }
int PrefManager::GetRank() { return PlayerPrefs::GetInt(rank); }
void PrefManager::SetUserName(const std::string& _name) { PlayerPrefs::SetString(userName, _name); }
std::string PrefManager::GetUserName() { return PlayerPrefs::GetString(userName); }
void PrefManager::SetIsRandomScene(bool value) { PlayerPrefs::SetInt(randomScene, value ? 1 : 0); }
bool PrefManager::GetIsRandomScene() { return PlayerPrefs::GetInt(randomScene) == 1; }
