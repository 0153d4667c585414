// The end-of-match poses and the podium, on fighters made from the shipped templates standing on a
// floor built here: where the winner rises from, its weights, the 200 s pose; the podium figures'
// reactions; the blocks, confetti and win sound of the podium; the win sound's delay.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"  // before the joints, which hold body handles
#include "engine/physics/hinge_joint.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/world.hpp"
#include "game/frontend/SFXManager.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/piernasmov.hpp"
#include "game/results/WinSFX.hpp"
#include "game/results/podium_reactions.hpp"
#include "game/results/siralama.hpp"

using namespace engine;

namespace {

// The usual step. Tests that depend on the frame rate or run for minutes pass their own.
constexpr float kFrame = 1.0f / 60.0f;

// Each test gets its own small world, with a floor whose top is at y 0 and a main camera. Fighter
// places fighters in it, MatchEnded puts them in the state after a match, and Frames or Seconds
// moves time on. The clock, preferences, match manager pointer and sound manager are shared
// between tests, so SetUp prepares them again.
class Stage : public ::testing::Test {
 protected:
  std::unique_ptr<World> world;

  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
    AudioDevice::RequestSilent();
    PlayerPrefs::DeleteAll();
    // The pointer is static and could still refer to a manager from an earlier test's world.
    GameManager_A::gameManager = nullptr;
    std::vector<std::string> faults;
    ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
    world = std::make_unique<World>();
    GameObject* floor = world->CreateObject("Floor");
    // The box is 1 m high and centred at -0.5, which puts its top at y 0. The expected heights
    // below count from there.
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->transform().SetLocalScale({30, 1, 30});
    floor->AddComponent<BoxCollider>();
    GameObject* camera = world->CreateObject("Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0, 2, -8});
    camera->AddComponent<Camera>();
    SFXManager::Instance()->Init();
  }
  void TearDown() override {
    // The world goes first, so anything its objects store while being destroyed is wiped with the
    // rest.
    world.reset();
    PlayerPrefs::DeleteAll();
    Time::Reset();
  }
  /// A fighter from its template, its root at `at`; `record` false switches the record off, as on the
  /// podium, and `reaction` is added to the root.
  template <typename Reaction = void>
  PlayerController_A* Fighter(Vector3 at, bool record = true) {
    PrefabResource* proto = SceneFile::Template("fighter/player");
    EXPECT_TRUE(proto && proto->root());
    GameObject* root = Instantiate(*proto->root(), at, Quaternion::Euler({0, 180, 0}));
    // The controller sits on the root's first child. The root therefore keeps its starting place
    // when the body moves, and tests can compare the two to detect drift.
    auto* f = root->transform().GetChild(0)->gameObject().GetComponent<PlayerController_A>();
    // Switched off before any frame has run, so the controller never gets an update on the podium.
    if (!record) f->SetEnabled(false);
    // With the default void the branch is discarded at compile time, so no component type is
    // needed.
    if constexpr (!std::is_void_v<Reaction>) root->AddComponent<Reaction>();
    return f;
  }
  void Frames(int n, float dt = kFrame) {
    for (int i = 0; i < n; ++i) world->Frame(dt);
  }
  // Adding a half rounds to the nearest frame. Plain truncation could lose one when the division
  // lands just below a whole number: 0.05 s at 60 per second should be 3 frames, not 2.
  void Seconds(float s, float dt = kFrame) { Frames(static_cast<int>(s / dt + 0.5f), dt); }
  // The masses come in hierarchy order, so lists from the same fighter, or from two made from one
  // template, can be compared entry by entry.
  static std::vector<float> Masses(PlayerController_A& f) {
    std::vector<float> out;
    for (auto* body : f.transform().root().gameObject().GetComponentsInChildren<Rigidbody>(true)) out.push_back(body->mass());
    return out;
  }
  /// A match manager whose match has ended: fighters stop walking, as they do when the winner rises.
  void MatchEnded() {
    // The static flag is cleared before the manager is created, and gameOver is set by hand, so no
    // match has to be played.
    GameManager_A::firstt = false;
    world->CreateObject("GameManager")->AddComponent<GameManager_A>()->gameOver = true;
  }
  // Returns a copy, so a stored result keeps the old values while the hinge goes on changing.
  static JointSpring SpringOf(GameObject* part) { return PlayerController_A::Hinge(part)->spring(); }
  bool WinSoundPlaying() { return SFXManager::Instance()->audioSource->isPlaying(); }
};

// Both fighters are lifted to y 2, but the rise starts from different heights. The one that is
// down rises from its own 2, to 5 m plus half its hips; the standing one rises from its parent's
// 0, to 3 m plus half its hips.
TEST_F(Stage, TheWinnerRisesThreeMetresAboveItsOwnHeightWhenDownElseAboveItsParents) {
  struct Case {
    const char* what;
    bool down;
    float expectedBase;  // the height the rise is measured from
  } cases[] = {{"knocked down, thrown up high", true, 2.0f}, {"standing, lifted by a blast", false, 0.0f}};
  MatchEnded();
  float x = -4;
  for (const auto& c : cases) {
    // x is advanced before use, so the fighters stand at 0 and 4 and cannot touch each other.
    PlayerController_A* f = Fighter({x += 4, 0, 0});
    // A third of a second for the fighter to settle on the floor before anything is measured.
    Frames(20);
    if (c.down) {
      f->Dusus();
      Frames(3);
    }
    // The lift comes after the knock-down, so both cases start the rise from the same height and
    // differ only in being down.
    f->transform().SetPosition({x, 2.0f, 0});
    float halfHips = 0.5f * f->hips->GetComponent<CapsuleCollider>()->height();
    f->GameOverKalkis();
    EXPECT_NEAR(f->transform().position().y, c.expectedBase + halfHips + 3.0f, 1e-4f) << c.what;
    EXPECT_NEAR(f->transform().position().x, x, 1e-4f) << c.what;
    EXPECT_TRUE(f->kaldiririyor) << c.what << ": the pose has begun";
    Seconds(4.0f);
    EXPECT_NEAR(f->transform().position().x, x, 0.01f) << c.what << ": held in place";
    EXPECT_GT(f->transform().position().y, 0.6f) << c.what << ": landed on its feet, not in the floor";
  }
}

// The knock-down lightens the body, and the rise must bring each mass back to its value before
// that. The heavy fighter was never lightened, so applying the factor to it would make it five
// times too heavy.
TEST_F(Stage, ALightWinnerGetsEveryMassTimesFiveOnceAHeavyOneKeepsItsWeights) {
  MatchEnded();
  PlayerController_A* heavy = Fighter({-2, 0, 0});
  PlayerController_A* light = Fighter({2, 0, 0});
  Frames(20);
  // Taken before the knock-down. It also serves for the heavy fighter, which comes from the same
  // template.
  auto full = Masses(*light);
  light->Dusus();
  Frames(3);
  ASSERT_LT(light->body()->mass(), 80.0f) << "knocked down, the fighter is lightened";
  heavy->GameOverKalkis();
  light->GameOverKalkis();
  // The first pass looks right after the rise and the second three seconds later, when a repeated
  // restore would show up as five times the weight.
  for (int pass = 0; pass < 2; ++pass) {
    auto now = Masses(*light);
    ASSERT_EQ(now.size(), full.size());
    // The tolerance is relative because dividing and multiplying floats need not give back the
    // exact value. The heavy fighter is compared exactly, since nothing may have touched it.
    for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i], full[i], full[i] * 1e-4f) << "body " << i << ", pass " << pass;
    for (auto* hinge : light->GetComponentsInChildren<HingeJoint>(true)) EXPECT_TRUE(hinge->useSpring());
    EXPECT_EQ(Masses(*heavy), full);
    Seconds(3.0f);  // nothing restores it a second time
  }
}

TEST_F(Stage, After200SecondsOfPoseTheHingesKeepTheLastValuesSet) {
  MatchEnded();
  PlayerController_A* f = Fighter({0, 0, 0});
  Frames(20);
  f->GameOverKalkis();
  // The long step keeps the run to 2111 frames; at 60 per second it would take more than 12,000.
  const float dt = 0.1f;
  Seconds(199.0f, dt);
  float s199 = SpringOf(f->sagKol.get()).spring;
  // One more step, from 199 to 199.1 s, must still raise the spring. This shows that the pose is
  // active until its limit and did not settle earlier.
  Frames(1, dt);
  EXPECT_GT(SpringOf(f->sagKol.get()).spring, s199) << "still stiffening just before 200 s";
  Seconds(2.0f, dt);
  // Copied at about 201 s, just after the pose has stopped, and compared again ten seconds later.
  JointSpring elbow = SpringOf(f->sagKol.get()), waist = SpringOf(f->gogus.get());
  auto limits = PlayerController_A::Hinge(f->sagKol.get())->limits();
  Seconds(10.0f, dt);
  EXPECT_EQ(SpringOf(f->sagKol.get()).spring, elbow.spring);
  EXPECT_EQ(SpringOf(f->sagKol.get()).targetPosition, elbow.targetPosition);
  EXPECT_EQ(SpringOf(f->gogus.get()).spring, waist.spring);
  // Entry 2 of the arm's record is the one this pose works towards: its tp is the target angle and
  // its minLimit the lower limit.
  EXPECT_NEAR(elbow.targetPosition, f->sagKolJointler[2].tp, 0.01f) << "the target reached the pose record's";
  EXPECT_EQ(PlayerController_A::Hinge(f->sagKol.get())->limits().min, limits.min);
  EXPECT_EQ(limits.min, f->sagKolJointler[2].minLimit);
}

// One second is 30 steps for the slow fighter and 60 for the fast one. A fixed amount per frame
// gives twice the growth; an amount scaled by the frame time would give a ratio near 1.
TEST_F(Stage, TheSpringGrowsPerFrameSoAHigherFrameRateStiffensThePoseFaster) {
  MatchEnded();
  PlayerController_A* slow = Fighter({-2, 0, 0});
  PlayerController_A* fast = Fighter({2, 0, 0});
  Frames(20);
  float before = SpringOf(slow->sagKol.get()).spring;
  slow->GameOverKalkis();
  Seconds(1.0f, 1.0f / 30.0f);
  float grownAt30 = SpringOf(slow->sagKol.get()).spring - before;
  // Read again here because the second fighter has been standing for the whole second the first
  // one was measured.
  before = SpringOf(fast->sagKol.get()).spring;
  fast->GameOverKalkis();
  Seconds(1.0f, 1.0f / 60.0f);
  float grownAt60 = SpringOf(fast->sagKol.get()).spring - before;
  EXPECT_NEAR(grownAt60 / grownAt30, 2.0f, 0.1f);
}

// One scene is checked at successive times: just before 1 s nothing has moved, just after it the
// head shakes, and just after 2 s the arms rise. At about 5 s all three figures must still be on
// their feet and in place.
TEST_F(Stage, PodiumFiguresStandOnSteadyShinsOneCheersFromTwoSecondsOneShakesItsHeadFromOne) {
  PlayerController_A* cheering = Fighter<sevinme>({-1.5f, 0, 0}, false);
  PlayerController_A* sulking = Fighter<uzulme>({1.5f, 0, 0}, false);
  PlayerController_A* still = Fighter<uzulme2>({4.5f, 0, 0}, false);
  Frames(1);
  using C = RigidbodyConstraints;
  for (auto* f : {cheering, sulking, still})
    for (auto* shin : {f->kaval1.get(), f->kaval2.get()}) {
      // The locks are read after one frame, once the reactions have had a chance to set them. A
      // lock on Z fails the test just as a missing one on X or Y does.
      auto locks = shin->GetComponent<Rigidbody>()->constraints();
      EXPECT_TRUE(HasFlag(locks, C::FreezeRotationX) && HasFlag(locks, C::FreezeRotationY));
      EXPECT_FALSE(HasFlag(locks, C::FreezeRotationZ));
    }
  // A leg the walk left swung is straightened by the cheer.
  auto* thigh = cheering->p1->GetComponent<HingeJoint>();
  // Only the target angle is changed, to 25, while spring and damper keep their values. The cheer
  // has to bring it back to 0, which is checked after the arms have started to rise.
  thigh->SetSpring({thigh->spring().spring, thigh->spring().damper, 25});
  float arm0 = SpringOf(cheering->sagOmuzEk.get()).spring;
  JointSpring head0 = SpringOf(sulking->kafa.get());
  Seconds(0.9f);
  EXPECT_EQ(SpringOf(sulking->kafa.get()).spring, head0.spring) << "the sulk waits 1 s";
  Seconds(0.2f);
  JointSpring head = SpringOf(sulking->kafa.get());
  EXPECT_EQ(head.spring, 30.0f);
  EXPECT_EQ(head.damper, 0.0f);
  // The target swings between -30 and 30 along a sine of the game time. At about 1.12 s the angle
  // is 30 times the sine of 3.35, near -6.2. It changes by at most 1.5 in a frame, so the
  // tolerance of 2 covers being one frame apart.
  EXPECT_NEAR(head.targetPosition, 30.0f * std::sin(3.0f * static_cast<float>(Time::time)), 2.0f);
  EXPECT_EQ(SpringOf(cheering->sagOmuzEk.get()).spring, arm0) << "the cheer waits 2 s";
  Seconds(1.0f);
  EXPECT_GT(SpringOf(cheering->sagOmuzEk.get()).spring, arm0);
  EXPECT_FALSE(cheering->kaldiririyor) << "the podium pose leaves the lifting flag alone";
  for (auto* driver : {cheering->p1.get(), cheering->p3.get()})
    EXPECT_EQ(driver->GetComponent<HingeJoint>()->spring().targetPosition, 0.0f);
  // The sulking figure's starting value serves here as well, because both heads come from the same
  // template.
  EXPECT_EQ(SpringOf(still->kafa.get()).spring, head0.spring) << "uzulme2 only steadies the shins";
  Seconds(3.0f);
  for (auto* f : {cheering, sulking, still}) {
    // The distance is taken from the root, which stays where the fighter was placed.
    EXPECT_GT(f->transform().position().y, 0.8f) << "standing, not fallen";
    EXPECT_LT(std::abs(f->transform().position().x - f->transform().root().position().x), 0.2f) << "not walking";
  }
}

// The fighter's upper-arm hinges turn about mirrored axes: the cheer raises both arms alike only when
// the right arm takes its record's target mirrored. Measured on the bodies: both hands as high, as far
// in front of the chest and as far out to either side, and raised above where they hang at rest.
TEST_F(Stage, TheWinnersAndThePodiumCheerRaiseBothArmsAlike) {
  struct Case {
    const char* who;
    bool podium;
  } cases[] = {{"the winner in the arena", false}, {"a cheering podium figure", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    world = std::make_unique<World>();
    // Running the setup again gives each case its own clock and a null manager, so the ended match
    // of the winner's case does not reach the podium's.
    SetUp();
    if (!c.podium) MatchEnded();
    PlayerController_A* f = c.podium ? Fighter<sevinme>({0, 0, 0}, false) : Fighter({0, 0, 0});
    Frames(20);
    // The hands are taken in the chest's own axes, because the fighter is turned round and may
    // sway, so world x is no measure of left and right.
    auto handsIn = [&](PlayerController_A& fighter) {
      Transform& chest = fighter.gogus->transform();
      return std::pair{chest.InverseTransformPoint(fighter.sagKolTutucu->transform().position()),
                       chest.InverseTransformPoint(fighter.solKolTutucu->transform().position())};
    };
    // How far below the body's centre the hands hang at rest.
    const float restBelow = f->transform().position().y - f->sagKolTutucu->transform().position().y;
    // The podium figure starts cheering by itself after 2 s. The winner's pose begins only with
    // this call.
    if (!c.podium) f->GameOverKalkis();
    // Long enough for both: the cheer waits 2 s and then has about 3 s left to lift the arms.
    Seconds(5.0f);
    auto [right, left] = handsIn(*f);
    const float rightY = f->sagKolTutucu->transform().position().y, leftY = f->solKolTutucu->transform().position().y;
    EXPECT_NEAR(rightY, leftY, 0.05f) << "both hands as high";
    // In the chest's own axes the body is mirrored across its x = 0 plane.
    EXPECT_NEAR(right.x, -left.x, 0.05f);
    EXPECT_NEAR(right.y, left.y, 0.05f);
    EXPECT_NEAR(right.z, left.z, 0.05f);
    // Measured from the lower hand and relative to the body, so neither one raised arm nor a body
    // that merely stands higher can pass. The hand must hang at least 0.2 m less far below the
    // centre than at rest.
    EXPECT_LT(f->transform().position().y - std::min(rightY, leftY), restBelow - 0.2f) << "raised";
  }
}

// The stages are checked at 0.95 s, 1.45 s and 2.05 s: before the growth, during it, and after the
// confetti and sound have started. A last look 30 s later finds the final heights.
TEST_F(Stage, PodiumBlocksGrowFromOneSecondTallestFirstThenConfettiAndTheWinSoundAtTwo) {
  GameObject* podium = world->CreateObject("Podyum");
  // The podium stays inactive until its blocks and confetti are assigned, so siralama never runs
  // with an unfilled list.
  podium->SetActive(false);
  auto* p = podium->AddComponent<siralama>();
  for (int i = 0; i < 3; ++i) {
    GameObject* block = world->CreateObject("Blok" + std::to_string(i), &podium->transform());
    block->transform().SetLocalScale({0.0125f, 0.001f, 0.0125f});
    p->zemin.emplace_back(&block->transform());
  }
  GameObject* confetti = world->CreateObject("Konfeti", &podium->transform());
  confetti->SetActive(false);
  p->confettis = confetti;
  podium->SetActive(true);
  Seconds(0.95f);
  EXPECT_FALSE(p->zemin_deg);
  EXPECT_EQ(p->zemin[0]->localScale().y, 0.001f);
  Seconds(0.5f);
  EXPECT_TRUE(p->zemin_deg);
  EXPECT_FALSE(confetti->activeSelf());
  EXPECT_FALSE(WinSoundPlaying());
  // All blocks start at 0.001, so their order while growing shows the different speeds or targets,
  // with block 0 ahead.
  float y0 = p->zemin[0]->localScale().y, y1 = p->zemin[1]->localScale().y, y2 = p->zemin[2]->localScale().y;
  EXPECT_GT(y0, y1);
  EXPECT_GT(y1, y2);
  EXPECT_GT(y2, 0.001f);
  EXPECT_EQ(p->zemin[0]->localScale().x, 0.0125f) << "only the height changes";
  Seconds(0.6f);
  EXPECT_TRUE(confetti->activeSelf());
  EXPECT_TRUE(WinSoundPlaying());
  // The blocks get ample time to reach 0.01, 0.007 and 0.004. The small tolerance allows for a
  // height that stops just short of its target.
  Seconds(30.0f);
  EXPECT_NEAR(p->zemin[0]->localScale().y, 0.01f, 1e-5f);
  EXPECT_NEAR(p->zemin[1]->localScale().y, 0.007f, 1e-5f);
  EXPECT_NEAR(p->zemin[2]->localScale().y, 0.004f, 1e-5f);
}

// The delay counts from the moment of showing. In the last row the banner is hidden at 0.5 s and
// checked at 1.5 s, half a second after the sound would have been due, and nothing may be playing.
TEST_F(Stage, TheWinSoundPlaysItsDelayAfterEachShowingAndHidingFirstDropsIt) {
  struct Case {
    const char* what;
    float delay;
    float hideAfter;  // < 0: stays shown
    float lookAt;
    bool playing;
  } cases[] = {{"delay 0, one frame on", 0.0f, -1, kFrame, true},
               {"delay 1, not yet", 1.0f, -1, 0.9f, false},
               {"delay 1, after it", 1.0f, -1, 1.05f, true},
               {"hidden before the delay", 1.0f, 0.5f, 1.5f, false}};
  for (const auto& c : cases) {
    // All cases share one audio source, so a sound left over from the previous row would look like
    // one from this banner.
    SFXManager::Instance()->audioSource->Stop();
    GameObject* banner = world->CreateObject(c.what);
    // Inactive before the component is added, so the delay is already set when the banner is first
    // shown.
    banner->SetActive(false);
    banner->AddComponent<WinSFX>()->delay = c.delay;
    Frames(1);
    banner->SetActive(true);
    EXPECT_FALSE(WinSoundPlaying()) << c.what << ": nothing at the moment of showing";
    if (c.hideAfter >= 0) {
      Seconds(c.hideAfter);
      banner->SetActive(false);
      // Only the remaining time is played, so lookAt always counts from the showing: 0.5 s shown
      // and 1.0 s hidden make 1.5 s.
      Seconds(c.lookAt - c.hideAfter);
    } else {
      Seconds(c.lookAt);
    }
    EXPECT_EQ(WinSoundPlaying(), c.playing) << c.what;
    world->Destroy(banner);
  }
  // Each showing plays once more.
  SFXManager::Instance()->audioSource->Stop();
  GameObject* again = world->CreateObject("again");
  again->SetActive(false);
  again->AddComponent<WinSFX>()->delay = 0.5f;
  again->SetActive(true);
  Seconds(0.6f);
  EXPECT_TRUE(WinSoundPlaying());
  // Stopping the sound first means that anything heard below can only come from the second
  // showing.
  SFXManager::Instance()->audioSource->Stop();
  again->SetActive(false);
  // Hidden and shown again with no frame between, and the 0.5 s delay must still start over and
  // play the sound again.
  again->SetActive(true);
  Seconds(0.6f);
  EXPECT_TRUE(WinSoundPlaying());
}

}  // namespace
