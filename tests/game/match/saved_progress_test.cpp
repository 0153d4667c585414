/*
 * Checks that PrefManager stores progress under the expected preference keys and reads it back,
 * and that PrefKeys builds the numbered keys. Preferences are shared static state, so the fixture
 * clears them before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.hpp"
#include "game/match/PrefManager.hpp"

using engine::PlayerPrefs;

namespace {

class SavedProgress : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::DeleteAll(); }
  void TearDown() override { PlayerPrefs::DeleteAll(); }
};

TEST_F(SavedProgress, RankIsCappedAtTwentyFourButNotFloored) {
  struct Case {
    int given, stored;
  } cases[] = {{0, 0}, {5, 5}, {24, 24}, {25, 24}, {30, 24}, {-1, -1}};
  for (auto c : cases) {
    PrefManager::SetRank(c.given);
    EXPECT_EQ(PrefManager::GetRank(), c.stored) << "SetRank(" << c.given << ")";
    // Reading the raw key shows the cap is applied when storing: 30 is saved as 24, while -1 stays
    // as given.
    EXPECT_EQ(PlayerPrefs::GetInt("RANK"), c.stored);
  }
}

TEST_F(SavedProgress, NameAndRandomSceneFlagUseTheirKeys) {
  EXPECT_EQ(PrefManager::GetUserName(), "");
  PrefManager::SetUserName("Léa");
  EXPECT_EQ(PlayerPrefs::GetString("USERNAME"), "Léa");

  EXPECT_FALSE(PrefManager::GetIsRandomScene());
  PrefManager::SetIsRandomScene(true);
  EXPECT_EQ(PlayerPrefs::GetInt("RSC"), 1);
  EXPECT_TRUE(PrefManager::GetIsRandomScene());
  PlayerPrefs::SetInt("RSC", 2);
  EXPECT_FALSE(PrefManager::GetIsRandomScene()) << "only 1 means on";
}

TEST_F(SavedProgress, NumberedKeysPutTheNumberRightAfterThePrefix) {
  // Model and Kiyafet take an index from 0 and add one; Place takes the place itself, and 0 or 8
  // gives an empty key.
  EXPECT_EQ(PrefKeys::Model(0), "model1");
  EXPECT_EQ(PrefKeys::Model(25), "model26");
  EXPECT_EQ(PrefKeys::Kiyafet(5), "kiyafet6");
  EXPECT_EQ(PrefKeys::Place(1), "birinci");
  EXPECT_EQ(PrefKeys::Place(7), "yedinci");
  EXPECT_EQ(PrefKeys::PlaceName(7), "yedinci_str");
  EXPECT_EQ(PrefKeys::Place(8), "");
  EXPECT_EQ(PrefKeys::Place(0), "");
}

}  // namespace
