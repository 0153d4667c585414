// The strike routines run in-process in the strike sandbox, where their joints and flags can be read
// frame by frame: a punch refused or cut short, the zero-length wind-ups, what each arm's recovery puts
// back, headbutt wind-ups stacked and run at zero length, a kick asked for during a kick, the kick's
// steering and its one-frame slam.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/scene_manager.hpp"
#include "game/strikes/VurusIpucu.hpp"
#include "game/strikes/kick_steering.hpp"
#include "tests/game/strikes/strike_sandbox_fixture.hpp"

using namespace engine;

namespace {

using brawl::testing::StrikeSandbox;
using brawl::testing::kStrikeFrame;
constexpr float kFrame = kStrikeFrame;

TEST_F(StrikeSandbox, AVariantOnePunchIsRefusedWhileNotReadyAndVariantTwoIsNot) {
  using Entry = std::function<void(PlayerController_A&, Transform*)>;
  struct Case {
    const char* name;
    Entry entry;
    bool starts;
  } cases[] = {
      {"right, variant 1", [](PlayerController_A& f, Transform* t) { f.SagKolYumrukAtma(t); }, false},
      {"left, variant 1", [](PlayerController_A& f, Transform* t) { f.SolKolYumrukAtma(t); }, false},
      {"right, variant 2", [](PlayerController_A& f, Transform* t) { f.SagKolYumrukAtma2(t); }, true},
      {"left, variant 2", [](PlayerController_A& f, Transform* t) { f.SolKolYumrukAtma2(t); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    player->tekrarYumrukAtabilir = false;
    c.entry(*player, &opponent->transform());
    EXPECT_EQ(player->yumrukAtiyor, c.starts);
    EXPECT_EQ(player->vurusSayisi, c.starts ? 1 : 0);
    Seconds(0.6f);
    EXPECT_FALSE(player->yumrukAtiyor) << "over";
    EXPECT_EQ(player->tekrarYumrukAtabilir, c.starts) << "a punch that ran re-arms; a refused one leaves it as it was";
  }
}

TEST_F(StrikeSandbox, APunchWhileLiftingSkipsTheStrikeAndTheWindUpWhenTheDurationsSaySo) {
  struct Case {
    const char* name;
    float windUpSeconds;  // the strike lasts 0.12 s, so a lifting punch's timers start at 1.12
    bool windUpRuns;
  } cases[] = {
      {"wind-up shorter than the strike's duration + 1", 0.15f, false},
      {"wind-up longer than that", 1.5f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    player->saggerilmesure = c.windUpSeconds;
    player->kaldiririyor = true;
    const float before = SpringOf(player->sagOmuzEk).spring;
    const float pose = player->sagKolJointlerYumruk[0].spring;
    ASSERT_NE(before, pose);
    player->SagKolYumrukAtma(nullptr);
    EXPECT_TRUE(player->yumrukAtiyor);
    Frames(6);
    EXPECT_EQ(SpringOf(player->sagOmuzEk).spring != before, c.windUpRuns) << "the wind-up drives the upper arm";
    // The skipped strike schedules the recovery 0.1 s on, which, lifting, only clears the flag and
    // re-arms 0.05 s later.
    Seconds(c.windUpRuns ? c.windUpSeconds - 1.12f + 0.12f : 0.12f);
    EXPECT_FALSE(player->yumrukAtiyor);
    EXPECT_FALSE(Pushing(player->sagKol)) << "the recovery leaves the joints, and the pusher as they were";
    const float after = SpringOf(player->sagOmuzEk).spring;
    Seconds(0.1f);
    EXPECT_TRUE(player->tekrarYumrukAtabilir);
    EXPECT_FLOAT_EQ(SpringOf(player->sagOmuzEk).spring, after) << "nothing drives the arm once it is over";
    player->kaldiririyor = false;
  }
}

TEST_F(StrikeSandbox, AZeroLengthWindUpRunsOneFrameOnTheRightArmAndNoneOnTheLeft) {
  // The wind-up drives the waist towards entry 0 of the waist poses (25), the strike towards entry 1
  // (-35); the routine's first frame runs as it is started.
  struct Case {
    const char* name;
    bool right;
    float towards;
  } cases[] = {{"right: timer 0 <= 0", true, 25}, {"left: timer 0 < 0 is false", false, -35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    player->saggerilmesure = player->solgerilmesure = 0;
    const float before = SpringOf(player->gogus).targetPosition;
    ASSERT_GT(before, -35);
    ASSERT_LT(before, 25);
    c.right ? player->SagKolYumrukAtma(nullptr) : player->SolKolYumrukAtma(nullptr);
    const float after = SpringOf(player->gogus).targetPosition;
    EXPECT_GT((after - before) * (c.towards - before), 0) << "moved towards " << c.towards;
  }
}

TEST_F(StrikeSandbox, AfterARightPunchItsUpperArmKeepsTheStrikeAndAfterALeftPunchItIsAtRest) {
  struct Case {
    const char* name;
    bool right;
  } cases[] = {{"right", true}, {"left", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    GameObject* upperArm = c.right ? player->sagOmuzEk.get() : player->solOmuzEk.get();
    const JointDegerleri strike = c.right ? JointDegerleri(player->sagKolJointlerYumruk[3])
                                          : JointDegerleri(player->solKolJointlerYumruk[3]);
    const JointDegerleri rest = c.right ? JointDegerleri(player->sagKolJointler[0]) : JointDegerleri(player->solKolJointler[0]);
    ASSERT_NE(strike.minLimit, rest.minLimit_i);
    c.right ? player->SagKolYumrukAtma(nullptr) : player->SolKolYumrukAtma(nullptr);
    Seconds(0.6f);
    ASSERT_TRUE(player->tekrarYumrukAtabilir) << "the punch is over";
    // The arm drivers rewrite the upper arm's spring every frame; its limits are the punch's alone.
    JointLimits limits = LimitsOf(upperArm);
    EXPECT_FLOAT_EQ(limits.min, c.right ? strike.minLimit : rest.minLimit_i);
    EXPECT_FLOAT_EQ(limits.max, c.right ? strike.maxLimit : rest.maxLimit_i);
  }
}

TEST_F(StrikeSandbox, EachForearmPushesBetweenItsStrikeAndItsRecovery) {
  struct Case {
    const char* name;
    bool right;
  } cases[] = {{"right", true}, {"left", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    GameObject* forearm = c.right ? player->sagKol.get() : player->solKol.get();
    c.right ? player->SagKolYumrukAtma(nullptr) : player->SolKolYumrukAtma(nullptr);
    float onFor = 0;
    bool wasOn = false, backOff = false;
    for (int f = 0; f < 60; ++f) {
      Frames(1);
      if (Pushing(forearm)) {
        onFor += kFrame;
        wasOn = true;
      } else if (wasOn) {
        backOff = true;
      }
    }
    EXPECT_TRUE(wasOn);
    EXPECT_TRUE(backOff) << "the recovery switches it off";
    EXPECT_NEAR(onFor, 0.1f, 2 * kFrame);
  }
}

TEST_F(StrikeSandbox, HeadbuttWindUpsStackAndZeroLengthPhasesStillRunAFrameEach) {
  // Two wind-ups in a row both drive the waist each frame: it bends back faster than under one.
  std::vector<float> bent;
  for (int windUps : {1, 2}) {
    Open();
    for (int i = 0; i < windUps; ++i) player->KafaAtmaGerilme();
    Frames(3);
    bent.push_back(SpringOf(player->gogus).targetPosition);
    EXPECT_EQ(player->vurusSayisi, windUps);
  }
  EXPECT_LT(bent[1], bent[0]) << "nearer -30 with two wind-ups";
  EXPECT_GT(bent[1], -30);

  // Both durations 0: the wind-up's frame bends the waist back as it starts; 0.05 s later the strike's
  // frame throws it forward; the head then pushes for 0.05 s.
  Open();
  player->kafagerilmesure = player->kafavurussure = 0;
  const float before = SpringOf(player->gogus).targetPosition;
  player->KafaAtmaGerilme();
  const float wound = SpringOf(player->gogus).targetPosition;
  EXPECT_LT(wound, before) << "one wind-up frame towards -30";
  EXPECT_TRUE(player->kafaAtiyor);
  float struck = wound;
  bool headPushed = false;
  for (int f = 0; f < 6 && !headPushed; ++f) {
    Frames(1);
    headPushed = Pushing(player->kafa);
    struck = SpringOf(player->gogus).targetPosition;
  }
  EXPECT_TRUE(headPushed) << "one strike frame, then the head's pusher";
  EXPECT_GT(struck, wound) << "the strike's frame towards 90";
  Seconds(0.1f);
  EXPECT_FALSE(Pushing(player->kafa)) << "off as the recovery starts";
  Seconds(0.35f);
  EXPECT_FALSE(player->kafaAtiyor);
  EXPECT_TRUE(player->tekrarKafaAtabilir);
  EXPECT_EQ(player->punchCount(), 1) << "the recovery counts it";
  JointLimits waist = LimitsOf(player->gogus);
  EXPECT_FLOAT_EQ(waist.min, -30);
  EXPECT_FLOAT_EQ(waist.max, 30);
}

TEST_F(StrikeSandbox, AKickAskedForDuringAKickOnlyMarksItInTheAirAndPlaysThePlayersEffects) {
  struct Case {
    const char* name;
    bool players;
  } cases[] = {{"the player's fighter", true}, {"an opponent", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    PlayerController_A& f = c.players ? *player : *opponent;
    f.tekmeAtabilir = false;
    f.tekme_havada = false;
    const Vector3 velocity = f.body()->velocity();
    f.TekmeAt(&(c.players ? opponent : player)->transform());
    EXPECT_TRUE(f.tekme_havada);
    EXPECT_FALSE(f.IsInvoking(&PlayerController_A::TekmeBasla)) << "no leap";
    EXPECT_EQ(f.vurusSayisi, 0);
    EXPECT_FLOAT_EQ(f.body()->velocity().y, velocity.y) << "no impulse";
    EXPECT_EQ(GameManager_A::gameManager->SlowMotionRunning(), c.players) << "slow motion for the player's only";
    EXPECT_EQ(Time::timeScale, c.players ? GameManager_A::gameManager->slowdownfactor : 1.0f);
    Time::timeScale = 1;
  }
}

TEST_F(StrikeSandbox, AKicksSlowMotionEndsWhenTheMatchEndsOrTheSceneGoes) {
  struct Case {
    const char* name;
    std::function<void(StrikeSandbox&)> end;
  } cases[] = {
      {"the match ends", [](StrikeSandbox& s) {
         // One fighter left: the match manager ends the match in its next frame.
         GameManager_A* gm = GameManager_A::gameManager;
         gm->gameStarted = true;
         gm->allPlayers.clear();
         gm->allPlayers.push_back(s.player);
         s.Frames(2);
         EXPECT_TRUE(gm->gameOver);
       }},
      {"the scene goes", [](StrikeSandbox& s) { s.world->service<SceneManager>().LoadNow("strike_sandbox"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    opponent->transform().root().SetPosition({0, 0, 30});
    player->TekmeAt(&opponent->transform());
    ASSERT_LT(Time::timeScale, 1.0f);
    Frames(3);
    c.end(*this);
    EXPECT_EQ(Time::timeScale, 1.0f);
  }
}

TEST(KickSteering, PullsThePlayerWith150AndAnOpponentWith100PerSecondAndBrakesAsItArrives) {
  const float dt = 0.02f;
  const kick_steering::Approach approach{8.0f, 4.0f, 0.8f};
  const Vector3 target{0, 0, 4};
  struct Case {
    const char* name;
    Vector3 kicker, velocity;
    bool opponent;
    Vector3 expected;
  } cases[] = {
      {"player, at rest 4 m short", {0, 1, 0}, {0, 0, 0}, false, {0, 0, 150 * dt}},
      {"opponent, at rest 4 m short", {0, 1, 0}, {0, 0, 0}, true, {0, 0, 100 * dt}},
      {"height and falling do not count", {0, 5, 0}, {0, -3, 0}, false, {0, 0, 150 * dt}},
      {"at the top speed", {0, 0, 0}, {0, 0, 8}, false, {0, 0, 0}},
      {"closing in at the approach's own pace", {0, 0, 3}, {0, 0, 4}, false, {0, 0, 0}},
      {"too fast for what is left: brakes to its pace", {0, 0, 3}, {0, 0, 6}, false, {0, 0, -2}},
      {"far too fast: brakes as hard as it pulls", {0, 0, 3}, {0, 0, 8}, false, {0, 0, -150 * dt}},
      {"arrived and sliding: stopped, if the pull suffices", {0, 0, 3.5f}, {0, 0, 1}, true, {0, 0, -1}},
      {"past the target, pulled back", {0, 0, 6}, {0, 0, 0}, false, {0, 0, -150 * dt}},
      {"sideways drift taken out first", {0, 0, 3}, {0.5f, 0, 4}, false, {-0.5f, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vector3 v = kick_steering::Step(c.kicker, target, c.velocity, dt, c.opponent, approach);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
  }
}

TEST_F(StrikeSandbox, TheKicksSlamIsOneStepOfAHardPushDownOnTheHips) {
  // An opponent's kick: no slow motion to wait through.
  Open();
  player->transform().root().SetPosition({0, 0, 30});
  Rigidbody* hips = opponent->hips->GetComponent<Rigidbody>();
  // 9000 N for one 0.02 s step on the 60 kg hips, shared with the bodies jointed to them: more than a
  // metre a second downwards at once, where gravity takes at most 0.2 a frame. Judged up to the
  // recovery, whose set-upright moves every body at once.
  const float hard = -0.8f;
  std::vector<int> hardFrames;
  int slamFrame = -1;
  float last = hips->velocity().y;
  opponent->TekmeAt(&player->transform());
  for (int f = 0; f < 60 && (slamFrame < 0 || f <= slamFrame + 10); ++f) {
    Frames(1);
    float now = hips->velocity().y;
    if (now - last < hard) hardFrames.push_back(f);
    last = now;
    if (slamFrame < 0 && opponent->IsInvoking(&PlayerController_A::TekmeToparla)) slamFrame = f;
  }
  ASSERT_GE(slamFrame, 0) << "the strike ended with the slam";
  ASSERT_EQ(hardFrames.size(), 1u);
  EXPECT_GE(hardFrames[0], slamFrame);
  EXPECT_LE(hardFrames[0], slamFrame + 2) << "in the first physics step after it";
}

TEST_F(StrikeSandbox, TheStrikeHintShowsOnceAsAnOpponentFirstStandsInReachAndGivesWayToTheGrabHints) {
  GameObject* panel = nullptr;
  auto openWithHint = [&] {
    Open();
    GameManager_A::gameManager->gameStarted = true;
    panel = world->CreateObject("StrikeHintPanel");
    panel->SetActive(false);
    world->CreateObject("StrikeHint")->AddComponent<VurusIpucu>()->panel = panel;
  };
  // The opponent walks on 0.7 m ahead of the player: in reach, unless it is put far off.
  openWithHint();
  Transform& opponentRoot = opponent->transform().root();
  opponentRoot.SetPosition(opponentRoot.position() + Vector3{0, 0, 30});
  Frames(5);
  EXPECT_FALSE(panel->activeSelf()) << "nobody in reach";

  openWithHint();
  GameManager_A* gm = GameManager_A::gameManager;
  ASSERT_TRUE(gm->tutorial2 && gm->tutorial3);
  gm->tutorial2->SetActive(true);
  Frames(1);
  EXPECT_FALSE(panel->activeSelf()) << "a grab hint holds the strip";
  gm->tutorial2->SetActive(false);
  Frames(1);
  EXPECT_TRUE(panel->activeSelf()) << "an opponent in reach, the strip free";
  EXPECT_TRUE(PlayerPrefs::HasKey(VurusIpucu::kShownKey));
  gm->tutorial3->SetActive(true);
  Frames(1);
  EXPECT_FALSE(panel->activeSelf()) << "the caught hint takes the strip";

  openWithHint();
  Frames(5);
  EXPECT_FALSE(panel->activeSelf()) << "once per player";
}

}  // namespace
