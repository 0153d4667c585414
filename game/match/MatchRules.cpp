/*
 * Works out places, bonuses, rank display and outfits from the arguments alone, with no state kept
 * between calls.
 */
#include "game/match/MatchRules.hpp"

#include <algorithm>
#include <numeric>

namespace match_rules {

PlaceBonus BonusForPlace(int place) {
  switch (place) {
    case 1: return {50, "+50"};
    case 2: return {25, "+25"};
    case 3: return {10, "+10"};
    case 4: return {-5, "-5"};
    case 5: return {-10, "-10"};
    case 6: return {-15, "-15"};
    default: return {-20, "-20"};
  }
}

std::string SignedText(int bonus) { return (bonus >= 0 ? "+" : "") + std::to_string(bonus); }

std::vector<int> LeaderOrder(const std::vector<int>& scores) {
  std::vector<int> order(scores.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps ties in list order: scores {5, 9, 5} give {1, 0, 2}.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return scores[a] > scores[b]; });
  return order;
}

int HumanPlace(int registered, bool humanRegistered) { return registered + (humanRegistered ? 0 : 1); }

int CounterCommit(int score, int bonus) { return std::max(0, score + bonus); }

int SelectedOpponentCount(int rank) {
  if (rank >= 3 && rank <= 5) return 2;
  if (rank >= 6 && rank <= 9) return 3;
  if (rank >= 10 && rank <= 15) return 4;
  if (rank >= 16 && rank <= 19) return 5;
  // Ranks below 3 end here too, along with 20 and above.
  return 6;
}

float RankBarFill(int rank) { return static_cast<float>(rank % 5) / 5.0f + 0.2f; }
int RankBadge(int rank) { return rank / 5; }

int NextOutfit(int current, int count) { return count <= 0 ? 0 : (current + 1 >= count ? 0 : current + 1); }
int PreviousOutfit(int current, int count) { return count <= 0 ? 0 : (current - 1 < 0 ? count - 1 : current - 1); }
// With 5 outfits the draw is at most 3, so stepping past the player's outfit reaches 4 at most,
// still a valid index.
int OpponentOutfit(int draw, int playersOutfit) { return draw == playersOutfit ? draw + 1 : draw; }

int LevelAfterWin(int level, float randomIn0To4_1) {
  return level <= 14 ? level + 1 : static_cast<int>(randomIn0To4_1);
}

}  // namespace match_rules
