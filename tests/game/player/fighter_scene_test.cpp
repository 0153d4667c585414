// The fighters of the sandbox, run in-process so their joints, bodies and sensors can be read directly:
// knock-down and waking, the touch controller's steering values, growth, the arm swing, head wobble and
// leg stiffness, the wall-proximity sensor and the ground marker.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/hinge_joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/pointer_events.hpp"
#include "game/frontend/Const.hpp"
#include "game/frontend/SFXManager.hpp"
#include "game/match/AIController.hpp"
#include "game/match/EliminationZones.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/TouchKontroller.hpp"
#include "game/player/wall_ground_sensors.hpp"

using namespace engine;

namespace {

class SandboxScene : public ::testing::Test {
 protected:
  std::unique_ptr<World> world;

  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
    Random::InitState(7);
    PlayerPrefs::DeleteAll();  // no matches won: the easiest wake-up counts
    std::vector<std::string> faults;
    ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
    world = std::make_unique<World>();
    world->service<SceneManager>().LoadNow("sandbox");
    Frames(30);  // past registration and the set-up's short delays
  }
  void TearDown() override {
    world.reset();
    GameManager_A::gameManager = nullptr;
    PlayerPrefs::DeleteAll();
    Time::Reset();
  }

  /// A fresh sandbox for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }
  /// Frames of exactly one fixed step each.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(Time::fixedDeltaTime);
  }
  PlayerController_A& Fighter(int number) {
    for (auto* f : world->FindObjectsOfType<PlayerController_A>())
      if (f->number == number) return *f;
    ADD_FAILURE() << "no fighter numbered " << number;
    return *world->FindObjectsOfType<PlayerController_A>().front();
  }
  TouchKontroller& Touch() { return *world->FindObjectsOfType<TouchKontroller>().front(); }
  std::vector<float> Masses(PlayerController_A& f) {
    std::vector<float> out;
    for (auto* body : f.GetComponentsInChildren<Rigidbody>(true)) out.push_back(body->mass());
    return out;
  }
  static HingeJoint* HingeOf(GameObject* part) { return PlayerController_A::Hinge(part); }
  /// Moves a whole fighter, template root and all.
  static void PutAt(PlayerController_A& f, Vector3 at) { f.transform().root().SetPosition(at); }
  static PointerEventData At(float x, float y) {
    PointerEventData e;
    e.position = {x, y};
    return e;
  }
  void TapTouch() {
    Touch().OnPointerDown(At(270, 480));
    Touch().OnPointerUp(At(270, 480));
  }
};

void ExpectMassesScaled(const std::vector<float>& now, const std::vector<float>& before, float factor,
                        const std::string& what) {
  ASSERT_EQ(now.size(), before.size());
  for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i], before[i] * factor, before[i] * 1e-4f) << what << " body " << i;
}

TEST_F(SandboxScene, KnockedDownTwiceLightensOnceAndGettingUpRestoresOnce) {
  struct Case {
    const char* name;
    void (PlayerController_A::*first)();
    void (PlayerController_A::*second)();
  } cases[] = {{"grabbed twice", &PlayerController_A::Dusus, &PlayerController_A::Dusus},
               {"grabbed then struck", &PlayerController_A::Dusus, &PlayerController_A::Dusus_yumruk},
               {"struck then grabbed", &PlayerController_A::Dusus_yumruk, &PlayerController_A::Dusus}};
  const int opponents[] = {1, 7, 8};
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto& c = cases[i];
    auto& f = Fighter(opponents[i]);
    auto full = Masses(f);
    (f.*c.first)();
    Frames(3);
    (f.*c.second)();
    Frames(3);
    ExpectMassesScaled(Masses(f), full, 0.2f, c.name);
    f.Kalkis();
    Frames(30);
    ExpectMassesScaled(Masses(f), full, 1.0f, std::string(c.name) + ", up");
    f.Kalkis();  // a second get-up finds the body at full weight
    Frames(30);
    ExpectMassesScaled(Masses(f), full, 1.0f, std::string(c.name) + ", up twice");
  }
}

TEST_F(SandboxScene, AWalkingFighterOffTheFloorFallsFreely) {
  // The floor is 240 m wide: 200 m out there is none. Walking tops up the pace, not the fall; at a pace
  // under the top-up's threshold it tops up every step, as for a fighter walking into a wall.
  auto& me = Fighter(0);
  me.ileriForce = 2.0f;
  PutAt(me, {200, 6, 200});
  Frames(30);  // 0.6 s: about 5.9 m/s in free fall
  auto* hips = me.hips->GetComponent<Rigidbody>();
  EXPECT_LT(hips->velocity().y, -4.0f) << "falling, not floating down";
}

TEST_F(SandboxScene, AnOpponentTurnsOnTheSpotOnlyWhenItsAgentPointsAway) {
  // Its own driver switched off, the agent is set by hand: straight ahead of the pelvis, then across.
  auto& f = Fighter(1);
  auto* driver = f.GetComponent<AIController>();
  ASSERT_TRUE(driver && f.agent);
  driver->SetEnabled(false);
  f.currentTarget = &f.agent.get()->gameObject().transform();
  struct Case {
    float turn;  // degrees between the pelvis's heading and the agent's
    bool turning;
  } cases[] = {{0, false}, {5, false}, {90, true}, {-90, true}};
  for (auto c : cases) {
    int turning = 0;
    for (int i = 0; i < 10; ++i) {
      Vector3 ahead = f.hips->transform().forward();
      ahead.y = 0;
      float yaw = std::atan2(ahead.x, ahead.z) * 57.29578f + c.turn;
      f.agent->SetPosition(f.transform().position());
      f.agent->SetRotation(Quaternion::Euler(0, yaw, 0));
      Frames(1);
      turning += f.donuyor;
    }
    EXPECT_EQ(turning, c.turning ? 10 : 0) << c.turn << " degrees";
  }
}

TEST_F(SandboxScene, WithoutTapsOpponentsGetUpAndThePlayerOnlyAfterLyingAloneLong) {
  // The opponent wakes step by step; the player's fighter only by taps, or once it has lain untapped
  // and unheld for untappedWakeSeconds.
  auto& me = Fighter(0);
  auto& opponent = Fighter(1);
  me.Dusus();
  opponent.Dusus();
  const float alone = me.untappedWakeSeconds;
  Frames(static_cast<int>((alone - 0.5f) * 50));
  EXPECT_TRUE(me.dustu) << "still down just before " << alone << " s";
  Frames(2 * 50);
  EXPECT_FALSE(me.dustu) << "up after lying alone " << alone << " s";
  Frames(30 * 50);
  EXPECT_FALSE(opponent.dustu) << "the opponent needs " << opponent.uyanis_sure << " wake steps";
}

TEST_F(SandboxScene, ThePlayerHeldUntappedGetsUpAfterTheSameWaitCountedFromTheHold) {
  // A carrier can stay stuck turning on the spot with its victim overhead; an opponent held so wakes
  // and gets away, and the idle player's fighter held the match for minutes. Held, it waits as long as
  // lying alone, counted from the moment the hold began.
  struct Case {
    const char* what;
    float heldAfter;  // seconds down before the hold begins
  } cases[] = {{"held at once", 0}, {"held after lying six seconds", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    auto& me = Fighter(0);
    auto& holder = Fighter(1);
    holder.GetComponent<AIController>()->SetEnabled(false);
    me.Dusus();
    const float alone = me.untappedWakeSeconds;
    Frames(static_cast<int>(c.heldAfter * 50));
    auto holdFor = [&](float seconds) {
      for (int i = 0; i < static_cast<int>(seconds * 50) && me.dustu; ++i) {
        me.suanBeniTutan = &holder;
        Frames(1);
      }
    };
    holdFor(alone - 0.5f);
    EXPECT_TRUE(me.dustu) << "still down just before " << alone << " s of the hold";
    holdFor(2);
    EXPECT_FALSE(me.dustu) << "up after " << alone << " s held untapped";
  }
}

TEST_F(SandboxScene, TapsWhileDownCountLeakAndNeverWakeAFighterThatSlid) {
  auto& me = Fighter(0);
  ASSERT_EQ(me.uyanis_sure, 4);
  me.kaydir = true;
  me.Dusus();
  Frames(2);
  for (int i = 0; i < 8; ++i) {
    TapTouch();
    Frames(3);
  }
  EXPECT_GT(me.uyanis, 3.0f) << "taps still count";
  EXPECT_LT(me.uyanis, 5.0f) << "a tap adds one only while the count is below what is needed";

  // Without taps the count leaks 0.01 a frame.
  float before = me.uyanis;
  Frames(25);
  EXPECT_NEAR(before - me.uyanis, 0.25f, 1e-4f);
  Frames(100);
  EXPECT_TRUE(me.dustu) << "a fighter that slid into a knock-out zone never gets up";
}

TEST_F(SandboxScene, SteeringMovementIsPerStepAndOnlyDragsTurn) {
  auto& me = Fighter(0);
  auto& touch = Touch();
  for (bool turning : {false, true}) {
    me.donuyor = turning;
    touch.OnPointerDown(At(270, 480));
    Frames(1);
    touch.OnPointerUp(At(270, 480));
    Frames(1);
    EXPECT_EQ(me.donuyor, turning) << "a press and release without a drag leave turning alone";
    EXPECT_EQ(me.x, 0.0f);
  }

  touch.OnPointerDown(At(270, 480));
  touch.OnBeginDrag(At(280, 480));
  touch.OnDrag(At(330, 480));
  EXPECT_TRUE(me.donuyor);
  EXPECT_NEAR(me.angle, 90, 1e-3f);
  Frames(1);
  EXPECT_GT(me.x, 0.0f) << "the finger moved right during this step";
  Frames(1);
  EXPECT_EQ(me.x, 0.0f) << "no movement during this step";
  EXPECT_TRUE(me.donuyor) << "holding still after a drag keeps turning";
  touch.OnEndDrag(At(330, 480));
  EXPECT_FALSE(me.donuyor);
}

TEST_F(SandboxScene, GrowthBouncesOnlyWhileTheGrownScaleIsAtMost6Point7) {
  struct Case {
    int number;
    float scale;
    bool bounce;
  } cases[] = {{7, 1.0f, true}, {8, 6.3f, true}, {1, 6.5f, false}, {0, 7.0f, false}};
  std::vector<PlayerController_A*> fighters;  // held directly: the growth hides them for a moment
  for (auto c : cases) {
    fighters.push_back(&Fighter(c.number));
    fighters.back()->transform().SetLocalScale({c.scale, c.scale, c.scale});
  }
  Frames(2);
  std::vector<float> peak(std::size(cases), 0);
  for (auto* f : fighters) f->KafaVeKollarBuyut();
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    for (size_t i = 0; i < fighters.size(); ++i) peak[i] = std::max(peak[i], fighters[i]->transform().localScale().x);
  }
  for (size_t i = 0; i < fighters.size(); ++i) {
    auto c = cases[i];
    float grown = fighters[i]->transform().localScale().x;
    EXPECT_NEAR(grown, c.scale + 0.3f, 1e-3f) << "from " << c.scale;
    EXPECT_EQ(peak[i] > grown + 0.1f, c.bounce) << "from " << c.scale << ", peak " << peak[i];
  }
}

TEST_F(SandboxScene, WalkingSwingsTheElbowsWobblesTheHeadAndStiffensTheLegsWithSpeed) {
  struct Case {
    float spinThreshold;  // above which the arm swing goes slack
    bool elbowSpring;
  } cases[] = {{3.0f, true}, {-1.0f, false}};
  for (auto c : cases) {
    Restart();
    auto& me = Fighter(0);
    auto& idle = Fighter(1);
    me.donusAngularVelocityTreshold = c.spinThreshold;
    std::set<int> elbowTargets;
    float strongestElbow = 0, weakestLeg = 1e9f;
    for (int frame = 0; frame < 100; ++frame) {
      Frames(1);
      for (auto* arm : {me.sagKol.get(), me.solKol.get()}) {
        auto spring = HingeOf(arm)->spring();
        EXPECT_GE(spring.targetPosition, -10.0f);
        EXPECT_LE(spring.targetPosition, 60.0f);
        elbowTargets.insert(static_cast<int>(std::lround(spring.targetPosition)));
        if (frame > 50) strongestElbow = std::max(strongestElbow, spring.spring);  // both arms have swung
      }
      auto head = HingeOf(me.kafa)->spring();
      EXPECT_NEAR(head.targetPosition, 30 * std::sin(5 * static_cast<float>(Time::time)), 0.05f) << "frame " << frame;
      EXPECT_EQ(head.spring, 100);
      if (frame > 10) weakestLeg = std::min(weakestLeg, HingeOf(me.kaval1)->spring().spring);
      // A standing body still settles by a millimetre or so: slack, against well over 100 while walking.
      for (auto* leg : {idle.kaval1.get(), idle.kaval2.get()}) EXPECT_LT(HingeOf(leg)->spring().spring, 1.0f) << "at rest";
    }
    EXPECT_GT(elbowTargets.size(), 10u) << "the elbow targets swing whether or not the springs hold";
    EXPECT_EQ(strongestElbow > 0, c.elbowSpring) << "threshold " << c.spinThreshold;
    EXPECT_GT(weakestLeg, 100.0f) << "a walking fighter's knees are stiff";
  }
}

TEST_F(SandboxScene, TheWallSensorClearsWhenEitherOverlappingGripLeaves) {
  for (const char* leaving : {"tutunma1", "tutunma2"}) {
    Restart();
    auto& f = Fighter(1);
    LogCapture log;
    PutAt(f, {-12, 0.2f, 18.9f});
    Frames(3);
    ASSERT_TRUE(f.duvar) << "two grips in reach";
    EXPECT_GE(log.Count("duvar"), 1);
    GameObject* grip = world->Find(std::string("WallGrips/") + leaving);
    ASSERT_NE(grip, nullptr);
    grip->GetComponent<Collider>()->SetEnabled(false);
    Frames(2);
    EXPECT_FALSE(f.duvar) << leaving << " left; the other grip is still inside";
  }
}

TEST_F(SandboxScene, TheGroundMarkerShowsOnlyWithinAUnitOfTheGround) {
  struct Case {
    float height;
    bool drawn;
  } cases[] = {{0, true}, {5, false}};
  for (auto c : cases) {
    Restart();
    auto& f = Fighter(1);
    auto* marker = f.GetComponentInChildren<YerdeTut>(true);
    ASSERT_NE(marker, nullptr);
    Vector3 at = f.transform().root().position();
    PutAt(f, {at.x, c.height, at.z});
    Frames(1);
    auto* inner = marker->transform().GetChild(0);
    ASSERT_NE(inner, nullptr);
    for (auto* effect : {marker->GetComponent<ParticleSystem>(), inner->gameObject().GetComponent<ParticleSystem>()}) {
      EXPECT_EQ(effect->visible(), c.drawn) << "height " << c.height;
      EXPECT_EQ(effect->renderMode == ParticleRenderMode::Mesh, c.drawn);
      EXPECT_EQ(effect->startLifetime.x, c.drawn ? 1.2f : 0.0f);
      EXPECT_EQ(effect->startLifetime.y, c.drawn ? 1.2f : 0.0f);
      Vector3 down = effect->transform().rotation() * Vector3::forward();
      EXPECT_NEAR(down.y, -1, 1e-4f) << "faces straight down";
    }
    if (c.drawn) {
      Vector3 local = marker->transform().localPosition();
      EXPECT_NEAR(local.x, 0.263f, 1e-5f);
      EXPECT_NEAR(local.y, 0, 1e-5f);
      EXPECT_NEAR(local.z, 0, 1e-5f);
    }
  }
}


TEST_F(SandboxScene, TheForwardProbeSeesFightersOnTheirLayersOnly) {
  PlayerController_A& player = Fighter(0);
  // A stand-in fighter: a root whose child 0 carries the record and a solid box, straight ahead.
  GameObject* root = world->CreateObject("standIn");
  GameObject* body = world->CreateObject("body", &root->transform());
  auto* standIn = body->AddComponent<PlayerController_A>();
  standIn->SetEnabled(false);
  body->AddComponent<BoxCollider>()->SetSize({0.6f, 1.5f, 0.3f});
  struct Case {
    int layer;
    bool seen;
  } cases[] = {{0, false}, {7, false}, {9, true}, {13, true}, {18, true}, {19, false}, {20, true},
               {21, false}, {22, false}, {23, true}, {24, true}, {25, false}};
  for (const Case& c : cases) {
    body->layer = c.layer;
    bool seen = false;
    for (int i = 0; i < 3; ++i) {
      Vector3 forward = player.transform().forward();
      forward.y = 0;
      body->transform().SetPosition(player.transform().position() + forward.normalized() * 0.5f);
      Frames(1);
      seen = player.onumdeki.get() == standIn;
    }
    EXPECT_EQ(seen, c.seen) << "layer " << c.layer;
  }
  // The probe looks through what lies on layer 0 (the arena) to the fighter behind it.
  body->layer = 9;
  GameObject* screen = world->CreateObject("screen");
  screen->AddComponent<BoxCollider>()->SetSize({0.6f, 1.5f, 0.05f});
  for (int i = 0; i < 3; ++i) {
    Vector3 forward = player.transform().forward();
    forward.y = 0;
    screen->transform().SetPosition(player.transform().position() + forward.normalized() * 0.35f);
    screen->transform().SetRotation(player.transform().rotation());
    body->transform().SetPosition(player.transform().position() + forward.normalized() * 0.65f);
    Frames(1);
  }
  EXPECT_EQ(player.onumdeki.get(), standIn) << "seen through the arena's own geometry";
  world->Destroy(screen);
  Frames(1);

  // On a fighter's layer, but its root's child 0 carries no fighter: not a fighter ahead.
  GameObject* first = world->CreateObject("first", &root->transform());
  first->transform().SetSiblingIndex(0);
  for (int i = 0; i < 3; ++i) {
    Vector3 forward = player.transform().forward();
    forward.y = 0;
    body->transform().SetPosition(player.transform().position() + forward.normalized() * 0.5f);
    Frames(1);
  }
  EXPECT_EQ(player.onumdeki.get(), nullptr);
}

TEST_F(SandboxScene, TheForwardProbeSeesAFighterOfTheFirstSizeInFrontOfAGrownOne) {
  // Each elimination credited grows a fighter by 0.3. Grown, it must still see (and so grab) a fighter
  // of the first size standing a hand's breadth in front of it: the probe used to pass over its head.
  const float sizes[] = {1.0f, 1.3f, 1.6f, 1.9f};
  for (float size : sizes) {
    SCOPED_TRACE("grown to " + std::to_string(size));
    Restart();
    PlayerController_A& grown = Fighter(0);
    PlayerController_A& other = Fighter(1);
    other.GetComponent<AIController>()->SetEnabled(false);
    grown.transform().SetLocalScale({size, size, size});
    Frames(25);  // stood up on the floor at its new size
    ASSERT_NEAR(grown.transform().position().y, 0.945f * size, 0.05f * size);
    bool seen = false;
    for (int i = 0; i < 3; ++i) {
      Vector3 forward = grown.transform().forward();
      forward.y = 0;
      // Body to body, 0.25 m apart: both capsules are 0.26 m across at the first size.
      float apart = 0.26f * size + 0.25f + 0.26f;
      Vector3 at = grown.transform().position() + forward.normalized() * apart;
      PutAt(other, {at.x, 0, at.z});
      Frames(1);
      seen = grown.onumdeki.get() == &other;
    }
    EXPECT_TRUE(seen);
  }
}

TEST_F(SandboxScene, AKnockOutFloorPushesWhatEntersAndLeavesAFighterSliding) {
  struct Case {
    const char* name;
    bool sag, fighter;
  } cases[] = {{"a prop, pushed against the floor's right", true, false},
               {"a prop, pushed along the floor's forward", false, false},
               {"a fighter, left lying and sliding", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    GameObject* zone = world->CreateObject("knockOutFloor");
    zone->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // so right and forward are not the world's
    auto* floor = zone->AddComponent<bayilt_zemin>();
    floor->sag = c.sag;
    floor->force = 900;
    Rigidbody* pushed = nullptr;
    Collider* entering = nullptr;
    PlayerController_A* f = nullptr;
    if (c.fighter) {
      f = &Fighter(1);
      pushed = f->body();
      entering = f->GetComponent<CapsuleCollider>();
    } else {
      GameObject* prop = world->CreateObject("prop");
      prop->transform().SetPosition({0, 5, 0});
      pushed = prop->AddComponent<Rigidbody>();
      pushed->SetUseGravity(false);
      pushed->SetMass(3);
      entering = prop->AddComponent<BoxCollider>();
      Frames(1);
    }
    Vector3 before = pushed->velocity();
    floor->OnTriggerEnter(*entering);
    Frames(2);  // one physics step at least
    Vector3 axis = c.sag ? zone->transform().right() * -1.0f : zone->transform().forward();
    float gained = Vector3::Dot(pushed->velocity() - before, axis);
    // A fighter standing on the floor is held by friction; the push shows on a free body.
    if (!c.fighter) EXPECT_NEAR(gained, 900 * Time::fixedDeltaTime / 3, 0.5f) << "a continuous force, once";
    if (f) {
      EXPECT_TRUE(f->dustu && f->kaydir);
      EXPECT_EQ(f->uyanis_sure, 200);
    }
  }
}

TEST_F(SandboxScene, HardKnocksFallsAndEliminationsAreHeard) {
  auto* sounds = SFXManager::Instance();
  ASSERT_NE(sounds->audioSource.get(), nullptr) << "the match manager readies the effects";
  PlayerController_A& a = Fighter(1);
  PlayerController_A& b = Fighter(7);
  auto knock = [&](float speed, Collider* other) {
    Collision hit;
    hit.collider = other;
    hit.relativeVelocity = {speed, 0, 0};
    a.OnCollisionEnter(hit);
  };
  struct Hit {
    const char* name;
    float speed;
    bool otherFighter;
    double wait;  // real seconds since the last knock
    int heard;    // hit sounds so far
  } hits[] = {{"a soft bump", 4, true, 1, 0},        {"a hard knock", 7, true, 1, 1},
              {"another at once", 9, true, 0.05, 1}, {"one more a while later", 7, true, 0.3, 2},
              {"a hard knock on the floor", 9, false, 1, 2}};
  Collider* floor = world->Find("Floor")->GetComponent<BoxCollider>();
  for (const Hit& h : hits) {
    Frames(static_cast<int>(h.wait / Time::fixedDeltaTime + 0.5));
    knock(h.speed, h.otherFighter ? b.GetComponent<CapsuleCollider>() : floor);
    EXPECT_EQ(sounds->TimesPlayed(Const::hitSFX), h.heard) << h.name;
  }

  EXPECT_EQ(sounds->TimesPlayed(Const::fallSFX), 0);
  PutAt(b, {30, -3, 30});  // off any floor, below its top
  Frames(30);
  EXPECT_EQ(sounds->TimesPlayed(Const::fallSFX), 1) << "heard once for the whole fall";
  EXPECT_EQ(sounds->TimesPlayed(Const::eliminatedSFX), 0);
  b.oldu = true;
  Frames(10);
  EXPECT_EQ(sounds->TimesPlayed(Const::eliminatedSFX), 1);
}


TEST_F(SandboxScene, AnOpponentTouchingAFighterDecidesOnAGrabOnceASecond) {
  // The draw is a whole number from 1 to grab_seviye - 1, and only 1 grabs; a decision stands for a
  // second. (The wish is re-decided in the frame the last one lapses, so it changes only at a decision.)
  // The touch is reported every frame: another fighter leaving the volume would clear it.
  struct Case {
    int grabSeviye;
    const char* wish;  // "always", "never", or "sometimes" for a coin flip
  } cases[] = {{2, "always"}, {1000, "never"}, {3, "sometimes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grabSeviye);
    Restart();
    PlayerController_A& opponent = Fighter(1);
    opponent.CancelInvoke(&PlayerController_A::once_el_kalk);  // no hand raises in the way
    opponent.CancelInvoke(&PlayerController_A::el_kaldir);
    Frames(15);
    opponent.grab_seviye = c.grabSeviye;
    GameObject* root = world->CreateObject("standIn");
    GameObject* body = world->CreateObject("body", &root->transform());
    body->AddComponent<PlayerController_A>()->SetEnabled(false);
    auto* box = body->AddComponent<BoxCollider>();
    box->SetIsTrigger(false);
    // Kept beside the opponent's hands, and reported as touching every frame as its trigger volume would.
    auto touch = [&] {
      body->transform().SetPosition(opponent.transform().position() + opponent.transform().right() * 0.5f +
                                    opponent.transform().forward() * 0.6f + Vector3(0, 5, 0));
      opponent.OnTriggerEnter(*box);
    };
    touch();
    Frames(1);
    const double first = Time::time;
    std::vector<double> changes;
    int wanting = 0, frames = 0;
    bool was = opponent.grab;
    for (; frames < static_cast<int>(10.0f / Time::fixedDeltaTime); ++frames) {
      touch();
      Frames(1);
      wanting += opponent.grab;
      if (opponent.grab != was) changes.push_back(Time::time - first);
      was = opponent.grab;
    }
    if (std::string(c.wish) == "always") EXPECT_EQ(wanting, frames);
    if (std::string(c.wish) == "never") EXPECT_EQ(wanting, 0);
    if (std::string(c.wish) == "sometimes") {
      EXPECT_GT(wanting, 0);
      EXPECT_LT(wanting, frames);
      ASSERT_FALSE(changes.empty());
    }
    for (size_t i = 1; i < changes.size(); ++i)
      EXPECT_GE(changes[i] - changes[i - 1], 0.98) << "a decision stands a second, change " << i;
  }
}

}  // namespace
