// A match built in code: the manager with its labels and panels, the player's fighter, six opponents
// (the match switches on four), seven spawn points and an edge. Fighters here are bare records (no body), enough for the match rules.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/device/device.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/camera_fitter.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "game/match/EliminationZones.hpp"
#include "game/match/FarFallLimit.hpp"
#include "engine/render/text_mesh_3d.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/InfoManager.hpp"
#include "game/match/Kamera_A.hpp"
#include "game/match/Markers.hpp"
#include "game/match/PrefManager.hpp"
#include "game/player/PlayerController_A.hpp"

using namespace engine;

namespace {

// One frame at 60 a second. Seconds converts with its own 60, so the two have to change together.
constexpr float kFrame = 1.0f / 60.0f;

// Holds one world and pointers to the objects in it that the tests act on. SetUp leaves the world
// empty so that a test can save preferences before Build makes the scene from them. A test that
// plays several matches clears opponents, calls Fresh and then Build for each one.
class Match : public ::testing::Test {
 protected:
  // Owned through a pointer so that a test can destroy the world and start another halfway. The
  // raw alias below has to be set again whenever this changes.
  std::unique_ptr<World> owner = std::make_unique<World>();
  World* w = owner.get();
  GameManager_A* gm = nullptr;
  PlayerController_A* human = nullptr;
  // Build appends to this list and Fresh does not clear it. A test that builds twice has to clear
  // it in between, or the first indices would still point at fighters of the destroyed world.
  std::vector<PlayerController_A*> opponents;
  Kenarlik* edge = nullptr;
  // Records of what the two start labels showed, filled by Frames with one entry per change of
  // text.
  std::vector<std::string> dots, countdown;
  GameObject* outfitsFigure = nullptr;

  // Time, the preferences and the static firstt outlive a world, so they are put back before a
  // test. Left true, firstt would make the manager ask for a level load as soon as it is created.
  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
    PlayerPrefs::DeleteAll();
    GameManager_A::firstt = false;
  }
  // Destroys the old world before making the next, where a plain assignment would have both alive
  // for a moment. Preferences stay as they are, which the continue test relies on to count across
  // scenes. The pointers gm, human and edge dangle until Build sets them again.
  void Fresh() {
    owner.reset();
    owner = std::make_unique<World>();
    w = owner.get();
    Time::Reset();
  }
  void TearDown() override {
    Time::Reset();
    PlayerPrefs::DeleteAll();
  }

  // A null parent puts the label at the top of the scene, as the countdown label is.
  Text* Label(const std::string& name, GameObject* parent) {
    return w->CreateObject(name, parent ? &parent->transform() : nullptr)->AddComponent<Text>();
  }
  GameObject* Panel(const std::string& name, bool active = true) {
    GameObject* p = w->CreateObject(name);
    p->SetActive(active);
    return p;
  }
  // Makes an inactive root with the fighter's component on a child body. The match switches the
  // root on and off, which is why tests reach for transform().parent() when they check whether a
  // fighter is in play, and use the body for position, scale and collider.
  PlayerController_A* Fighter(const std::string& rootName, bool ai, int number) {
    GameObject* root = w->CreateObject(rootName);
    root->SetActive(false);
    GameObject* body = w->CreateObject("body", &root->transform());
    auto* f = body->AddComponent<PlayerController_A>();
    f->isAI = ai;
    f->number = number;
    body->AddComponent<BoxCollider>();
    GameObject* crown = w->CreateObject("Tac", &body->transform());
    // The crown starts hidden by its renderer, not by its object, so the crown test reads the
    // renderer's enabled flag.
    crown->AddComponent<MeshRenderer>()->SetEnabled(false);
    f->Tac = crown;
    return f;
  }

  /// Builds the scene; `outfits` outfits on the start figure and the player, opponents with `outfits` each.
  void Build(int outfits = 26) {
    GameObject* holder = w->CreateObject("GameManager");
    holder->SetActive(false);  // filled first, woken as a scene load wakes it
    gm = holder->AddComponent<GameManager_A>();
    // The score label hangs under a panel of its own because the tests look at that parent to see
    // whether the score is shown.
    GameObject* scorePanel = Panel("ScorePanel");
    gm->score = Label("score", scorePanel);
    gm->zaman = Label("zaman", Panel("TimePanel"));
    GameObject* end = Panel("oyunBitisPanel", false);
    gm->oyunBitisPanel = end;
    // Not assigned to a field here, yet the tests read gm->continueButton: the manager fills that
    // one itself, so this object's name and its place under the end panel should stay.
    w->CreateObject("ConinueButton", &end->transform());
    gm->VictoryYazi = w->CreateObject("VictoryYazi", &end->transform());
    gm->matchWinner = Label("matchWinner", end);
    gm->killScore = Label("killScore", end);
    gm->matchRank = Label("matchRank", end);
    gm->add_score = Label("add_score", end);
    gm->Level_score = Label("Level_score", end);
    gm->oyunSonuRankBar = w->CreateObject("rankbar2")->AddComponent<Image>();
    gm->baslangicPanel = Panel("baslangicPanel");
    gm->baslangicKamera = Panel("StartCamera");
    gm->your_level_bas = Label("your_level_bas", gm->baslangicPanel.get());
    gm->rankText = Label("rankText", gm->baslangicPanel.get());
    gm->rankBar = w->CreateObject("rankBar")->AddComponent<Image>();
    // Twenty-five names cover ranks 0 to 24, the highest rank the tests set.
    for (int i = 0; i < 25; ++i) gm->rankisimler.push_back("rank " + std::to_string(i));
    for (int i = 0; i < 5; ++i) gm->rankResimler.push_back(w->CreateObject("badge" + std::to_string(i)));
    gm->isimText = Label("isimText", gm->baslangicPanel.get());
    gm->placeHolderText = Label("placeholder", gm->baslangicPanel.get());
    gm->baslangicTimer = Label("timer", nullptr);
    gm->baslangicWaitingPanel = Panel("waiting");
    gm->baslangicUcNokta = Label("dots", gm->baslangicWaitingPanel.get());
    gm->infos = Panel("infos", false);
    gm->tutorial = Panel("tutorial", false);
    gm->screenFlash = w->CreateObject("flash")->AddComponent<Image>();
    // The bar's parent is what gets shown and hidden, so it starts inactive and the tests switch
    // the parent, not the image.
    gm->firlatma = w->CreateObject("firlatma", &Panel("firlatmaBack", false)->transform())->AddComponent<Image>();
    gm->locked = Panel("locked", false);
    gm->adam_renk = nullptr;

    // Camera and Kamera_A sit on the same object, which lets the tests get from gm->oyunCamera to
    // the shots with GetComponent.
    GameObject* camObj = w->CreateObject("MainCamera");
    camObj->tag = "MainCamera";
    gm->oyunCamera = camObj->AddComponent<Camera>();
    camObj->AddComponent<Kamera_A>();

    human = Fighter("Player", false, 0);
    // The manager is given the root and not the body, since the root is the object switched on
    // when the countdown begins.
    gm->player = &human->transform().parent()->gameObject();
    gm->player_bas = w->CreateObject("StartFigure");
    outfitsFigure = w->CreateObject("FigureOutfits");
    GameObject* fighterOutfits = w->CreateObject("FighterOutfits");
    // The start figure, the player's fighter and the opponents get equally long outfit lists, so
    // one outfit index is valid in each of them.
    for (int k = 0; k < outfits; ++k) {
      gm->kiyafet.push_back(w->CreateObject("o" + std::to_string(k), &outfitsFigure->transform()));
      gm->kiyafet2.push_back(w->CreateObject("o" + std::to_string(k), &fighterOutfits->transform()));
    }
    // allPlayers2 lists the whole cast, in play or not, with the human first so that position and
    // number agree. allPlayers is left empty: the fighters register themselves there once the
    // match runs.
    gm->allPlayers2.push_back(human);
    // Numbers start at 1 because 0 is the human's, so opponents[i] carries number i + 1. Two more
    // than the match takes are made, which lets the start test see that the surplus stays out.
    for (int n = 1; n <= 6; ++n) {
      PlayerController_A* ai = Fighter("PlayerAI_" + std::to_string(n), true, n);
      GameObject* root = &ai->transform().parent()->gameObject();
      auto* wardrobe = root->AddComponent<kiyafet_secim_ai>();
      for (int k = 0; k < outfits; ++k) wardrobe->kiyafet.push_back(w->CreateObject("w", &root->transform()));
      gm->digerOyuncular.push_back(root);
      gm->allPlayers2.push_back(ai);
      opponents.push_back(ai);
    }
    // One spawn point for the human and one for each of the six opponents, three metres apart from
    // x = 0 to x = 18.
    for (int k = 0; k < 7; ++k) {
      GameObject* sp = w->CreateObject("Spawn" + std::to_string(k));
      sp->transform().SetPosition({static_cast<float>(k) * 3.0f, 0, 0});
      sp->AddComponent<SpawnPoint>();
    }
    // The edge has no collider: Eliminate calls its handler directly instead of waiting for a
    // contact.
    edge = w->CreateObject("Edge")->AddComponent<Kenarlik>();
    // Has to come last. Waking the manager runs its start-up code, which needs the fields and
    // lists above to be filled.
    holder->SetActive(true);
  }

  // Steps the world frame by frame and notes the two start labels after each one. A label is added
  // when it differs from the last entry, so a text held over many frames gives one entry. The
  // countdown is read only while its object is active, which keeps a hidden label's text out of
  // the record.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      w->Frame(kFrame);
      if (gm && gm->baslangicUcNokta && (dots.empty() || dots.back() != gm->baslangicUcNokta->text) &&
          !gm->baslangicUcNokta->text.empty())
        dots.push_back(gm->baslangicUcNokta->text);
      if (gm && gm->baslangicTimer && gm->baslangicTimer->gameObject().activeSelf() &&
          (countdown.empty() || countdown.back() != gm->baslangicTimer->text))
        countdown.push_back(gm->baslangicTimer->text);
    }
  }
  // Real seconds, counted in frames: while the time scale is 0 they still pass although game time
  // stands still. Adding a half rounds to the nearest frame, so 1.4 s gives 84 frames even if the
  // product comes out just below 84.
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  /// Start, wait out the dots and the countdown, and let every fighter register.
  void StartAndPlay() {
    // Three seconds for the dots, three for the frozen countdown, and one more because fighters
    // register only after the world runs again. Without that last second allPlayers would still be
    // empty.
    gm->StartGame();
    Seconds(3.0f + 3.0f + 1.0f);
  }
  // Hands the fighter's collider to the edge's handler, so it goes out within this call wherever
  // it stands. Loops that eliminate until a given number is left rely on allPlayers shrinking
  // before the call returns.
  void Eliminate(PlayerController_A* f) { edge->OnTriggerEnter(*f->GetComponent<Collider>()); }
};

// With no preferences saved, the first frame has to write the defaults as well as show them.
// Score_once marks the 100 points as granted, and the bonus test sets that mark itself to keep a
// saved score of its own.
TEST_F(Match, FreshSettingsGrantTheStartingScoreAndFillTheStartPanel) {
  Build();
  Frames(1);
  EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), 100);
  EXPECT_EQ(PlayerPrefs::GetInt("Score_once"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("oncet"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("model1"), 1);
  EXPECT_EQ(gm->your_level_bas->text, "100");
  EXPECT_EQ(gm->rankText->text, "rank 0");
  EXPECT_FLOAT_EQ(gm->rankBar->fillAmount, 0.2f);
  EXPECT_TRUE(gm->rankResimler[0]->activeSelf());
  EXPECT_FALSE(gm->rankResimler[1]->activeSelf());
  EXPECT_FALSE(gm->continueButton->activeSelf());
  EXPECT_FALSE(gm->oyunCamera->enabled());
  EXPECT_FALSE(gm->score->transform().parent()->gameObject().activeSelf());
  EXPECT_EQ(gm->selectedOpponents, 5) << "rank 0 asks for six, capped below the six opponents";
}

// Levels are saved from 0 and scenes are named from 1, so a saved 3 asks for Level4. Saved values
// 0 to 14 lead to a load. From 15 up nothing is loaded and a level from 0 to 11 is saved in its
// place.
TEST_F(Match, TheFirstCreationInARunJumpsToTheSavedLevelOrPicksAnEarlyOne) {
  struct Case {
    int saved;
    bool loads;
  } cases[] = {{0, true}, {3, true}, {14, true}, {15, false}, {40, false}};
  for (auto c : cases) {
    Fresh();
    PlayerPrefs::SetInt("Level", c.saved);
    GameManager_A::firstt = true;
    // No scene is built and no frame is run: the jump happens while the component is being
    // created, before labels or panels matter.
    w->CreateObject("GameManager")->AddComponent<GameManager_A>();
    // The case with 15 follows one that asked for Level15 and expects an empty string, so a
    // request must not carry over from one case to the next.
    const std::string& asked = SceneManager::Get().lastRequested();
    if (c.loads) {
      EXPECT_EQ(asked, "Level" + std::to_string(c.saved + 1));
      EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.saved);
    } else {
      EXPECT_EQ(asked, "");
      EXPECT_GE(PlayerPrefs::GetInt("Level"), 0);
      EXPECT_LE(PlayerPrefs::GetInt("Level"), 11);
    }
    // Cleared by the jump so that the next manager made in the same run stays in its scene. This
    // is why the flag is set again for each case.
    EXPECT_FALSE(GameManager_A::firstt);
  }
}

// Follows the start along one time line: still running at 2.9 s, frozen at 3.1 s, still frozen
// with nobody registered at 6.0 s, running again at 6.5 s, and the fighters registered at 7.0 s.
// The checks sit close to the changes, so a shorter or longer wait shows up.
TEST_F(Match, StartWaitsThreeRealSecondsFreezesCountsDownAndOnlyThenFightersRegister) {
  Build();
  Frames(1);
  gm->StartGame();
  EXPECT_FALSE(gm->baslangicPanel->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetString("USERNAME"), "你") << "an empty name on the first start";
  Seconds(2.9f);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(Time::timeScale, 0.0f) << "the world freezes after the dots";
  EXPECT_TRUE(gm->player->activeSelf());
  EXPECT_TRUE(gm->oyunCamera->enabled());
  EXPECT_TRUE(gm->infos->activeSelf());
  Seconds(2.9f);
  EXPECT_TRUE(gm->allPlayers.empty()) << "nobody registers while frozen";
  for (size_t i = 0; i < opponents.size(); ++i)
    EXPECT_EQ(opponents[i]->transform().parent()->gameObject().activeSelf(), i < 4)
        << "opponent " << i << ": the first four come in during the countdown, the others stay out";
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(gm->gameStarted);
  EXPECT_TRUE(gm->score->transform().parent()->gameObject().activeSelf());
  Seconds(0.5f);
  // Four opponents and the human, out of the seven fighters built.
  EXPECT_EQ(gm->allPlayers.size(), 5u);
  EXPECT_EQ(gm->me.get(), human);

  // Four rounds of one, two and three dots make twelve labels over the three seconds of waiting.
  std::vector<std::string> expectedDots;
  for (int i = 0; i < 4; ++i) expectedDots.insert(expectedDots.end(), {".", "..", "..."});
  // Consecutive equal labels collapse in the record, so the cycle shows as changes.
  EXPECT_EQ(dots, expectedDots);
  // The record ends at "1": the label is hidden when the countdown is over, without showing a
  // zero.
  EXPECT_EQ(countdown, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_FALSE(gm->baslangicTimer->gameObject().activeSelf());
}

// The place is the number of fighters still registered when the player goes out, the player
// included: five here. The match goes on without the player, so the end panel opens while four
// opponents remain on the list.
TEST_F(Match, PlayerFirstOutOfFivePlacesFifthAndTheCounterTakesTen) {
  Build();
  Frames(1);
  StartAndPlay();
  ASSERT_EQ(gm->allPlayers.size(), 5u);
  gm->firlatma->transform().parent()->gameObject().SetActive(true);  // the player fell while down
  Eliminate(human);
  EXPECT_TRUE(gm->dustum);
  Frames(1);
  EXPECT_EQ(gm->add_score->color, gm->bonusLossColor);
  Frames(1);
  EXPECT_FALSE(gm->firlatma->transform().parent()->gameObject().activeSelf()) << "no wake bar over the end panel";
  // A place key holds the number of the fighter who took that place, so 0 here means the human and
  // is not a score.
  EXPECT_EQ(PlayerPrefs::GetInt("besinci"), 0);
  EXPECT_EQ(PlayerPrefs::GetString("besinci_str"), "你");
  EXPECT_EQ(PlayerPrefs::GetInt("Siralamam"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("add_score_deg"), -10);
  EXPECT_EQ(gm->matchRank->text, "5");
  EXPECT_EQ(gm->add_score->text, "-10");
  EXPECT_TRUE(gm->oyunBitisPanel->activeSelf());
  EXPECT_EQ(gm->allPlayers.size(), 4u);
  // Two frames and these 84 make about 1.43 s, just short of the 1.5 s the counter waits, so the
  // old score still stands. The ten steps down to 90 then fit easily into the next second.
  Seconds(1.4f);
  EXPECT_EQ(gm->Level_score->text, "100");
  Seconds(1.0f);
  EXPECT_EQ(gm->Level_score->text, "90");
  EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), 90);
  EXPECT_TRUE(gm->continueButton->activeSelf());
  EXPECT_EQ(gm->score->text, "淘汰 : 0") << "the player's fighter is gone";
}

// A fighter flung clear of every edge zone would fall for ever and hold the match open.
TEST_F(Match, AFighterFarBelowOrFarOutIsOutAsOverTheEdgeAndOnlyThen) {
  Build();
  Frames(1);
  StartAndPlay();
  // Ref reads as null once its object is destroyed. The test looks at these fighters after some of
  // them are gone with their roots, when raw pointers would dangle.
  std::vector<Ref<PlayerController_A>> playing;
  for (auto& f : gm->allPlayers)
    if (f.get() != human) playing.push_back(f);
  ASSERT_EQ(playing.size(), 4u);
  GameObject* limit = w->CreateObject("Limit");
  limit->transform().SetPosition({10, 0, 10});
  auto* far = limit->AddComponent<FarFallLimit>();
  far->belowY = -30;
  far->farthest = 150;
  struct Case {
    Vector3 at;
    bool out;
  };
  // With the limit at x = 10, z = 10 and 150 allowed, x = 159 is 149 away and stays in, though it
  // is 159 from the origin. z = -141 is 151 away and goes out, though it is only 141 from the
  // origin.
  const Case cases[] = {
      {{10, -29, 10}, false}, {{10, -31, 10}, true},  // below the limit's height
      {{159, 5, 10}, false}, {{10, 5, -141}, true},  // out across the ground from the limit, not from 0
  };
  for (size_t i = 0; i < 4; ++i) playing[i]->transform().SetPosition(cases[i].at);
  // Nobody calls the edge here: the limit has to notice the positions by itself as frames pass.
  Frames(2);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Taken as the edge takes a fighter: marked out, off the list and gone with its root.
    EXPECT_EQ(!playing[i] || playing[i]->oldu, cases[i].out);
    // The null test comes first because a destroyed fighter cannot be on the list and must not be
    // compared.
    bool listed = playing[i] && std::any_of(gm->allPlayers.begin(), gm->allPlayers.end(),
                                            [&](auto& f) { return f.get() == playing[i].get(); });
    EXPECT_EQ(listed, !cases[i].out);
  }
}

TEST_F(Match, ThePlaceSetsTheBonusThatTheLevelScoreCounterCountsOutAndCommits) {
  // Counts from one number to the other, both included, upwards or downwards: range(4, 1) gives 4,
  // 3, 2, 1.
  auto range = [](int from, int to) {
    std::vector<std::string> v;
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) v.push_back(std::to_string(i));
    return v;
  };
  // Ten steps down from 5: four labels reach 1, then six more stay at 0 because the score is held
  // there.
  std::vector<std::string> fiveMinusTen = range(4, 1);
  fiveMinusTen.insert(fiveMinusTen.end(), 6, "0");
  struct Case {
    const char* name;
    // With five in the match the place is 5 - outBefore: three out before the player makes second
    // place, none makes fifth.
    int saved, outBefore;  // the saved level score; opponents over the edge before the player
    int place;
    const char* placeKey;
    std::vector<std::string> labels;  // what the counter shows, step by step
    int stored;
  } cases[] = {
      {"second to last", 100, 3, 2, "ikinci", range(101, 125), 125},
      {"first out, never shown or stored below zero", 5, 0, 5, "besinci", fiveMinusTen, 0},
      {"third, from nothing", 0, 2, 3, "ucuncu", range(1, 10), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opponents.clear();
    Fresh();
    PlayerPrefs::DeleteAll();
    // Marks the starting grant as done. Otherwise the first frame would treat these as fresh
    // settings and put 100 in place of the case's score.
    PlayerPrefs::SetInt("Score_once", 1);
    PlayerPrefs::SetInt("Level_score", c.saved);
    Build();
    Frames(1);
    StartAndPlay();
    for (int i = 0; i < c.outBefore; ++i) Eliminate(opponents[i]);
    Eliminate(human);
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(c.placeKey), 0) << "the player's number";
    EXPECT_EQ(PlayerPrefs::GetInt("Siralamam"), c.place);
    // When the player comes second the match is over too, and the one opponent left, opponents[3]
    // with number 4, is written down as first.
    if (c.place == 2) EXPECT_EQ(PlayerPrefs::GetInt("birinci"), opponents[3]->number) << "the survivor is first";
    // The counter starts 1.5 s after the end panel and writes one step a frame (each waits 0.01 s).
    const std::string before = gm->Level_score->text;
    EXPECT_EQ(before, std::to_string(c.saved));
    std::vector<std::string> shown;
    // Recording starts at the first change and then takes a label per frame, equal ones included,
    // so the repeated zeros of the clamped case are counted. The cap of 240 frames ends the loop
    // if the counter stalls.
    for (int f = 0; f < 4 * 60 && shown.size() < c.labels.size(); ++f) {
      Frames(1);
      if (!shown.empty() || gm->Level_score->text != before) shown.push_back(gm->Level_score->text);
    }
    EXPECT_EQ(shown, c.labels);
    // Leaves time for the total to be stored after the last label was shown.
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), c.stored);
  }
}

// A credited kill adds 0.3 to the scale of the fighter who made it, unless that kill leaves a
// single fighter and so ends the match. The score counts in both cases.
TEST_F(Match, AKillGrowsTheCreditedFighterWhileOthersRemain) {
  struct Case {
    const char* name;
    int leftAfter;  // registered fighters once the credited kill is out
    bool grows;
  } cases[] = {{"the field still full", 3, true}, {"the last kill, which ends the match", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    opponents.clear();
    Fresh();
    Build();
    Frames(1);
    StartAndPlay();
    // Stops with one more than leftAfter so that the victim's exit gives the wanted number. For 3
    // one opponent goes first, leaving four; for 1 three go, leaving the human and the victim.
    for (size_t i = 0; gm->allPlayers.size() > static_cast<size_t>(c.leftAfter) + 1; ++i) Eliminate(opponents[i]);
    PlayerController_A* victim = opponents[3];  // the last of the four in play
    // enSonTutan is the fighter who last held this one and decides who gets the credit. The
    // eliminations before it leave it unset, so they add neither score nor size.
    victim->enSonTutan = human;
    float before = human->transform().localScale().x;
    Eliminate(victim);
    Frames(5);
    EXPECT_EQ(human->myScore, 1);
    EXPECT_NEAR(human->transform().localScale().x, before + (c.grows ? 0.3f : 0.0f), 1e-4f);
  }
}

TEST_F(Match, FlashFaintAndSlowMotionRunTheirCourseAndEachAsksForAHapticPulse) {
  Build();
  gm->bayilmaEfekt = w->CreateObject("faint")->AddComponent<Image>();
  gm->slowMoEfect = w->CreateObject("slowmo")->AddComponent<Image>();
  Frames(1);
  GameManager_A* m = gm;
  struct Case {
    const char* name;
    std::function<void()> start;
    Image* overlay;
    // Slow motion is timed from the manager's own slowdownfactor, so the case follows if that
    // setting changes.
    float opacity, lasts;  // opacity at the start; game seconds until it is 0
  } cases[] = {
      {"flash", [m] { m->ScreenFlasher(); }, gm->screenFlash.get(), 0.3f, 0.1f},
      {"faint", [m] { m->BayilmaEfektor(); }, gm->bayilmaEfekt.get(), 0.6f, 0.5f},
      {"slow motion", [m] { m->DoSlowMo(); }, gm->slowMoEfect.get(), 0.5f, gm->slowdownfactor * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::timeScale = 1;
    // Made anew for each case, so that a count of one means this effect's own pulse.
    LogCapture log;
    Image& overlay = *c.overlay;
    c.start();  // the routine's first pass runs at once and already fades a frame's worth
    EXPECT_LE(overlay.color.a, c.opacity);
    // One frame is a sixth of the flash's 0.1 s, so an even fade takes it from 0.3 to 0.25, well
    // above the 0.18 asked here.
    EXPECT_GT(overlay.color.a, c.opacity * 0.6f);
    EXPECT_EQ(log.Count("device: haptic medium"), 1);
    double from = Time::time;
    float first = overlay.color.a;
    Frames(1);
    EXPECT_LT(overlay.color.a, first) << "fading";
    EXPECT_GT(overlay.color.a, 0.0f);
    // Waits on game time and not on a number of frames, because slow motion makes a frame worth
    // less game time. The limit of 600 frames ends the loop if the clock hardly moves.
    for (int f = 0; f < 600 && Time::time - from < c.lasts * 0.8; ++f) Frames(1);
    EXPECT_GT(overlay.color.a, 0.0f) << "still fading at four fifths of its time";
    for (int f = 0; f < 600 && Time::time - from < c.lasts + 0.05; ++f) Frames(1);
    EXPECT_FLOAT_EQ(overlay.color.a, 0.0f);
  }
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f) << "slow motion gives the time scale back when it ends";
  EXPECT_FALSE(gm->SlowMotionRunning());
  Time::timeScale = 1;
}

// Five ranks share one bar, so the fill starts at the remainder of the rank by five: rank 7 goes
// from 0.4 to 0.6, and rank 24 from 0.8 to a full bar.
TEST_F(Match, TheRankBarFillsFromTheRankToOneFifthMore) {
  for (int rank : {0, 3, 7, 24}) {
    SCOPED_TRACE(rank);
    opponents.clear();
    Fresh();
    Build();
    Frames(1);
    // Set after the first frame, so the routine has to read the rank when it is called, not the
    // one the scene started with.
    PrefManager::SetRank(rank);
    float from = static_cast<float>(rank % 5) / 5, to = from + 0.2f;
    gm->RankDoldur();  // its first step runs at once
    EXPECT_GE(gm->oyunSonuRankBar->fillAmount, from);
    EXPECT_LT(gm->oyunSonuRankBar->fillAmount, from + 0.01f);
    float last = from;
    for (int f = 0; f < 8 * 60; ++f) {
      Frames(1);
      ASSERT_GE(gm->oyunSonuRankBar->fillAmount, last) << "only fills";
      last = gm->oyunSonuRankBar->fillAmount;
    }
    EXPECT_NEAR(last, to, 0.01f);
    // The upper bound is far tighter than the lower one: the fill may stop a little short of its
    // goal but must not run past it.
    EXPECT_LE(last, to + 1e-6f);
  }
}

// Leaving while opponents still fight counts as a retry: the saved level stays 4 and its own
// scene, Level5, is asked for again. Fresh keeps the preferences, so the four runs count on from
// each other.
TEST_F(Match, ContinueWhileOpponentsFightRetriesTheLevelAndCountsContinues) {
  PlayerPrefs::SetInt("Level", 4);
  std::vector<int> reque;
  for (int run = 0; run < 4; ++run) {
    opponents.clear();
    Fresh();  // a fresh scene per continue
    Build();
    Frames(1);
    StartAndPlay();
    Eliminate(human);
    // Lets the level score finish first: a wait of 1.5 s and then ten steps of a frame each.
    Seconds(3.0f);
    gm->NextLevel();
    EXPECT_EQ(SceneManager::Get().lastRequested(), "Level5");
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
    reque.push_back(PlayerPrefs::GetInt("Reque"));
  }
  // The stored count goes from 2 straight to 4, so no continue ends with a 3.
  EXPECT_EQ(reque, (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(PlayerPrefs::GetInt("rklm"), 1);
}

// Credit for a throw shows a praise pop-up, but not for the throw that decides the match: the end
// panel's card stands where the pop-up would.
TEST_F(Match, ThePraisePopUpIsLeftOutForTheDecidingThrow) {
  Build();
  GameObject* praise = w->CreateObject("praise", &gm->transform());
  praise->SetActive(false);
  // The list holds one inactive object, yet the count of active ones must rise with every credited
  // throw but the last. The pop-ups therefore have to be copies placed under the manager.
  gm->perfectYazilar = {praise};
  Frames(1);
  StartAndPlay();
  auto shown = [&] {
    int n = 0;
    for (size_t i = 0; i < gm->transform().childCount(); ++i) {
      GameObject& child = gm->transform().GetChild(static_cast<int>(i))->gameObject();
      // Compares the start of the name, so a copy still counts if something is added after it.
      n += child.name.rfind("praise", 0) == 0 && child.activeSelf();
    }
    return n;
  };
  ASSERT_GE(gm->allPlayers.size(), 3u);
  // No frame runs inside this loop, so earlier pop-ups have no time to go away and the count rises
  // by exactly one for a throw. With two fighters left the next elimination decides the match, and
  // the count must stand still.
  while (gm->allPlayers.size() > 1) {
    PlayerController_A* victim = gm->allPlayers.back().get();
    ASSERT_NE(victim, human);
    victim->enSonTutan = human;
    int before = shown();
    bool deciding = gm->allPlayers.size() == 2;
    Eliminate(victim);
    EXPECT_EQ(shown(), before + (deciding ? 0 : 1)) << (deciding ? "the deciding throw" : "a throw");
  }
}

// The second case sits at the top of the ranks: 24 stays 24, while the level still moves on from
// 14 to 15.
TEST_F(Match, AWonMatchRaisesTheRankAndContinueAdvancesTheLevel) {
  struct Case {
    int rank, rankAfter, level, levelAfter;
  } cases[] = {{0, 1, 0, 1}, {24, 24, 14, 15}};
  for (auto c : cases) {
    opponents.clear();
    Fresh();
    PlayerPrefs::DeleteAll();
    PrefManager::SetRank(c.rank);
    PlayerPrefs::SetInt("Level", c.level);
    PrefManager::SetUserName("Inès");
    Build();
    Frames(1);
    StartAndPlay();
    Eliminate(opponents[0]);
    opponents[0]->enSonTutan = nullptr;
    // Starts the count afresh, so the three credited eliminations below are what the end panel
    // shows as kills.
    human->myScore = 0;
    for (size_t i = 1; i < 4; ++i) {  // the four opponents in the match
      opponents[i]->enSonTutan = human;
      Eliminate(opponents[i]);
    }
    Frames(1);
    EXPECT_TRUE(gm->gameOver);
    EXPECT_EQ(gm->matchWinner->text, "Match Winner Inès");
    EXPECT_EQ(PrefManager::GetRank(), c.rankAfter);
    EXPECT_EQ(gm->add_score->text, "+50");
    EXPECT_EQ(gm->add_score->color, gm->bonusGainColor);
    EXPECT_EQ(gm->matchRank->text, "1");
    EXPECT_EQ(gm->killScore->text, "3");
    EXPECT_EQ(PlayerPrefs::GetInt("birinci"), 0);
    EXPECT_TRUE(gm->VictoryYazi->activeSelf());
    // The bonus of 50 takes 1.5 s of waiting and fifty steps of a frame each, about 2.33 s in all,
    // so the counter is done before the scene is left.
    Seconds(2.5f);
    gm->NextLevel();
    // After a win, continuing saves the next level but asks for the settlement page, not for that
    // level's own scene.
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.levelAfter);
    EXPECT_EQ(PlayerPrefs::GetInt("Scorenew"), 1);
    EXPECT_EQ(SceneManager::Get().lastRequested(), "settlementPage");
  }
}

// Follows one match through a credited elimination, one without a holder and one credited to
// somebody who is not in the lead. The leader's bayilmaHealth rises by 200 for a credit, whoever
// earns it, and stays put when there is none.
TEST_F(Match, CreditGoesToTheLastHolderAndTheLeaderWearsTheCrown) {
  Build();
  Frames(1);
  StartAndPlay();
  PlayerController_A* leader = opponents[1];
  float before = leader->bayilmaHealth;
  opponents[0]->enSonTutan = leader;
  Eliminate(opponents[0]);
  EXPECT_EQ(leader->myScore, 1);
  EXPECT_FLOAT_EQ(leader->bayilmaHealth, before + 200.0f);
  EXPECT_TRUE(leader->Tac->GetComponent<MeshRenderer>()->enabled());
  EXPECT_FALSE(human->Tac->GetComponent<MeshRenderer>()->enabled());

  opponents[2]->enSonTutan = nullptr;
  Eliminate(opponents[2]);
  EXPECT_FLOAT_EQ(leader->bayilmaHealth, before + 200.0f) << "no holder, no credit, no gain";
  EXPECT_EQ(human->myScore, 0);

  leader->myScore = 3;  // a clear lead, so a credit to someone else keeps it
  PlayerController_A* scorer = opponents[3];
  float scorerBefore = scorer->bayilmaHealth;
  // The human's exit is credited to a fighter with one point against the leader's three, which
  // separates the scorer from the leader: the point goes to one, the gain and the crown to the
  // other.
  human->enSonTutan = scorer;
  Eliminate(human);
  EXPECT_EQ(scorer->myScore, 1);
  EXPECT_FLOAT_EQ(leader->bayilmaHealth, before + 400.0f) << "the leader gains at every credit, whoever scored";
  EXPECT_FALSE(scorer->Tac->GetComponent<MeshRenderer>()->enabled());
  EXPECT_FLOAT_EQ(scorer->bayilmaHealth, scorerBefore);

  // No frame has run since this fighter first went out, so the test can still use its object. Two
  // are left on the list, the leader and the scorer, and a second exit must not remove or credit
  // anyone.
  Eliminate(opponents[2]);  // a second pass over the edge scores nothing
  EXPECT_EQ(gm->allPlayers.size(), 2u);
}

// Steps through the outfits with sag (one up) and sol (one down). An unlocked outfit is saved as
// it is shown; a locked one is shown with the lock panel while the saved choice stays.
TEST_F(Match, OutfitsWrapLockedOnesAreOnlyPreviewedAndOpponentsAvoidTheSavedOne) {
  PlayerPrefs::SetInt("kiyafet_deg", 3);
  Build();
  Frames(1);
  // The opponents' choices are saved under kiyafet1 to kiyafet6, one key for each opponent built,
  // including those who do not enter the match.
  for (int i = 0; i < 6; ++i) EXPECT_NE(PlayerPrefs::GetInt("kiyafet" + std::to_string(i + 1)), 3);
  EXPECT_EQ(gm->kiyafet_deg, 3);
  EXPECT_TRUE(gm->kiyafet[3]->activeSelf());

  gm->sag();  // outfit 4 is locked
  EXPECT_TRUE(gm->kiyafet[4]->activeSelf());
  EXPECT_FALSE(gm->kiyafet[3]->activeSelf());
  EXPECT_TRUE(gm->locked->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("kiyafet_deg"), 3);

  // The keys count from 1 and the outfits from 0, so model1 unlocks outfit 0 and model2, checked
  // at the end, belongs to outfit 1.
  PlayerPrefs::SetInt("model1", 1);
  for (int i = 0; i < 4; ++i) gm->sol();  // 3, 2, 1, 0
  EXPECT_EQ(gm->kiyafet_deg, 0);
  EXPECT_FALSE(gm->locked->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("kiyafet_deg"), 0);
  // One step down from 0 wraps to 25, the last of the 26 outfits, and one step up from there
  // returns to 0.
  gm->sol();
  EXPECT_EQ(gm->kiyafet_deg, 25);
  gm->sag();
  EXPECT_EQ(gm->kiyafet_deg, 0);

  gm->sag();
  gm->OnClickUnLockBtn();  // the desktop host never grants the reward
  // Gives a reward time to arrive, so that the lock still being there means it was not granted.
  Frames(30);
  EXPECT_TRUE(gm->locked->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("model2"), 0);
}

/// Where a world point lands on the camera's screen: across in -1..1, up as a fraction of the height.
Vector2 OnScreen(Camera& cam, Vector3 p) {
  // The screen point is in pixels. Half the width gives 0 across and the left border -1; a quarter
  // of the way up gives 0.25, the same measure as the camera's own screen settings.
  Vector3 s = cam.WorldToScreenPoint(p);
  return {s.x / Screen::width() * 2 - 1, s.y / Screen::height()};
}

// Takes the camera through its phases in order: waiting on the first point, following the player,
// a jump when the player goes out, then a slow drift to the overview of the last point.
TEST_F(Match, CameraWaitsFollowsJumpsAndDrifts) {
  Build();
  auto* cam = gm->oyunCamera->GetComponent<Kamera_A>();
  GameObject* first = w->CreateObject("kamera_ilk");
  first->transform().SetPosition({2, 0, 5});
  GameObject* last = w->CreateObject("kamera_son");
  last->transform().SetPosition({0, 0, 40});
  cam->kamera_ilk = first;
  cam->kamera_son = last;
  cam->player = &human->gameObject();
  cam->speed = 4;
  human->transform().SetPosition({1, 0, 10});  // so the jump offset taken before the first frame is not zero
  GameObject* floor = w->CreateObject("floor");  // wide enough that no shot shows its edge
  floor->transform().SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
  Frames(2);
  EXPECT_EQ(cam->transform().position(), cam->WaitGoal()) << "waits on the chase shot of the first point";
  Vector2 waiting = OnScreen(*gm->oyunCamera, first->transform().position());
  EXPECT_NEAR(waiting.x, 0.0f, 0.01f);
  EXPECT_NEAR(waiting.y, cam->playerOnScreen, 0.01f);
  EXPECT_NEAR(cam->transform().eulerAngles().x, cam->chasePitch, 0.1f);

  StartAndPlay();
  // Placed after the start, so that the spot does not depend on where the match put the fighter.
  human->transform().SetPosition({0, 0, 0});
  Seconds(3.0f);
  Vector2 followed = OnScreen(*gm->oyunCamera, {0, 0, 0});
  EXPECT_NEAR(followed.y, cam->playerOnScreen, 0.01f) << "the player low on the screen";
  // Wide on purpose: the chase shot may move sideways to keep opponents in view, so the player
  // need not be centred.
  EXPECT_LT(std::fabs(followed.x), 0.35f);

  // Read before the elimination, because the jump is checked as the camera's position at that
  // moment plus this offset.
  Vector3 offset = cam->Offset();
  Eliminate(human);
  Vector3 before = cam->transform().position();
  ASSERT_GT(offset.magnitude(), 5.0f);
  Frames(3);
  EXPECT_EQ(cam->transform().position(), before) << "the follow pauses for the jump";
  // Runs frame by frame until the jump ends, so the position read next is where it landed and not
  // already part of the drift.
  for (int i = 0; i < 20 && cam->isTeleporting(); ++i) Frames(1);
  ASSERT_FALSE(cam->isTeleporting());
  Vector3 jumped = cam->transform().position();
  EXPECT_NEAR((jumped - (before + offset)).magnitude(), 0.0f, 0.2f);
  Vector3 goal = cam->OverviewGoal();
  float gap = (goal - jumped).magnitude();
  Frames(1);
  float step = gap - (goal - cam->transform().position()).magnitude();
  // The drift closes a share of the remaining gap per frame: speed 4 over 5 times a sixtieth of a
  // second, about 0.0133. Comparing the share instead of the distance keeps the check independent
  // of how far the goal is.
  EXPECT_NEAR(step / gap, kFrame * 4.0f / 5.0f, 0.002f) << "five times slower than the follow";
  // Since a share of the gap goes each frame, the camera nears its goal ever more slowly. After
  // 1200 frames at about 1.3 percent practically nothing of the gap is left.
  Seconds(20.0f);
  Vector2 overview = OnScreen(*gm->oyunCamera, last->transform().position());
  EXPECT_NEAR(overview.x, 0.0f, 0.01f);
  EXPECT_NEAR(overview.y, cam->overviewOnScreen, 0.01f);
}

TEST_F(Match, ThePlayersLabelShowsTheNameSavedWhenTheFirstMatchStarts) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"", "你"}, {"Ana", "Ana"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    opponents.clear();
    Fresh();
    PlayerPrefs::DeleteAll();  // a first start: no name saved yet
    Build();
    GameObject* labels = w->CreateObject("InfoManager");
    // Kept inactive until the label is assigned, as with the manager in Build, so that its
    // start-up code finds the field set.
    labels->SetActive(false);
    GameObject* label = w->CreateObject("label0");
    w->CreateObject("flag", &label->transform());
    auto* nick = w->CreateObject("nick", &label->transform())->AddComponent<TextMesh3D>();
    labels->AddComponent<InfoManager>()->_myInfoTransform = &label->transform();
    labels->SetActive(true);
    Frames(1);
    EXPECT_EQ(nick->text, "") << "nothing to show before the start";
    // Stands in for typing. StartGame saves this text as the user name, or the default when it is
    // empty, and the label has to pick up the saved name although it was woken before there was
    // one.
    gm->isimText->text = c.typed;
    StartAndPlay();
    EXPECT_EQ(nick->text, c.shown);
  }
}

TEST_F(Match, OnlyFightersInPlayShowALabelAndBreakingFreeTakesDownTheCaughtHint) {
  Build();
  GameObject* labels = w->CreateObject("InfoManager");
  labels->SetActive(false);
  auto* manager = labels->AddComponent<InfoManager>();
  std::vector<GameObject*> all;
  // Label n belongs to fighter number n. The human's goes into a field of its own and the others
  // are appended in order, so fighter n uses entry n - 1 of the list.
  for (int n = 0; n <= 6; ++n) {
    GameObject* label = w->CreateObject("label" + std::to_string(n));
    all.push_back(label);
    (n == 0 ? manager->_myInfoTransform : manager->_infoTransforms.emplace_back()) = &label->transform();
  }
  labels->SetActive(true);
  Frames(1);
  for (GameObject* l : all) EXPECT_FALSE(l->activeSelf()) << "no fighter is in play before the countdown";
  StartAndPlay();
  Eliminate(opponents[0]);
  opponents[5]->transform().root().gameObject().SetActive(false);  // as a fighter left out of the match
  Frames(1);
  // Walks the whole cast instead of the registered fighters, so that those out of the match or not
  // in play are checked as well.
  for (PlayerController_A* f : gm->allPlayers2) {
    if (!f) continue;  // the edge removed it
    bool inPlay = f->gameObject().activeInHierarchy() && !f->oldu;
    EXPECT_EQ(all[f->number]->activeSelf(), inPlay) << "fighter " << f->number;
  }
  // opponents[0] carries number 1 and opponents[5] number 6, hence these two labels.
  EXPECT_FALSE(all[1]->activeSelf()) << "out of the match";
  EXPECT_FALSE(all[6]->activeSelf()) << "not in play";
  EXPECT_TRUE(all[0]->activeSelf() && all[2]->activeSelf());

  gm->tutorial3 = Panel("tutorial3");
  gm->SpawnKurtuldu();
  EXPECT_FALSE(gm->tutorial3->activeSelf()) << "free again";
}

// Walking towards the far edge, the chase shot would show the void beyond: it looks more steeply down,
// lets the player rise to the top of the lower third and comes nearer, as far as it must for no more
// than maxSky of the screen to be empty (its heading stays, since the player steers by the screen's
// directions), and back in the middle it returns to its usual shot.
TEST_F(Match, TheChaseShotLeansAwayFromTheSkyAndBackAgain) {
  Build();
  auto* cam = gm->oyunCamera->GetComponent<Kamera_A>();
  cam->player = &human->gameObject();
  gm->oyunCamera->fieldOfView = 34;  // as the levels have it
  GameObject* floor = w->CreateObject("floor");
  // The far edge (+z, the way the camera looks) 4.5 m ahead of where the player stands.
  floor->transform().SetPosition({100, -0.5f, 82.25f});
  // Centred on z = 82.25 with a length of 44.5, the floor runs from z = 60 to 104.5. It lies
  // around x = 100, well away from the spawn points.
  floor->AddComponent<BoxCollider>()->SetSize({40, 1, 44.5f});
  Frames(1);
  StartAndPlay();
  human->transform().SetPosition({100, 0.95f, 100});
  Seconds(4.0f);
  EXPECT_LE(cam->SkyFraction(), cam->maxSky);
  // Past one step the pitch is already at its steepest, as the next check confirms, and the rest
  // of the lean comes from the height on the screen and the distance.
  EXPECT_GT(cam->lean().steps, 1.0f) << "as steep as allowed and more";
  EXPECT_NEAR(cam->transform().eulerAngles().x, cam->steepestPitch, 0.5f);
  float height = OnScreen(*gm->oyunCamera, {100, 0.95f, 100}).y;
  EXPECT_GT(height, cam->playerOnScreen - 0.01f);
  EXPECT_LT(height, 1.0f / 3.0f + 0.01f) << "still in the lower third";

  // Now the far edge is 26.5 m ahead, far enough for the usual shot to show no void.
  human->transform().SetPosition({100, 0.95f, 78});
  Seconds(6.0f);
  // Compared exactly: the lean has to be given up altogether, not merely fade towards zero.
  EXPECT_EQ(cam->lean().steps, 0.0f);
  EXPECT_EQ(cam->lean().aside, 0.0f);
  EXPECT_NEAR((cam->transform().position() - human->transform().position()).magnitude(), cam->chaseNear, 0.3f);
  EXPECT_NEAR(cam->transform().eulerAngles().x, cam->chasePitch, 0.5f);
  EXPECT_NEAR(OnScreen(*gm->oyunCamera, {100, 0.95f, 78}).y, cam->playerOnScreen, 0.01f);
}

// The winner as it starts, and grown by its eliminations (a taller body, its pelvis higher above its
// feet): either way its whole body stands in the band.
class MatchWinShot : public Match, public ::testing::WithParamInterface<float> {};

// Checks both the pace of the glide and where it ends. The winner's feet must land on winBottom
// and the top of its body on winTop, whatever its scale.
TEST_P(MatchWinShot, AtTheEndTheCameraGlidesToStandTheWinnerBetweenTheCardAndTheButton) {
  const float grown = GetParam();
  Build();
  auto* cam = gm->oyunCamera->GetComponent<Kamera_A>();
  cam->player = &human->gameObject();
  Frames(1);
  StartAndPlay();
  human->transform().SetLocalScale({grown, grown, grown});
  // The body's origin lies 0.95 above the feet at scale 1, so it is raised with the scale to keep
  // the feet on the ground: 1.52 for a scale of 1.6.
  human->transform().SetPosition({4, 0.95f * grown, 9});
  // No holder is set, so nobody earns credit and the winner keeps the scale given above. A
  // credited kill would add 0.3 and shift the height the shot is measured by.
  for (auto* o : opponents) Eliminate(o);
  Frames(2);
  ASSERT_TRUE(gm->gameOver);
  human->transform().SetPosition({4, 0.95f * grown, 9});  // stood up where it won (a bare record does not drop)
  const Vector3 feet{4, 0, 9};
  // The goal that stands the winner's feet and crown on the band's edges, looking down at winPitch.
  auto onScreen = [&](Vector3 p) { return OnScreen(*gm->oyunCamera, p); };
  // Two positions one frame apart, taken early in the glide. The goal is read afterwards from
  // where the camera has settled, and the pace is then worked out backwards from the three points.
  Vector3 a = cam->transform().position();
  Frames(1);
  Vector3 b = cam->transform().position();
  Seconds(6.0f);
  Vector3 goal = cam->transform().position();
  EXPECT_NEAR(((goal - b).magnitude() - (goal - a).magnitude()) / (goal - a).magnitude(), -2.0f * Time::fixedDeltaTime,
              0.01f)
      << "closes 2 x the step of the gap each physics step";
  EXPECT_NEAR(cam->transform().eulerAngles().x, cam->winPitch, 0.5f);
  EXPECT_NEAR(onScreen(feet).y, cam->winBottom, 0.01f);
  // The height to fit grows with the winner, so a shot framed for the starting size would cut off
  // the larger one.
  EXPECT_NEAR(onScreen(feet + Vector3(0, cam->winnerHeight * grown, 0)).y, cam->winTop, 0.01f);
  EXPECT_NEAR(onScreen(feet).x, 0.0f, 0.01f);
}

// 1.6 is the size a fighter of scale 1 reaches after two credited kills at 0.3 each.
INSTANTIATE_TEST_SUITE_P(AsStartedAndGrown, MatchWinShot, ::testing::Values(1.0f, 1.6f));

TEST_F(Match, TheShakeAsksForAHeavyPulseAndASecondShakeDuringTheFirstIsIgnored) {
  Build();
  auto* cam = gm->oyunCamera->GetComponent<Kamera_A>();
  Frames(1);
  // Made after the first frame, so the counts cover just the pulses asked for by the shakes below.
  LogCapture log;
  Vector3 still = cam->transform().position();
  cam->CameraShaker();
  cam->CameraShaker();
  EXPECT_EQ(log.Count("device: haptic heavy"), 1);
  // Read without a frame in between: the shake moves the camera within the call that starts it.
  EXPECT_NE(cam->transform().position(), still) << "shaking";
  Seconds(0.5f);
  cam->CameraShaker();
  EXPECT_EQ(log.Count("device: haptic heavy"), 2) << "the first shake is over";
}

TEST_F(Match, ASecondFieldOfViewPunchDuringTheFirstIsIgnored) {
  Build();
  auto* cam = gm->oyunCamera->GetComponent<Kamera_A>();
  // The punch is measured on the fitter's field of view and not on the camera's, so the fitter has
  // to be there before the punch starts.
  gm->oyunCamera->gameObject().AddComponent<CameraFitter>()->fieldOfView = 60;
  auto* fitter = gm->oyunCamera->GetComponent<CameraFitter>();
  cam->FovEfekt();
  // Twenty frames in, the view is wider than 60 and the punch still under way, which is the moment
  // a second call has to be ignored.
  Frames(20);
  float mid = fitter->fieldOfView;
  EXPECT_GT(mid, 60.0f);
  cam->FovEfekt();
  EXPECT_TRUE(cam->isAdjustingFov());
  // Seventy frames after the first punch the view must be back at exactly 60. A second punch
  // accepted at frame 20 would have had just fifty of them and could still be running.
  Frames(50);
  EXPECT_FLOAT_EQ(fitter->fieldOfView, 60.0f);
  EXPECT_FALSE(cam->isAdjustingFov());
}

}  // namespace
