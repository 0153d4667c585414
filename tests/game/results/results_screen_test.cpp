// The shipped results scene run in-process from a finished match's saved settings, so its labels, rows
// and podium can be read directly: the player's row taken back by the bonus and given it again at
// 3.5 s, the computer rows' made-up totals, the rows hidden at low quality, the podium figures in their
// outfits, and the buttons that lead on to the unlock scene and the next level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "game/frontend/AdManager.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/results/outfit_palette.hpp"
#include "game/results/outfits.hpp"
#include "game/results/siralama_manager.hpp"
#include "shipped_scene.hpp"

using namespace engine;

namespace {

// Each test writes the settings a match would leave, opens a scene through the fixture, steps it
// frame by frame and compares labels, objects and saved keys. "Level_score" is the state most of
// them follow: opening takes the bonus out, and either the award or leaving early puts it back,
// once. Settings must be written before Open, because the screen works from them as it starts.
// They survive a reload, so loops that need a clean start call DeleteAll themselves. Times are
// counted from Open, and button presses are made by calling the screen's methods directly.
const Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1};

/// A finished match as the match leaves it: the player's place and bonus, the total with the bonus in.
struct Finish {
  // Counted from 1, while rows on the screen count from 0: the player in place 4 is in row 3.
  int place;
  int levelScore;  // on entry, bonus included (and floored by the match)
  int bonus;
};

class ResultsScreen : public ShippedSceneTest {
 protected:
  siralama_manager* screen = nullptr;

  static void SaveFinish(const Finish& f) {
    PlayerPrefs::SetInt("Siralamam", f.place);
    PlayerPrefs::SetInt("Level_score", f.levelScore);
    PlayerPrefs::SetInt("add_score_deg", f.bonus);
    const char* names[] = {"birinci_str", "ikinci_str", "ucuncu_str", "dorduncu_str", "besinci_str", "altinci_str",
                           "yedinci_str"};
    // The array index is the place minus one, so the last row reads "AI 6" unless the player is
    // seventh. A place above 7 matches none, and all seven names are then computer ones.
    for (int i = 0; i < 7; ++i) PlayerPrefs::SetString(names[i], i + 1 == f.place ? "你" : "AI " + std::to_string(i));
  }
  // Loading destroys the previous world, so a screen, row or label pointer from before this call
  // must not be used after it. The seed fixes the random draws and makes a run repeatable.
  void Open(const std::string& scene = "settlementPage", uint64_t seed = 5) {
    Load(scene, seed);
    screen = world->FindObjectOfType<siralama_manager>();
    ASSERT_TRUE(screen);
    AdManager::Instance()->TestMode = true;  // a rewarded video rewards at once
  }
  /// A row, shown or hidden.
  GameObject* Row(int row) {
    Transform* t = world->Find("Canvas/Siralar")->transform().Find("Sira" + std::to_string(row));
    return t ? &t->gameObject() : nullptr;
  }
  /// A label of a row, shown or hidden.
  Text* RowText(int row, const std::string& child) {
    // Null for a missing row, child or Text component. Callers that dereference the result
    // directly rely on the scene having all three.
    GameObject* r = Row(row);
    Transform* t = r ? r->transform().Find(child) : nullptr;
    return t ? t->gameObject().GetComponent<Text>() : nullptr;
  }
  // This is the scene asked for, not the one loaded, so it can be read right after a button call
  // without running another frame.
  std::string Requested() { return world->service<SceneManager>().lastRequested(); }
};

TEST_F(ResultsScreen, ThePlayersRowShowsTheTotalBeforeTheMatchThenTheAwardAtThreeAndAHalfSeconds) {
  struct Case {
    const char* what;
    Finish finish;
    const char* opening;
    const char* change;
    Color changeColour;
    // The saved total while the bonus is out: 230 - 50 = 180 for the first case, 95 + 5 = 100 for
    // the fourth place.
    int savedBetween;
    const char* awarded;
    Color awardedColour;
    int savedAfter;
  } cases[] = {
      {"first with 230 on entry", {1, 230, 50}, "180", "+50", kGreen, 180, "230", kGreen, 230},
      // 10 before the match: the match floors 10 - 20 at 0, the screen takes the -20 back out.
      {"seventh with 10 before", {7, 0, -20}, "20", "-20", kRed, 20, "0", kRed, 0},
      {"fourth", {4, 95, -5}, "100", "-5", kRed, 100, "95", kGreen, 95},
  };
  for (const auto& c : cases) {
    PlayerPrefs::DeleteAll();
    SaveFinish(c.finish);
    Open();
    // Six frames, enough for the screen to start and fill its labels before they are read.
    Seconds(0.1f);
    int row = c.finish.place - 1;
    ASSERT_TRUE(RowText(row, "Toplam") && RowText(row, "Degisim"));
    EXPECT_EQ(RowText(row, "isim")->text, "你") << c.what;
    EXPECT_EQ(RowText(row, "Toplam")->text, c.opening) << c.what;
    EXPECT_EQ(RowText(row, "Degisim")->text, c.change) << c.what;
    EXPECT_EQ(RowText(row, "Degisim")->color, c.changeColour) << c.what;
    // Together with the first 0.1 s this stops at 3.4 s, just short of the award; the 0.2 s step
    // below then crosses 3.5 s. Keep the sum on either side when changing a step.
    Seconds(3.3f);
    EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), c.savedBetween) << c.what << ", at 3.4 s";
    EXPECT_FALSE(screen->once_score);
    Seconds(0.2f);
    EXPECT_EQ(RowText(row, "Toplam")->text, c.awarded) << c.what << ", at 3.6 s";
    EXPECT_EQ(RowText(row, "Toplam")->color, c.awardedColour) << c.what;
    EXPECT_EQ(RowText(row, "Degisim")->text, c.change) << c.what << ": the change stays";
    EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), c.savedAfter) << c.what;
    EXPECT_TRUE(screen->once_score);
  }
}

TEST_F(ResultsScreen, ComputerRowsShowMadeUpTotalsDrawnAnewAtEveryOpeningAndAddTheirChangeAtTheAward) {
  SaveFinish({3, 110, 10});
  std::vector<std::vector<int>> openings;
  // Two seeds, because the same seed would repeat the same draws and the last comparison would
  // fail.
  for (uint64_t seed : {5u, 6u}) {
    Open("settlementPage", seed);
    Seconds(0.1f);
    std::vector<int> totals;
    for (int row = 0; row < 7; ++row) {
      int drawn = PlayerPrefs::GetInt("Level_score_AI" + std::to_string(row));
      // Stored before the player's row is skipped, so that an index into the totals remains the
      // row number.
      totals.push_back(drawn);
      EXPECT_GE(drawn, 50);
      EXPECT_LE(drawn, 690);
      EXPECT_EQ(drawn % 10, 0);
      // A total is drawn and saved for this row too, but its label shows the player's real one.
      if (row == 2) continue;  // the player's row
      EXPECT_EQ(RowText(row, "Toplam")->text, std::to_string(drawn)) << "row " << row;
    }
    const int changes[14] = {50, 25, 10, -5, -10, -15, -20, -20, -20, -20, -20, -20, -20, -20};
    // All fourteen changes are saved, although the screen has only seven rows.
    for (int i = 0; i < 14; ++i) EXPECT_EQ(PlayerPrefs::GetInt("Level_score_add" + std::to_string(i)), changes[i]);
    EXPECT_EQ(RowText(1, "Degisim")->text, "+25");
    EXPECT_EQ(RowText(5, "Degisim")->text, "-15");
    EXPECT_EQ(RowText(5, "Degisim")->color, kRed);
    // This reaches 3.6 s, past the award, so each computer label now holds its drawn total plus
    // the row's change.
    Seconds(3.5f);
    EXPECT_EQ(RowText(1, "Toplam")->text, std::to_string(totals[1] + 25));
    EXPECT_EQ(RowText(1, "Toplam")->color, kGreen);
    EXPECT_EQ(RowText(4, "Toplam")->text, std::to_string(totals[4] - 10));
    EXPECT_EQ(RowText(4, "Toplam")->color, kRed);
    openings.push_back(totals);
    PlayerPrefs::SetInt("Level_score", 110);  // the next match hands over the same finish
  }
  EXPECT_NE(openings[0], openings[1]);
}

TEST_F(ResultsScreen, LowQualityHidesTheLastTwoRowsButStillWritesTheirKeys) {
  struct Case {
    // Separates a missing key from a saved 0; both must hide the rows.
    bool set;
    int quality;
    bool shown;
  } cases[] = {{false, 0, false}, {true, 0, false}, {true, 1, true}};
  for (auto c : cases) {
    PlayerPrefs::DeleteAll();
    SaveFinish({2, 125, 25});
    if (c.set) PlayerPrefs::SetInt("Quality", c.quality);
    Open();
    Seconds(0.1f);
    for (int row = 0; row < 7; ++row)
      EXPECT_EQ(Row(row)->activeSelf(), row < 5 || c.shown) << "row " << row << ", quality " << c.quality;
    EXPECT_TRUE(PlayerPrefs::HasKey("Level_score_AI5"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Level_score_AI6"));
    // The name is filled in even where the row is hidden.
    EXPECT_EQ(RowText(6, "isim")->text, "AI 6");
  }
}

TEST_F(ResultsScreen, APlaceMatchingNoRowLeavesTheSavedTotalAlone) {
  struct Case {
    const char* what;
    // Seconds after opening: 4.0 lies past the award at 3.5 s, while 3.2 lies between the continue
    // button's appearance and the award.
    float leaveAt;
  } cases[] = {{"staying for the award", 4.0f}, {"leaving before it", 3.2f}};
  for (const auto& c : cases) {
    PlayerPrefs::DeleteAll();
    // Place 9 would be row 8, which does not exist, so the bonus is neither taken out nor put
    // back.
    SaveFinish({9, 140, -20});
    Open();
    Seconds(0.1f);
    EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), 140) << c.what;
    // 160 is 140 with the -20 taken back out, the figure a wrongly matched row would show.
    // Computer totals are multiples of 10 and could also hit it, so this check depends on the
    // fixed seed.
    for (int row = 0; row < 7; ++row) EXPECT_NE(RowText(row, "Toplam")->text, "160") << "row " << row;
    Seconds(c.leaveAt - 0.1f);
    EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), 140) << c.what;
    screen->Load_Scene();
    EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), 140) << c.what;
  }
}

TEST_F(ResultsScreen, LeavingBeforeTheAwardPutsTheBonusBackOnceAndLeavesTheLabels) {
  SaveFinish({1, 230, 50});
  Open();
  GameObject* continueButton = world->Find("Canvas/ContinueBtn");
  ASSERT_TRUE(continueButton);
  EXPECT_FALSE(continueButton->activeSelf()) << "the continue button waits";
  Seconds(2.9f);
  EXPECT_FALSE(continueButton->activeSelf());
  // At 3.2 s the button is up and the award still pending, the only stretch in which leaving has
  // to settle the bonus itself.
  Seconds(0.3f);
  EXPECT_TRUE(continueButton->activeSelf()) << "shown at 3 s";
  EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), 180);
  screen->Load_Scene();
  screen->Load_Scene();  // a second press before the scene changes
  EXPECT_EQ(Requested(), "unlocked");
  EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), 230) << "the bonus goes back once";
  EXPECT_EQ(RowText(0, "Toplam")->text, "180") << "the labels keep their opening values";
  // The opening colour, neither the green nor the red an award would have set.
  EXPECT_EQ(RowText(0, "Toplam")->color, Color::Parse("#FFE28AFF").value());
  screen->score_add();  // the award coming due in the same frame does not count the bonus in again
  EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), 230);
}

TEST_F(ResultsScreen, TheFirstThreeStandOnThePodiumInTheirOutfitsAndColours) {
  SaveFinish({2, 125, 25});
  // The key for a stand holds the number of the figure on it. Figure 0 is the player's and wears
  // "kiyafet_deg"; figure 4 wears the outfit saved under its own number, "kiyafet4". Stand 1
  // therefore shows figure 4 in outfit 19, and stand 2 figure 0 in outfit 7.
  PlayerPrefs::SetInt("birinci", 4);
  PlayerPrefs::SetInt("ikinci", 0);
  // "ucuncu" absent: the player's figure stands there too.
  PlayerPrefs::SetInt("kiyafet_deg", 7);
  PlayerPrefs::SetInt("kiyafet4", 19);
  Open();
  Seconds(0.1f);
  struct Case {
    int stand, figure, outfit;
  } cases[] = {{1, 4, 19}, {2, 0, 7}, {3, 0, 7}};
  for (auto c : cases) {
    std::string stand = "Podyum/Sira" + std::to_string(c.stand);
    Transform& figures = world->Find(stand)->transform();
    ASSERT_EQ(figures.childCount(), 7);
    for (int n = 0; n < 7; ++n)
      EXPECT_EQ(figures.GetChild(n)->gameObject().activeSelf(), n == c.figure) << stand << " figure " << n;
    GameObject* figure = &figures.GetChild(c.figure)->gameObject();
    auto* wardrobe = figure->GetComponent<kiyafet_secim_ai>();
    ASSERT_TRUE(wardrobe);
    // One object per entry of the colour table, so the outfit number can index both.
    ASSERT_EQ(wardrobe->kiyafet.size(), 26u);
    for (int k = 0; k < 26; ++k) EXPECT_EQ(wardrobe->kiyafet[k]->activeSelf(), k == c.outfit) << stand << " outfit " << k;
    // Without this an empty list would let the colour loop pass with nothing checked.
    ASSERT_FALSE(wardrobe->govde.empty());
    for (auto& r : wardrobe->govde) EXPECT_EQ(r->color(), outfit_palette::Colours()[c.outfit]) << stand;
  }
}

TEST_F(ResultsScreen, TheNextLevelLoadsOnceAndPastTheFifteenthItIsOneOfTheFirstTwelve) {
  struct Case {
    // The saved level counts from 0 and scene names from 1: 14 asks for "Level15", the last one
    // taken in order, and from 15 on the level is drawn.
    int level;
    bool random;
  } cases[] = {{3, false}, {14, false}, {15, true}, {17, true}};
  for (auto c : cases) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Level", c.level);
    Open("unlocked");
    Seconds(0.1f);
    screen->Load_Game_Scene();
    // Read back after the call, because a drawn level is saved and the scene name must agree with
    // it.
    int level = PlayerPrefs::GetInt("Level");
    if (c.random) {
      EXPECT_GE(level, 0);
      EXPECT_LE(level, 11);
    } else {
      EXPECT_EQ(level, c.level);
    }
    EXPECT_EQ(Requested(), "Level" + std::to_string(level + 1));
    // 20 would be replaced by a draw from 0 to 11 if the method ran again, so finding it unchanged
    // shows that the second press was ignored.
    PlayerPrefs::SetInt("Level", 20);
    screen->Load_Game_Scene();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 20) << "a second press does nothing";
  }
}

TEST_F(ResultsScreen, TheVideoRewardUnlocksTheNextOutfitOnceAndLoadsTheLevelEvenWhenNoneIsLeft) {
  struct Case {
    const char* what;
    // With 1 the loop that sets the keys never runs, which leaves the settings fresh.
    int unlockedUpTo;  // "model2" .. "model" + this are 1
    int unlocks;       // the "model" key the reward sets, 0 for none
  } cases[] = {{"fresh", 1, 2}, {"some unlocked", 9, 10}, {"all unlocked", 26, 0}};
  for (const auto& c : cases) {
    PlayerPrefs::DeleteAll();
    // A level in the drawn range, so the load that follows the reward shows up as a saved value
    // from 0 to 11.
    PlayerPrefs::SetInt("Level", 15);
    for (int k = 2; k <= c.unlockedUpTo; ++k) PlayerPrefs::SetInt("model" + std::to_string(k), 1);
    Open("unlocked");
    Seconds(0.1f);
    EXPECT_EQ(world->Find("Canvas/Aciklama")->GetComponent<Text>()->text,
              c.unlocks ? "看视频免费解锁" : "全部装扮已解锁")
        << c.what << ": an unlock is offered only while one is left";
    screen->reklam_izle();
    int level = PlayerPrefs::GetInt("Level");
    EXPECT_GE(level, 0) << c.what;
    EXPECT_LE(level, 11) << c.what;
    EXPECT_EQ(Requested(), "Level" + std::to_string(level + 1)) << c.what;
    // Every key is compared, so a reward that unlocked a second outfit or cleared an earlier one
    // would fail. Absent keys read as 0.
    for (int k = 2; k <= 26; ++k)
      EXPECT_EQ(PlayerPrefs::GetInt("model" + std::to_string(k)), k <= c.unlockedUpTo || k == c.unlocks ? 1 : 0)
          << c.what << ", model" << k;
    EXPECT_FALSE(PlayerPrefs::HasKey("model27"));
    // A second reward does nothing more, though the skip may still ask for the level.
    screen->OnVideoComplete();
    // The key after the one just unlocked: "model3" in the fresh case. With nothing left to unlock
    // it is "model1", which the walk does not touch.
    EXPECT_EQ(PlayerPrefs::GetInt("model" + std::to_string(c.unlocks + 1)), 0) << c.what;
    // 2 is below the drawn range, so the name is predictable. "Level3" shows that the load made by
    // the reward did not use up the skip button's single press.
    PlayerPrefs::SetInt("Level", 2);
    screen->Load_Game_Scene();
    EXPECT_EQ(Requested(), "Level3") << c.what;
  }
}

}  // namespace
