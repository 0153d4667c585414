// A fighter back on its feet stands at its own height again, wherever it lay. The arenas' floors are
// rows of blocks side by side, and the body turns upright about its pivot at the hips with the capsule
// it stands on hanging below: a fighter that got up across the seam of two blocks used to stay sunk in
// the floor, crouched on slack legs, for the rest of the match. Each case brings a fighter onto such a
// seam its own way (one turning on the spot stays upright and never sank: that case keeps it so), gets
// it up and measures how high it stands.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "game/match/AIController.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "support/sandbox_scene.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 50.0f;
// The seam runs along x at z = kSeamZ, on a platform whose top is kTop above the scene's own floor.
constexpr float kSeamX = 30, kSeamZ = 30, kTop = 1.0f;
// Standing, the pivot is this high above the floor at scale 1.
constexpr float kStandingHeight = 0.945f;

class FighterGettingUp : public ::testing::Test {
 public:
  std::unique_ptr<World> world;

  void TearDown() override { Close(); }

  void Open(const std::string& scene) {
    Close();
    Time::Reset();
    Log::SetConsole(false);
    Random::InitState(7);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("tutorial2", 1);  // no grab tutorial pausing the world
    PlayerPrefs::SetInt("tutorial3", 1);
    brawl::testing::LoadProjectWithSandbox("grab_sandbox");
    world = std::make_unique<World>();
    ASSERT_TRUE(world->service<SceneManager>().LoadNow(scene));
    // Two floor blocks side by side, as the arenas are built.
    for (float side : {-1.0f, 1.0f}) {
      GameObject* block = world->CreateObject("block");
      block->transform().SetPosition({kSeamX, kTop - 0.5f, kSeamZ + side});
      block->AddComponent<BoxCollider>()->SetSize({8, 1, 2});
    }
    Frames(30);
  }
  void Close() {
    world.reset();
    GameManager_A::gameManager = nullptr;
    PlayerPrefs::DeleteAll();
    Time::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kFrame);
  }
  PlayerController_A* Fighter(int number) {
    for (auto* f : world->FindObjectsOfType<PlayerController_A>())
      if (f->number == number) return f;
    return nullptr;
  }
  /// Moves a whole fighter, as it lies or stands, so that its pivot comes over `at` (height kept relative
  /// to the floor it was on, now the platform's top).
  static void MoveOnto(PlayerController_A& f, Vector3 at) {
    Vector3 pivot = f.transform().position();
    Vector3 shift{at.x - pivot.x, kTop, at.z - pivot.z};
    f.transform().root().SetPosition(f.transform().root().position() + shift);
  }
  /// Moves a whole fighter across, so that its pivot comes over `at`, at the height it has.
  static void Slide(PlayerController_A& f, Vector3 at) {
    Vector3 pivot = f.transform().position();
    f.transform().root().SetPosition(f.transform().root().position() + Vector3{at.x - pivot.x, 0, at.z - pivot.z});
  }
  /// Height of the pivot above the platform, as a share of the fighter's standing height.
  static float StandingShare(PlayerController_A& f) {
    return (f.transform().position().y - kTop) / (kStandingHeight * f.transform().lossyScale().x);
  }
};

TEST_F(FighterGettingUp, StandsAtItsHeightAgainWhereverItLayOrTurned) {
  struct Case {
    const char* what;
    const char* scene;
    // Brings fighter 1 down (or not) and over the seam; returns false when the set-up failed.
    std::function<bool(FighterGettingUp&, PlayerController_A& other, PlayerController_A& f)> lay;
    bool getsUp;
  };
  const Case cases[] = {
      {"got up from lying", "sandbox",
       [](FighterGettingUp& t, PlayerController_A&, PlayerController_A& f) {
         t.Frames(1);
         MoveOnto(f, {kSeamX, 0, kSeamZ});
         t.Frames(20);
         f.GetComponent<AIController>()->SetEnabled(false);
         f.Dusus_yumruk();
         t.Frames(2);
         f.hips->GetComponent<Rigidbody>()->SetVelocity({4, 0, 0});  // topples along the seam
         t.Frames(100);
         Slide(f, {kSeamX, 0, kSeamZ});
         t.Frames(30);
         return f.yatiyor && std::fabs(f.transform().position().z - kSeamZ) < 0.1f;
       },
       true},
      {"turned on the spot", "sandbox",
       [](FighterGettingUp& t, PlayerController_A&, PlayerController_A& f) {
         MoveOnto(f, {kSeamX, 0, kSeamZ});
         t.Frames(20);
         // Its own driver off, the agent points across the pelvis, so it turns where it stands.
         f.GetComponent<AIController>()->SetEnabled(false);
         f.currentTarget = &f.agent.get()->gameObject().transform();
         int turning = 0;
         for (int i = 0; i < 100; ++i) {
           Vector3 ahead = f.hips->transform().forward();
           float yaw = std::atan2(ahead.x, ahead.z) * Mathf::Rad2Deg + 90;
           f.agent->SetPosition(f.transform().position());
           f.agent->SetRotation(Quaternion::Euler(0, yaw, 0));
           t.Frames(1);
           turning += f.donuyor;
         }
         f.currentTarget = nullptr;  // and then stands where it turned
         return turning > 90;
       },
       false},
      {"after a hold ended", "grab_sandbox",
       [](FighterGettingUp& t, PlayerController_A& holder, PlayerController_A& f) {
         t.Frames(18);
         bool held = false;
         for (int i = 0; i < 24 && !held; ++i) {
           holder.grab = true;
           t.Frames(1);
           held = f.suanBeniTutan.get() == &holder;
         }
         if (!held) return false;
         for (int i = 0; i < 60 && !holder.kollarhavada; ++i) t.Frames(1);
         holder.KollariSerbestBirak();
         for (int i = 0; i < 150 && !f.yatiyor; ++i) t.Frames(1);
         t.Frames(60);  // lying still, wherever the drop left it
         MoveOnto(f, {kSeamX, 0, kSeamZ});
         t.Frames(75);
         Slide(f, {kSeamX, 0, kSeamZ});
         t.Frames(10);
         return f.yatiyor && f.dustu && std::fabs(f.transform().position().z - kSeamZ) < 0.1f;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.scene);
    PlayerController_A* holder = Fighter(0);
    PlayerController_A* f = Fighter(1);
    ASSERT_TRUE(holder && f);
    ASSERT_TRUE(c.lay(*this, *holder, *f)) << "the set-up did not bring the fighter where the case needs it";
    if (c.getsUp) {
      ASSERT_LT(StandingShare(*f), 0.5f) << "lying before it gets up";
      f->Kalkis();
    }
    float lowest = 1e9f;
    for (int i = 0; i < 150; ++i) {  // three seconds
      Frames(1);
      if (i >= 75) lowest = std::min(lowest, StandingShare(*f));  // from 1.5 s on
    }
    EXPECT_FALSE(f->dustu);
    EXPECT_GT(lowest, 0.95f) << "standing at " << lowest << " of its height";
  }
}

// Held upright, a fighter is lifted back out of the floor it stood on, and no further. One that walked
// into a hole and tipped against its side had no floor below, yet the hold lifted it by its own tilt
// every frame, and it hung there, sunk to its shoulders, out of everyone's reach for the rest of the
// match. Here the tip comes each frame by hand, over the floor and far above it.
TEST_F(FighterGettingUp, IsLiftedByItsTiltOnlyOutOfTheFloor) {
  struct Case {
    const char* what;
    float above;  // pivot height above the floor at the start, in standing heights
    bool falls;
  };
  const Case cases[] = {{"standing on the floor", 1.0f, false}, {"over a deep hole", 8.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open("sandbox");
    PlayerController_A* f = Fighter(1);
    ASSERT_TRUE(f);
    f->GetComponent<AIController>()->SetEnabled(false);
    MoveOnto(*f, {kSeamX, 0, kSeamZ + 0.5f});
    Frames(20);
    Slide(*f, {kSeamX, 0, kSeamZ + 0.5f});
    Vector3 pivot = f->transform().position();
    f->transform().root().SetPosition(f->transform().root().position() +
                                      Vector3{0, kTop + kStandingHeight * c.above - pivot.y, 0});
    float start = StandingShare(*f);
    for (int i = 0; i < 25; ++i) {  // half a second, tipped 20 degrees before every step
      Vector3 e = f->transform().localEulerAngles();
      f->transform().SetLocalEulerAngles({20, e.y, e.z});
      Frames(1);
    }
    float dropped = start - StandingShare(*f);
    if (c.falls)
      EXPECT_GT(dropped, 1.0f) << "held up in the air by its own tilt";
    else
      EXPECT_LT(std::fabs(dropped), 0.1f) << "sank or rose by " << dropped << " of its height";
  }
}

// A fighter caught by its outstretched arms on an edge hung there with its body in the hole, still
// and out of everyone's reach, for the rest of the match. Still with no floor under it (here held in
// the air by hand each step) it goes limp after two seconds and drops; standing still on the floor, or
// held less long, it stays on its feet.
TEST_F(FighterGettingUp, HangingStillOverNoFloorItDropsAfterTwoSeconds) {
  struct Case {
    const char* what;
    bool inTheAir;
    float seconds;  // how long it is kept there
    bool drops;
  };
  const Case cases[] = {{"still in the air for two and a half seconds", true, 2.5f, true},
                        {"still in the air for a second and a half", true, 1.5f, false},
                        {"standing still on the floor", false, 3.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open("sandbox");
    PlayerController_A* f = Fighter(1);
    ASSERT_TRUE(f);
    f->GetComponent<AIController>()->SetEnabled(false);
    MoveOnto(*f, {kSeamX, 0, kSeamZ + 0.5f});
    Frames(20);
    ASSERT_FALSE(f->dustu);
    // Eight metres up, far more than a standing fighter reaches down to the floor.
    Vector3 air = f->transform().root().position() + Vector3{0, 8, 0};
    for (int i = 0; i < static_cast<int>(c.seconds / kFrame) && !f->dustu; ++i) {
      if (c.inTheAir) {
        f->transform().root().SetPosition(air);
        for (auto* body : f->transform().root().gameObject().GetComponentsInChildren<Rigidbody>()) body->SetVelocity({});
      }
      Frames(1);
    }
    EXPECT_EQ(f->dustu, c.drops);
  }
}

// A flying kick slams down on its target and the recovery sets the kicker upright a metre higher: on
// the target's head. Held upright there as on any floor, the two walked round in a circle for minutes,
// neither able to grab the other, and the match never ended. Put standing on another fighter's head it
// (kept over it by hand) goes limp within a second and a half and then drops off to the floor; kept
// beside it, it stays on its feet, and the one below is never knocked down.
TEST_F(FighterGettingUp, StandingOnAnotherFightersHeadItDropsOff) {
  struct Case {
    const char* what;
    Vector3 offset;  // from the pivot of the one below to the pivot of the one on top
    bool dropsOff;
  };
  const Case cases[] = {{"on its head", {0.05f, 2.1f, 0.05f}, true}, {"beside it", {0.8f, 0, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open("sandbox");
    PlayerController_A* below = Fighter(1);
    PlayerController_A* above = Fighter(7);
    ASSERT_TRUE(below && above);
    for (auto* f : {below, above}) {
      f->GetComponent<AIController>()->SetEnabled(false);
      MoveOnto(*f, {kSeamX, 0, kSeamZ + 0.5f});
    }
    Frames(20);
    ASSERT_FALSE(below->dustu || above->dustu);
    Vector3 pivot = above->transform().position(), goal = below->transform().position() + c.offset;
    above->transform().root().SetPosition(above->transform().root().position() + (goal - pivot));
    for (auto* body : above->transform().root().gameObject().GetComponentsInChildren<Rigidbody>()) body->SetVelocity({});
    // Kept there by hand each step, as the walking of the two kept it there in the match.
    for (int i = 0; i < static_cast<int>(1.5f / kFrame) && !above->dustu; ++i) {
      Slide(*above, below->transform().position() + c.offset);
      Frames(1);
    }
    EXPECT_EQ(above->dustu, c.dropsOff);
    EXPECT_FALSE(below->dustu);
    Frames(static_cast<int>(1.5f / kFrame));
    float height = above->transform().position().y - below->transform().position().y;
    if (c.dropsOff)
      EXPECT_LT(height, 0.5f) << "still up on the other fighter";
    else
      EXPECT_NEAR(height, 0, 0.1f);
  }
}

}  // namespace
