#pragma once
// The match's arithmetic, kept apart from the components so it reads (and is checked) as a table:
// places and their bonus, the leader order, the level-score counter, rank display and roster counts.

#include <string>
#include <vector>

namespace match_rules {

struct PlaceBonus {
  int value;
  std::string text;
};
/// Bonus added to the level score for finishing at `place` (1 = winner; 7 and above get the last row).
PlaceBonus BonusForPlace(int place);
/// The bonus with an explicit sign ("+50", "-5", "+0").
std::string SignedText(int bonus);

/// Indices of `scores`, highest score first, equal scores in list order.
std::vector<int> LeaderOrder(const std::vector<int>& scores);
/// The human's place: fighters still registered, plus one once the human is no longer among them.
int HumanPlace(int registered, bool humanRegistered);

/// What the counter stores at the end: score + bonus, never below 0.
int CounterCommit(int score, int bonus);

/// How many opponents are marked selected at `rank`.
int SelectedOpponentCount(int rank);
/// Start-panel rank bar fill and badge index for `rank`.
float RankBarFill(int rank);
int RankBadge(int rank);

/// Next / previous outfit with wrap-around over `count` outfits.
int NextOutfit(int current, int count);
int PreviousOutfit(int current, int count);
/// An opponent's outfit from a draw in [0, n - 2]: the player's saved outfit is skipped upwards.
int OpponentOutfit(int draw, int playersOutfit);

/// Level after a won match's continue: +1 while 14 or less, else a value drawn from [0, 4.1] truncated.
int LevelAfterWin(int level, float randomIn0To4_1);

}  // namespace match_rules
