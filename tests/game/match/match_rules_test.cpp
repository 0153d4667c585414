/*
 * Runs the match rule functions over tables of inputs and expected results: finishing place and
 * bonus, leader order, values that follow from rank, outfit browsing and the next level. No world
 * or saved data is set up, and a draw is passed in as an argument, so the expected values are
 * fixed.
 */
#include <gtest/gtest.h>

#include "game/match/MatchRules.hpp"

using namespace match_rules;

namespace {

TEST(PlaceRules, PlacesForEveryFieldSizeAndTheirBonus) {
  // The human out first among n registered fighters finishes n-th; its bonus follows the place.
  struct Case {
    int registeredAfter;  // fighters left once the human has gone
    int place, bonus;
    const char* text;
  } cases[] = {{6, 7, -20, "-20"}, {5, 6, -15, "-15"}, {4, 5, -10, "-10"}, {3, 4, -5, "-5"},
               {2, 3, 10, "+10"},  {1, 2, 25, "+25"}};
  // With 6 fighters left the human's place is 6 + 1 = 7, and the bonus is looked up from that
  // computed place.
  for (auto c : cases) {
    int place = HumanPlace(c.registeredAfter, false);
    EXPECT_EQ(place, c.place);
    EXPECT_EQ(BonusForPlace(place).value, c.bonus);
    EXPECT_EQ(BonusForPlace(place).text, c.text);
  }
  EXPECT_EQ(HumanPlace(1, true), 1) << "the survivor";
  EXPECT_EQ(BonusForPlace(1).text, "+50");
  EXPECT_EQ(BonusForPlace(9).value, -20) << "a larger field still gets the last row";
  EXPECT_EQ(SignedText(50), "+50");
  EXPECT_EQ(SignedText(-20), "-20") << "one minus sign, not two";
}

// The result lists indices, best score first. In {0, 2, 1, 2} indices 1 and 3 tie and keep their
// order, then come 2 and 0.
TEST(PlaceRules, LeaderOrderIsStableAmongEqualScores) {
  struct Case {
    std::vector<int> scores, order;
  } cases[] = {
      {{0, 0, 0}, {0, 1, 2}},
      {{0, 2, 1, 2}, {1, 3, 2, 0}},
      {{3}, {0}},
      {{1, 0, 1, 0}, {0, 2, 1, 3}},
      {{}, {}},
  };
  for (auto& c : cases) EXPECT_EQ(LeaderOrder(c.scores), c.order);
}

TEST(RankRules, OpponentCountBadgeAndBarByRank) {
  struct Case {
    int rank, opponents, badge;
    float fill;
  } cases[] = {{0, 6, 0, 0.2f},  {2, 6, 0, 0.6f},  {3, 2, 0, 0.8f},  {5, 2, 1, 0.2f}, {6, 3, 1, 0.4f},
               {9, 3, 1, 1.0f},  {10, 4, 2, 0.2f}, {15, 4, 3, 0.2f}, {16, 5, 3, 0.4f}, {19, 5, 3, 1.0f},
               {20, 6, 4, 0.2f}, {24, 6, 4, 1.0f}};
  for (auto c : cases) {
    EXPECT_EQ(SelectedOpponentCount(c.rank), c.opponents) << c.rank;
    EXPECT_EQ(RankBadge(c.rank), c.badge) << c.rank;
    EXPECT_FLOAT_EQ(RankBarFill(c.rank), c.fill) << c.rank;
  }
}

TEST(OutfitRules, BrowsingWrapsBothWaysAndOpponentsSkipThePlayersOutfit) {
  struct Wrap {
    int current, next, previous;
  } wraps[] = {{0, 1, 25}, {25, 0, 24}, {12, 13, 11}};
  for (auto w : wraps) {
    EXPECT_EQ(NextOutfit(w.current, 26), w.next);
    EXPECT_EQ(PreviousOutfit(w.current, 26), w.previous);
  }
  // Draws at or above the player's outfit shift up by one, so 25 draws cover the other 26 - 1
  // outfits.
  for (int draw = 0; draw <= 24; ++draw) EXPECT_NE(OpponentOutfit(draw, 3), 3);
  EXPECT_EQ(OpponentOutfit(3, 3), 4);
  EXPECT_EQ(OpponentOutfit(24, 24), 25) << "the last outfit only this way";
}

TEST(LevelRules, WinsAdvanceThenWrapToAnEarlyLevel) {
  EXPECT_EQ(LevelAfterWin(0, 3.9f), 1);
  EXPECT_EQ(LevelAfterWin(14, 0.0f), 15);
  // From level 15 on, the draw cut to a whole number is the next level: 3.99 gives 3.
  EXPECT_EQ(LevelAfterWin(15, 3.99f), 3);
  EXPECT_EQ(LevelAfterWin(15, 4.1f), 4);
  EXPECT_EQ(LevelAfterWin(20, 0.0f), 0);
}

}  // namespace
