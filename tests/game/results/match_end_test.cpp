// The end of a match and its continue, on the shipped first level run in-process: a winner that is
// falling off when the last opponent goes is caught and its bonus committed once; the continue acts
// once however often it is pressed; the third continue asks the device for its review prompt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/device/device.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/match/Markers.hpp"
#include "game/player/PlayerController_A.hpp"
#include "shipped_scene.hpp"

using namespace engine;

namespace {

// The first level's floor is 16 m square around the origin; the bottom edge zone lies at y -7.
constexpr float kHalfArena = 8.0f;
// Putting a root here drops a fighter straight into the zone, with no fall to wait for.
const Vector3 kIntoTheBottomZone{0, -7, 0};

// StartMatch must come first in every test: gm and me are null and opponents is empty until it has
// run. Carry and EliminateOpponents only move bodies, and the game reacts to that in the frames
// played afterwards.
class FirstLevel : public ShippedSceneTest {
 protected:
  GameManager_A* gm = nullptr;
  PlayerController_A* me = nullptr;
  std::vector<PlayerController_A*> opponents;

  // The review prompt test changes the reachability through a static call. Setting it back here
  // covers a test that stops at a failed assertion during its offline case.
  void TearDown() override {
    ShippedSceneTest::TearDown();
    Device::SetReachability(NetworkReachability::ViaLocalArea);
  }
  /// Loads the level and plays until every fighter has registered, a moment after the countdown.
  void StartMatch() {
    Load("Level1", 11);
    gm = GameManager_A::gameManager;
    ASSERT_TRUE(gm);
    Seconds(0.2f);
    gm->StartGame();
    // At most 600 frames are played, so a countdown that never finishes fails the assertion below
    // instead of hanging the run.
    for (int i = 0; i < 60 * 10 && !gm->gameStarted; ++i) world->Frame(kFrame);
    ASSERT_TRUE(gm->gameStarted);
    Seconds(0.4f);
    ASSERT_EQ(gm->allPlayers.size(), gm->allPlayers2.size()) << "every fighter registered";
    me = gm->me.get();
    ASSERT_TRUE(me);
    // Some tests call StartMatch once per table row on the same fixture, so pointers from the
    // previous load have to go before the new fighters are added.
    opponents.clear();
    for (auto& f : gm->allPlayers)
      if (f.get() != me) opponents.push_back(f.get());
  }
  /// Carries a whole fighter to `at` (its root, so every body below it goes along).
  static void Carry(PlayerController_A& f, Vector3 at, Vector3 velocity = Vector3::zero()) {
    f.transform().root().SetPosition(at);
    // Every body gets the velocity, zero by default, so no motion from before the move survives
    // it.
    for (auto* body : f.transform().root().gameObject().GetComponentsInChildren<Rigidbody>()) body->SetVelocity(velocity);
  }
  // Nobody is out when this returns. The zone takes the fighters in later frames, so follow it
  // with PlayUntilOver or Seconds.
  void EliminateOpponents() {
    for (auto* f : opponents) Carry(*f, kIntoTheBottomZone);
  }
  // The loop stops on the frame that ends the match, which lets a caller check positions before
  // they have had time to change much.
  void PlayUntilOver() {
    for (int i = 0; i < 60 && !gm->gameOver; ++i) world->Frame(kFrame);
    ASSERT_TRUE(gm->gameOver);
  }
  std::string Requested() { return world->service<SceneManager>().lastRequested(); }
};

// The winner starts at x 10, two metres past the edge at 8, one metre below the floor and falling
// at 6 m/s. The test checks the catch in the frame the match ends, then where the fighter is and
// what was stored five seconds later.
TEST_F(FirstLevel, AWinnerFallingOffWhenTheLastOpponentGoesIsCaughtByItsRiseAndCommittedOnce) {
  StartMatch();
  // Past the east edge and falling when the opponents go down.
  Carry(*me, {kHalfArena + 2.0f, -1.0f, 0}, {0, -6, 0});
  // The winner is moved first, so it is already falling when the last opponent goes.
  EliminateOpponents();
  PlayUntilOver();
  EXPECT_EQ(gm->KazananOyuncu(), me);
  // The expected height is the floor at 0, plus half the hips capsule, plus 3 m. The small
  // tolerance works because at most the frame that ended the match has moved the body since.
  float halfHips = 0.5f * me->hips->GetComponent<CapsuleCollider>()->height();
  EXPECT_NEAR(me->transform().position().y, 0.0f + halfHips + 3.0f, 0.05f) << "3 m above the floor it is caught over";
  // The start value exceeds any distance in the level, so an empty list of spawn points fails the
  // check. Only x and z count, because the rise changes the height.
  float nearestSpawn = 1e9f;
  for (auto& p : gm->spawnPoints) {
    Vector3 d = p->transform().position() - me->transform().position();
    nearestSpawn = std::min(nearestSpawn, std::hypot(d.x, d.z));
  }
  EXPECT_LT(nearestSpawn, 0.05f) << "risen beside the spawn point nearest to where it fell";
  Seconds(5.0f);
  Vector3 at = me->transform().position();
  EXPECT_FALSE(me->oldu) << "not eliminated after the end";
  EXPECT_LT(std::abs(at.x), kHalfArena);
  EXPECT_LT(std::abs(at.z), kHalfArena);
  // The two height limits shut out both a fighter sunk into the floor and one still hanging near
  // the 3 m it was raised to.
  EXPECT_GT(at.y, 0.4f) << "on the arena";
  EXPECT_LT(at.y, 2.5f);
  // One commit gives 150. Adding the bonus of 50 a second time would give 200.
  EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), 150);
  EXPECT_EQ(PlayerPrefs::GetInt("Siralamam"), 1);
  EXPECT_EQ(gm->matchRank->text, "1");
}

TEST_F(FirstLevel, AWinnerThatFallsAfterTheEndKeepsTheEndPanelAndTheBonusCommittedOnce) {
  StartMatch();
  EliminateOpponents();
  PlayUntilOver();
  // This wait lets the score be committed before the fall, so the same 150 after the fall shows
  // that nothing was added.
  Seconds(2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), 150);
  // The zone may destroy the fighter, which would leave the raw pointer unusable. The check below
  // accepts either an empty Ref or a fighter marked oldu.
  Ref<PlayerController_A> winner(me);
  Carry(*me, kIntoTheBottomZone);
  Seconds(4.0f);
  EXPECT_TRUE(!winner || winner->oldu) << "the zone still takes it";
  EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), 150) << "no second bonus";
  EXPECT_EQ(gm->add_score->text, "+50");
  EXPECT_EQ(gm->matchRank->text, "1");
}

// The win leads to settlementPage and raises Level and Scorenew to 1. The loss, with opponents
// still fighting, requests Level1 again and leaves both at 0. Reque counts the continues, so 1
// after three presses means that two were ignored.
TEST_F(FirstLevel, TheContinueActsOncePerMatchHoweverOftenItIsPressed) {
  struct Case {
    const char* what;
    bool won;
    const char* scene;
    int level, scorenew;
  } cases[] = {{"after a win", true, "settlementPage", 1, 1}, {"while the opponents fight on", false, "Level1", 0, 0}};
  for (const auto& c : cases) {
    // Without this the Level, Scorenew and Reque stored by the first case would carry over into
    // the second.
    PlayerPrefs::DeleteAll();
    StartMatch();
    if (c.won) EliminateOpponents();
    else Carry(*me, kIntoTheBottomZone);
    Seconds(2.6f);
    ASSERT_TRUE(gm->continueButton && gm->continueButton->activeSelf()) << c.what;
    ASSERT_EQ(gm->gameOver, c.won) << c.what;
    // Read after the wait, so the comparison below covers only what NextLevel does to the score.
    int scoreBefore = PlayerPrefs::GetInt("Level_score");
    for (int press = 0; press < 3; ++press) gm->NextLevel();
    EXPECT_EQ(Requested(), c.scene) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.level) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("Scorenew"), c.scorenew) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("Reque"), 1) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("Level_score"), scoreBefore) << c.what << ": the counter had committed";
  }
}

// Reque holds the continues so far. From 2 a single continue stores 4, skipping 3, whether or not
// the device is online, so the prompt is not asked for again: the fourth continue goes from 4 to 5
// and sets rklm to 1 instead.
TEST_F(FirstLevel, TheThirdContinueAsksTheDeviceForItsReviewPromptWhenTheNetworkIsReachable) {
  struct Case {
    const char* what;
    int reque;
    NetworkReachability network;
    bool prompt;
    int requeAfter, rklmAfter;
  } cases[] = {{"third continue, online", 2, NetworkReachability::ViaLocalArea, true, 4, 0},
               {"third continue, on the carrier", 2, NetworkReachability::ViaCarrier, true, 4, 0},
               {"third continue, offline", 2, NetworkReachability::NotReachable, false, 4, 0},
               {"second continue", 1, NetworkReachability::ViaLocalArea, false, 2, 0},
               {"fourth continue", 4, NetworkReachability::ViaLocalArea, false, 5, 1}};
  for (const auto& c : cases) {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Reque", c.reque);
    Device::SetReachability(c.network);
    StartMatch();
    Carry(*me, kIntoTheBottomZone);
    Seconds(2.6f);
    // The capture starts just before the continue, so the counts below leave out what loading and
    // playing the level logged.
    LogCapture log;
    gm->NextLevel();
    EXPECT_EQ(log.Contains("device: in-app review requested"), c.prompt) << c.what;
    // This line is logged from Reque 2 upwards, also offline and on the fourth continue, so it
    // does not by itself mean that the prompt was requested.
    EXPECT_EQ(log.Count("Reqqqqqqq"), c.reque >= 2 ? 1 : 0) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("Reque"), c.requeAfter) << c.what;
    EXPECT_EQ(PlayerPrefs::GetInt("rklm"), c.rklmAfter) << c.what;
  }
}

}  // namespace
