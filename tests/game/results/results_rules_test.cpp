// The results screen's arithmetic, the outfit colour table and the next-locked-outfit rule, as tables.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/prefs/player_prefs.hpp"
#include "game/results/outfit_palette.hpp"
#include "game/results/outfit_unlocks.hpp"
#include "game/results/results_rules.hpp"

using engine::Color;
using engine::PlayerPrefs;

namespace {

// The plain arithmetic and the colour table are called directly and compared with literal values,
// so those tests need no scene and no set-up. Only the outfit walk has state, the saved "model"
// keys, and its fixture clears them around each test. The two colours are the expected gain and
// loss colours of the label tests. Most expected values are spelled out in case rows, so a changed
// constant in the rules fails on the row it affects.
const Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

TEST(ResultsRules, ChangesReadAsSignedNumbersGreenForAGainRedForALossAndNothingAtZero) {
  struct Case {
    int change;
    const char* text;
    Color colour;
  } cases[] = {{50, "+50", kGreen}, {1, "+1", kGreen}, {-5, "-5", kRed}, {-20, "-20", kRed}};
  for (auto c : cases) {
    auto label = results_rules::ChangeLabel(c.change);
    // An empty label has to stop the test here, because the next checks dereference it.
    ASSERT_TRUE(label) << c.change;
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->colour, c.colour) << c.change;
  }
  EXPECT_FALSE(results_rules::ChangeLabel(0)) << "a zero change leaves the label as the scene has it";
}

TEST(ResultsRules, TheAwardShowsAndSavesTheSumFlooredAtZero) {
  // The colour follows the sign of the award, not the floored result: 15 - 20 = -5 is shown and
  // saved as 0, still in red.
  struct Case {
    int total, award;
    const char* shown;
    Color colour;
    int saved;
  } cases[] = {{180, 50, "230", kGreen, 230}, {20, -20, "0", kRed, 0}, {15, -20, "0", kRed, 0},
               {0, 10, "10", kGreen, 10},     {100, -5, "95", kGreen, 95}};
  for (auto c : cases) {
    auto label = results_rules::AwardedTotal(c.total, c.award);
    EXPECT_EQ(label.text, c.shown) << c.total << " " << c.award;
    EXPECT_EQ(label.colour, c.colour) << c.total << " " << c.award;
    // The label and the saved number come from two functions, so both are held to the same row; a
    // floor in only one of them would let the screen and the settings disagree.
    EXPECT_EQ(results_rules::AwardedSave(c.total, c.award), c.saved) << c.total << " " << c.award;
  }
  // The opponents' rows are not floored; a zero change keeps the colour.
  const Color before{0.2f, 0.3f, 0.4f, 1};
  EXPECT_EQ(results_rules::AiTotalAfter(60, -20, before).text, "40");
  EXPECT_EQ(results_rules::AiTotalAfter(60, -20, before).colour, kRed);
  EXPECT_EQ(results_rules::AiTotalAfter(60, 25, before).colour, kGreen);
  // This colour is neither green nor red, so getting it back proves it came from the argument.
  EXPECT_EQ(results_rules::AiTotalAfter(60, 0, before).colour, before);
}

TEST(ResultsRules, TheFourteenRowChangesMirrorThePlaceBonus) {
  // Index 0 is first place, so fourth place is index 3 with -5, and everything from index 6 on
  // loses 20.
  const int expected[14] = {50, 25, 10, -5, -10, -15, -20, -20, -20, -20, -20, -20, -20, -20};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(results_rules::kRowChanges[i], expected[i]) << "row " << i;
  EXPECT_EQ(results_rules::kAiDrawMin * results_rules::kAiTotalStep, 50);
  // The end of the draw is exclusive, hence the minus one before scaling to the highest total.
  EXPECT_EQ((results_rules::kAiDrawEnd - 1) * results_rules::kAiTotalStep, 690);
}

TEST(OutfitPalette, TwentySixColoursSeventeenDifferentByOutfitNumber) {
  const auto& hex = outfit_palette::Hex();
  const auto& colours = outfit_palette::Colours();
  struct Case {
    int outfit;
    const char* colour;
  } cases[] = {{0, "#87A323FF"}, {1, "#FF2294FF"}, {4, "#191920FF"}, {12, "#2DB8A1FF"}, {13, "#FB00C0FF"},
               {14, "#FF8F18FF"}, {15, "#7DC51DFF"}, {22, "#FB00C0FF"}, {24, "#7DC51DFF"}, {25, "#6BFFF3FF"}};
  for (auto c : cases) {
    EXPECT_EQ(hex[c.outfit], c.colour) << "outfit " << c.outfit;
    EXPECT_EQ(colours[c.outfit].ToHex(), c.colour) << "outfit " << c.outfit;
  }
  // Outfits 13 to 24 repeat three colours: outfit 22 gives 13 + 9 % 3 = 13, and outfit 24 gives 13
  // + 11 % 3 = 15. Outfit 25 lies outside the cycle.
  for (int i = 13; i < 25; ++i) EXPECT_EQ(hex[i], hex[13 + (i - 13) % 3]) << "outfit " << i;
  // Thirteen colours for outfits 0 to 12, three for the cycle and one for outfit 25 make 17, so no
  // others may coincide.
  EXPECT_EQ(std::set<std::string_view>(hex.begin(), hex.end()).size(), 17u);
  for (const auto& c : colours) EXPECT_EQ(c.a, 1.0f) << "fully opaque";

  // One list must grow to the table's 26 entries; the other is longer and must keep its tail.
  std::vector<Color> shortList(3, Color::black()), longList(30, Color::black());
  outfit_palette::FillColourList(shortList);
  outfit_palette::FillColourList(longList);
  ASSERT_EQ(shortList.size(), 26u);
  EXPECT_EQ(shortList[25], colours[25]);
  EXPECT_EQ(longList[7], colours[7]);
  EXPECT_EQ(longList[26], Color::black()) << "entries past the table are the scene's own";
}

class NextLockedOutfit : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::DeleteAll(); }
  void TearDown() override { PlayerPrefs::DeleteAll(); }
};

TEST_F(NextLockedOutfit, WalksTheKeysInOrderCreatingOnlyThoseItPasses) {
  // Key numbers run one ahead of outfit numbers: the walk begins at "model2", finds it absent,
  // writes 0 there and answers outfit 1.
  EXPECT_EQ(outfit_unlocks::NextLockedOutfit(), 1) << "fresh settings";
  EXPECT_TRUE(PlayerPrefs::HasKey("model2"));
  EXPECT_EQ(PlayerPrefs::GetInt("model2"), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("model3")) << "the walk stops at the first locked outfit";

  for (int k = 2; k <= 6; ++k) PlayerPrefs::SetInt("model" + std::to_string(k), 1);
  // An unlocked key beyond the first gap must not matter: the walk still stops at "model7".
  PlayerPrefs::SetInt("model9", 1);
  EXPECT_EQ(outfit_unlocks::NextLockedOutfit(), 6) << "model7 is the first absent key";
  EXPECT_EQ(PlayerPrefs::GetInt("model7"), 0);
}

TEST_F(NextLockedOutfit, TheRewardUnlocksTheSameOutfitTheUnlockSceneShowsAndNothingWhenAllAre) {
  PlayerPrefs::SetInt("model2", 1);
  PlayerPrefs::SetInt("model3", 7);  // any nonzero value counts as unlocked
  // Asking first must not change what the reward unlocks: both answer outfit 3, whose key is
  // "model4".
  auto shown = outfit_unlocks::NextLockedOutfit();
  EXPECT_EQ(outfit_unlocks::UnlockNextOutfit(), shown);
  EXPECT_EQ(PlayerPrefs::GetInt("model4"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("model3"), 7);
  EXPECT_EQ(outfit_unlocks::NextLockedOutfit(), 4);

  // "model26" belongs to outfit 25, the last one, so the walk runs off the end and both calls come
  // back empty.
  for (int k = 2; k <= 26; ++k) PlayerPrefs::SetInt("model" + std::to_string(k), 1);
  EXPECT_FALSE(outfit_unlocks::NextLockedOutfit());
  EXPECT_FALSE(outfit_unlocks::UnlockNextOutfit());
  EXPECT_FALSE(PlayerPrefs::HasKey("model27"));
  EXPECT_FALSE(PlayerPrefs::HasKey("model1")) << "outfit 0 is never part of the walk";
}

}  // namespace
