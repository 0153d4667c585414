#pragma once
// Saved progress: the three keys that go through accessors, and every other key's name in one place so
// the match, the results and the front end agree on them.

#include <string>

namespace PrefKeys {
inline constexpr const char* Level = "Level";
inline constexpr const char* LevelScore = "Level_score";
inline constexpr const char* ScoreOnce = "Score_once";
inline constexpr const char* Oncet = "oncet";
inline constexpr const char* Scorenew = "Scorenew";
inline constexpr const char* Siralamam = "Siralamam";
inline constexpr const char* AddScoreDeg = "add_score_deg";
inline constexpr const char* KiyafetDeg = "kiyafet_deg";
inline constexpr const char* Reque = "Reque";
inline constexpr const char* Rklm = "rklm";
inline constexpr const char* Tutorial2 = "tutorial2";
inline constexpr const char* Tutorial3 = "tutorial3";
inline constexpr const char* Quality = "Quality";
inline constexpr const char* YinSi = "YinSi";
inline constexpr const char* Coins = "COINS";
inline constexpr const char* AdsTimer = "ads_timer";
/// Place keys, index 0 = first place ... 6 = seventh; the display name is the key followed by "_str".
inline constexpr const char* Places[7] = {"birinci", "ikinci", "ucuncu", "dorduncu", "besinci", "altinci", "yedinci"};

/// "model" + (k + 1): outfit k unlocked when nonzero.
inline std::string Model(int outfit) { return "model" + std::to_string(outfit + 1); }
/// "kiyafet" + (i + 1): the outfit worn by the opponent at position i.
inline std::string Kiyafet(int opponent) { return "kiyafet" + std::to_string(opponent + 1); }
inline std::string LevelScoreAI(int row) { return "Level_score_AI" + std::to_string(row); }
inline std::string LevelScoreAdd(int row) { return "Level_score_add" + std::to_string(row); }
/// Key of place p (1..7), or "" outside that range.
inline std::string Place(int place) { return place >= 1 && place <= 7 ? Places[place - 1] : ""; }
inline std::string PlaceName(int place) { return place >= 1 && place <= 7 ? Place(place) + "_str" : ""; }
}  // namespace PrefKeys

class PrefManager {
 public:
  static constexpr const char* rank = "RANK";
  static constexpr const char* userName = "USERNAME";
  static constexpr const char* randomScene = "RSC";
  static constexpr int maxRank = 24;
  static inline bool isInitialized = false;

  static void SetRank(int _value);
  static int GetRank();
  static void SetUserName(const std::string& _name);
  static std::string GetUserName();
  static void SetIsRandomScene(bool value);
  static bool GetIsRandomScene();
};
