// The grab sandbox run in-process, where the hands and the match manager's panels can be read
// directly: the tutorial pauses of the player's first grab and first time being grabbed, and a right
// hand that lets go taking no one new until its arm has settled.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"  // before the joints, which hold body handles
#include "engine/physics/configurable_joint.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/frontend/Const.hpp"
#include "game/frontend/SFXManager.hpp"
#include "game/grab/Tutunma.hpp"
#include "game/grab/TutunmaDonanimi.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "support/sandbox_scene.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class GrabSandboxScene : public ::testing::Test {
 protected:
  std::unique_ptr<World> world;
  PlayerController_A* player = nullptr;
  PlayerController_A* opponent = nullptr;

  void SetUp() override { PlayerPrefs::DeleteAll(); }
  void TearDown() override {
    Close();
    PlayerPrefs::DeleteAll();
  }

  /// A fresh sandbox; the saved settings are kept, so a tutorial seen in one stays seen in the next.
  void Open() {
    Close();
    Time::Reset();
    Log::SetConsole(false);
    Random::InitState(7);
    brawl::testing::LoadProjectWithSandbox("grab_sandbox");
    world = std::make_unique<World>();
    ASSERT_TRUE(world->service<SceneManager>().LoadNow("grab_sandbox"));
    for (auto* f : world->FindObjectsOfType<PlayerController_A>()) (f->isAI ? opponent : player) = f;
    ASSERT_TRUE(player && opponent);
  }
  void Close() {
    world.reset();
    GameManager_A::gameManager = nullptr;
    player = opponent = nullptr;
    Time::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kFrame);
  }
  /// Frames until the predicate holds, at most `limit`; false if it never did.
  template <typename P> bool FramesUntil(P done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      world->Frame(kFrame);
    }
    return done();
  }
  static Tutunma& Grip(GameObject* hand) { return *hand->GetComponent<Tutunma>(); }
  /// Both tutorials seen, a fresh sandbox, and the player a moment into its walk.
  void OpenWalking() {
    PlayerPrefs::SetInt("tutorial2", 1);
    PlayerPrefs::SetInt("tutorial3", 1);
    Open();
    Frames(18);
  }
  /// A press's grab window, 0.4 s long; true once the player holds the opponent.
  bool PlayerGrabs() {
    for (int i = 0; i < 24; ++i) {
      player->grab = true;
      Frames(1);
      if (opponent->suanBeniTutan.get() == player) return true;
    }
    return false;
  }
  /// Another opponent from the template, far off.
  PlayerController_A* Third() {
    auto* prefab = SceneFile::Template("fighter/opponent");
    if (!prefab || !prefab->root()) return nullptr;
    GameObject* copy = world->Instantiate(*prefab->root(), {20, 0, 20}, Quaternion::identity(), nullptr);
    return copy && copy->transform().childCount() ? copy->transform().GetChild(0)->gameObject().GetComponent<PlayerController_A>()
                                                  : nullptr;
  }
  /// Moves a whole fighter, template root and all, facing along `yaw`.
  static void PutAt(PlayerController_A& f, Vector3 at, float yaw) {
    f.transform().root().SetPosition(at);
    f.transform().root().SetRotation(Quaternion::Euler(0, yaw, 0));
  }
};

bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

TEST_F(GrabSandboxScene, AFirstGrabFreezesTheMatchForACountdownWithItsPanelShownOnlyOnce) {
  struct Case {
    const char* name;
    bool playerGrabs;  // otherwise the opponent, behind the player and facing it, grabs the player
    const char* key;
    int panel;
  } cases[] = {
      {"the player grabs", true, "tutorial2", 2},
      {"the player is grabbed", false, "tutorial3", 3},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    for (bool seen : {false, true}) {
      SCOPED_TRACE(seen ? "second time" : "first time");
      Open();
      if (!c.playerGrabs) PutAt(*opponent, {0, 0, -0.6f}, 0);
      PlayerController_A& holder = c.playerGrabs ? *player : *opponent;
      PlayerController_A& held = c.playerGrabs ? *opponent : *player;
      auto* manager = GameManager_A::gameManager;
      ASSERT_NE(manager, nullptr);
      Ref<GameObject> shown = c.panel == 2 ? manager->tutorial2 : manager->tutorial3;
      Ref<GameObject> other = c.panel == 2 ? manager->tutorial3 : manager->tutorial2;
      ASSERT_TRUE(shown && other && manager->baslangicTimer) << "the sandbox carries the countdown and both panels";

      if (!manager->tutorial) manager->tutorial = world->CreateObject("tutorial");
      manager->tutorial->SetActive(true);  // the first match's steering hint, still up
      if (c.playerGrabs) {
        Frames(18);
        player->grab = true;  // what a press does, for its 0.4 s window
      }
      ASSERT_TRUE(FramesUntil([&] { return held.suanBeniTutan.get() == &holder; }, 300));
      EXPECT_EQ(PlayerPrefs::HasKey(c.key), true);
      double claimed = Time::time;
      EXPECT_FALSE(Shown(shown));

      bool froze = FramesUntil([] { return Time::timeScale == 0; }, 60);
      if (seen) {
        EXPECT_FALSE(froze) << "the saved key keeps the pause from coming back";
        EXPECT_FALSE(Shown(shown));
        continue;
      }
      ASSERT_TRUE(froze);
      EXPECT_NEAR(Time::time - claimed, 0.5, kFrame + 1e-3) << "half a second of game time after the claim";
      std::vector<std::string> counted;
      int frozenFrames = 0;
      while (Time::timeScale == 0 && frozenFrames < 400) {
        ASSERT_TRUE(Shown(shown)) << "frozen frame " << frozenFrames;
        ASSERT_TRUE(manager->baslangicTimer->gameObject().activeInHierarchy());
        EXPECT_FALSE(Shown(other));
        EXPECT_FALSE(Shown(manager->tutorial)) << "one hint at a time";
        const std::string& text = manager->baslangicTimer->text;
        if (counted.empty() || counted.back() != text) counted.push_back(text);
        Frames(1);
        ++frozenFrames;
      }
      EXPECT_EQ(counted, (std::vector<std::string>{"3", "2", "1"}));
      EXPECT_NEAR(frozenFrames, 3 * 60, 2) << "three seconds of real time";
      EXPECT_TRUE(manager->gameStarted);
      Frames(1);
      EXPECT_FALSE(manager->baslangicTimer->gameObject().activeInHierarchy());
      EXPECT_FALSE(Shown(shown)) << "the panel goes with the countdown";
      EXPECT_FALSE(Shown(other));
    }
  }
}

// The right hand keeps the fighter lying at its owner's feet in view: only one both down and lying,
// whether or not another lies elsewhere.
TEST_F(GrabSandboxScene, TheFighterLyingAheadIsChosenOnlyWhenDownAndLying) {
  OpenWalking();
  PutAt(*opponent, {20, 0, -20}, 0);
  GameObject* root = world->CreateObject("standIn");
  GameObject* body = world->CreateObject("body", &root->transform());
  body->layer = opponent->gameObject().layer;
  auto* standIn = body->AddComponent<PlayerController_A>();
  standIn->SetEnabled(false);
  // As high as a fighter lying on its back.
  body->AddComponent<BoxCollider>()->SetSize({0.6f, 0.4f, 0.6f});
  struct Case {
    bool dustu, yatiyor, otherLies, chosen;
  } cases[] = {{true, true, false, true},  {true, false, false, false}, {false, true, false, false},
               {false, false, true, false}, {true, false, true, false}, {true, true, true, true}};
  for (const Case& c : cases) {
    standIn->dustu = c.dustu;
    standIn->yatiyor = c.yatiyor;
    opponent->dustu = opponent->yatiyor = c.otherLies;
    Vector3 forward = player->transform().forward();
    forward.y = 0;
    Vector3 feet = player->transform().position() + forward.normalized() * 0.7f;
    body->transform().SetPosition({feet.x, 0.2f, feet.z});
    Frames(2);  // a fixed step at least
    EXPECT_EQ(player->yerdeki.get() == standIn, c.chosen)
        << "down " << c.dustu << ", lying " << c.yatiyor << ", another lying far off " << c.otherLies;
  }
}

TEST_F(GrabSandboxScene, ARightHandThatLetGoTakesNoOneUntilItsArmHasSettled) {
  PlayerPrefs::SetInt("tutorial2", 1);
  PlayerPrefs::SetInt("tutorial3", 1);
  Open();
  Tutunma& right = Grip(player->sagKolTutucu);
  Frames(18);
  player->grab = true;
  ASSERT_TRUE(FramesUntil([&] { return opponent->suanBeniTutan.get() == player; }, 30));
  ASSERT_TRUE(FramesUntil([&] { return player->kollarhavada; }, 60));

  // The held fighter wakes; its holder's hands let go the frame it is up.
  opponent->uyanis = static_cast<float>(opponent->uyanis_sure) + 0.5f;
  ASSERT_TRUE(FramesUntil([&] { return !right.gameObject().GetComponent<ConfigurableJoint>(); }, 120));
  ASSERT_FALSE(opponent->dustu);
  const double letGo = Time::time;

  // Standing straight ahead again within reach, and wanted, every frame of the settle and after.
  std::set<bool> refusedWhileSettling;
  double claimed = -1;
  for (int frame = 0; frame < 150 && claimed < 0; ++frame) {
    Vector3 forward = player->transform().forward();
    forward.y = 0;
    if (!opponent->dustu && opponent->suanBeniTutan.get() != player)
      opponent->transform().SetPosition(player->transform().position() + forward.normalized() * 0.6f);
    player->grab = true;
    bool settling = right.tutundu;
    Frames(1);
    if (opponent->suanBeniTutan.get() == player) {
      claimed = Time::time;
      refusedWhileSettling.insert(!settling);
    }
  }
  ASSERT_GE(claimed, 0) << "a settled hand grabs again";
  EXPECT_EQ(refusedWhileSettling, std::set<bool>{true}) << "no claim while the arm was settling";
  EXPECT_GE(claimed - letGo, 1.0) << "the right arm settles a second after letting go";
}


TEST_F(GrabSandboxScene, AFighterThatLiftsOrIsHeldByAnotherIsNotTaken) {
  struct Case {
    const char* name;
    std::function<void(PlayerController_A& opponent, PlayerController_A& third)> before;
    bool taken, knockedDown;
  } cases[] = {
      {"free and straight ahead", [](PlayerController_A&, PlayerController_A&) {}, true, true},
      {"lifting someone", [](PlayerController_A& o, PlayerController_A&) { o.kaldiririyor = true; }, false, false},
      // Refused by the hold itself; the touch still knocks it down, as every touch of a grab does.
      {"held by another", [](PlayerController_A& o, PlayerController_A& t) { o.suanBeniTutan = &t; }, false, true},
      // The moment a kick's recovery sets it upright.
      {"kinematic", [](PlayerController_A& o, PlayerController_A&) { o.TumRbKinematikYap(); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWalking();
    PlayerController_A* third = Third();
    ASSERT_NE(third, nullptr);
    c.before(*opponent, *third);
    bool taken = PlayerGrabs();
    Frames(10);
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(Grip(player->sagKolTutucu).HasHoldJoint(), c.taken);
    EXPECT_EQ(opponent->dustu, c.knockedDown);
    SFXManager* sounds = SFXManager::Exists() ? SFXManager::Instance() : nullptr;
    EXPECT_EQ(sounds && sounds->TimesPlayed(Const::grabSFX) > 0, c.taken) << "a grab is heard";
  }
}

TEST_F(GrabSandboxScene, TheReachPullsEachForearmWhoseHandHoldsNothingTowardsTheTarget) {
  // The same seeded frame with and without the reach: the difference is the reach's own pull.
  struct Case {
    const char* name;
    bool rightHolds, lifting;
    bool rightPulled, leftPulled;
  } cases[] = {
      {"both hands free", false, false, true, true},
      {"the right hand holds", true, false, false, true},
      {"lifting", false, true, false, false},
  };
  auto forearmSpeeds = [&](bool reach, const Case& c, Vector3 target) {
    OpenWalking();
    GameObject* aim = world->CreateObject("aim");
    aim->transform().SetPosition(target);
    Grip(player->sagKolTutucu).tutundu = c.rightHolds;
    player->kaldiririyor = c.lifting;
    if (reach) player->TutmakIcinUzan(aim->transform());
    Frames(2);  // a frame of 1/60 s does not always hold a physics step
    return std::pair<Vector3, Vector3>(player->sagKol->GetComponent<Rigidbody>()->velocity(),
                                       player->solKol->GetComponent<Rigidbody>()->velocity());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWalking();
    Vector3 target = player->transform().position() + Vector3(0.3f, 0.4f, 1.5f);
    auto with = forearmSpeeds(true, c, target), without = forearmSpeeds(false, c, target);
    auto check = [&](Vector3 gained, GameObject* forearm, bool pulled, const char* side) {
      Vector3 towards = (target - forearm->transform().position()).normalized();
      if (pulled) EXPECT_GT(Vector3::Dot(gained, towards), 1.0f) << side << " pulled towards the target";
      else EXPECT_LT(gained.magnitude(), 0.1f) << side << " left alone (but for what the other arm passes on)";
    };
    check(with.first - without.first, player->sagKol.get(), c.rightPulled, "right");
    check(with.second - without.second, player->solKol.get(), c.leftPulled, "left");
  }
}

TEST_F(GrabSandboxScene, AHeldFighterTurnsWithItsHolderSmoothlyForASecondThenAtOnce) {
  OpenWalking();
  ASSERT_TRUE(PlayerGrabs());
  const double claimed = Time::time;
  auto heldYaw = [&] { return opponent->transform().eulerAngles().y; };
  auto holderYaw = [&] { return player->transform().eulerAngles().y; };
  // Within the first second the held fighter heads for its holder's heading the short way, at most
  // 300 degrees a second; the holder first reads 0 as 360, which must not send it a whole turn round.
  float gap = std::fabs(Mathf::DeltaAngle(heldYaw(), holderYaw()));
  for (int i = 0; i < 20; ++i) {
    Quaternion before = opponent->transform().rotation();
    Frames(1);
    EXPECT_LE(Quaternion::Angle(before, opponent->transform().rotation()), 300 * Time::deltaTime + 0.05f)
        << "lying down no faster than 300 degrees a second";
    float now = std::fabs(Mathf::DeltaAngle(heldYaw(), holderYaw()));
    EXPECT_LE(now, gap + 0.01f) << "never turning away";
    gap = now;
  }
  // From a second on it takes the holder's heading on the frame the holder turns.
  ASSERT_TRUE(FramesUntil([&] { return Time::time - claimed > 1.2; }, 120));
  ASSERT_EQ(opponent->suanBeniTutan.get(), player);
  for (float yaw : {90.0f, 200.0f}) {
    player->transform().SetLocalEulerAngles({0, yaw, -90});
    Frames(1);
    EXPECT_NEAR(Mathf::DeltaAngle(heldYaw(), holderYaw()), 0.0f, 0.5f) << yaw;
  }
}

// Overhead, a held fighter's name label would float in its holder's: from the grab to the let-go it
// stands one line above the holder's label, whichever way the pair moves, and back over its own body
// once free.
TEST_F(GrabSandboxScene, AHeldFightersNameLabelStandsAboveItsHoldersLabel) {
  OpenWalking();
  ASSERT_TRUE(opponent->takipEdecekObje && player->takipEdecekObje);
  // Free, a label keeps its place above its own body.
  const Vector3 above = player->takipEdecekObje->position() - player->transform().position();
  ASSERT_NEAR((opponent->takipEdecekObje->position() - opponent->transform().position() - above).magnitude(), 0.0f, 1e-3f);
  auto own = [&](PlayerController_A& f) { return f.transform().position() + above; };
  ASSERT_TRUE(PlayerGrabs());
  int lifted = 0;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    ASSERT_EQ(opponent->suanBeniTutan.get(), player);
    lifted += player->kollarhavada;
    Vector3 held = opponent->takipEdecekObje->position(), holder = player->takipEdecekObje->position();
    EXPECT_NEAR((held - holder).x, 0.0f, 1e-3f);
    EXPECT_NEAR((held - holder).z, 0.0f, 1e-3f);
    EXPECT_NEAR((held - holder).y, 1.2f, 1e-3f) << "a line above";
    EXPECT_NEAR((holder - own(*player)).magnitude(), 0.0f, 1e-3f) << "the holder's label stays over its body";
  }
  ASSERT_GT(lifted, 0) << "the case needs the opponent lifted overhead";
  player->KollariSerbestBirak();
  ASSERT_TRUE(FramesUntil([&] { return !opponent->suanBeniTutan; }, 120));
  Frames(1);
  EXPECT_NEAR((opponent->takipEdecekObje->position() - own(*opponent)).magnitude(), 0.0f, 1e-3f);
}

TEST_F(GrabSandboxScene, TheReleasePushActsAtMostOnceEveryTwoSeconds) {
  OpenWalking();
  ASSERT_TRUE(PlayerGrabs());
  ASSERT_TRUE(FramesUntil([&] { return player->kollarhavada; }, 60));
  Tutunma& right = Grip(player->sagKolTutucu);
  Rigidbody* head = opponent->kafa->GetComponent<Rigidbody>();
  LogCapture log;
  struct Step {
    double after;  // seconds after the first release
    int pushes;    // pushes so far
  } steps[] = {{0, 1}, {1.0, 1}, {1.9, 1}, {2.05, 2}, {2.5, 2}};
  const double first = Time::time;
  for (const Step& s : steps) {
    ASSERT_TRUE(FramesUntil([&] { return Time::time - first >= s.after; }, 400));
    right.kafa = head;  // the hand still names what it held, as if it had just let go of it
    player->KollariSerbestBirak();
    EXPECT_EQ(log.Count("FirlatildiPlayer"), s.pushes) << s.after << " s after the first release";
    EXPECT_EQ(SFXManager::Instance()->TimesPlayed(Const::throwSFX), s.pushes) << "each push heard as a throw";
  }
}


TEST_F(GrabSandboxScene, AnOpponentKeepsItsArmsUpWhenItTurnsCarryingSomeone) {
  // The turning pose pulls the shoulders towards this target; carrying, they keep the lift's.
  const Quaternion turning = Quaternion(-0.57f, 0, -0.56f, 0.93f).normalized();
  struct Case {
    const char* name;
    bool carrying;
    bool armsSwingOut;
  } cases[] = {{"turning empty-handed", false, true}, {"turning with the player overhead", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetInt("tutorial2", 1);
    PlayerPrefs::SetInt("tutorial3", 1);
    Open();
    if (c.carrying) {
      PutAt(*opponent, {0, 0, -0.6f}, 0);  // behind the player, facing it: it grabs the player at once
      ASSERT_TRUE(FramesUntil([&] { return player->suanBeniTutan.get() == opponent && opponent->kollarhavada; }, 400));
    } else {
      PutAt(*opponent, {8, 0, 8}, 0);
      Frames(18);
    }
    opponent->currentTarget = &player->transform();  // an opponent turns and walks only with a target
    auto* shoulder = PlayerController_A::Drive(opponent->sagOmuz);
    ASSERT_NE(shoulder, nullptr);
    float yaw = opponent->transform().eulerAngles().y;
    for (int i = 0; i < 30; ++i) {  // half a second of turning, 4 degrees a frame
      yaw += 4;
      opponent->transform().SetLocalEulerAngles({0, yaw, -90});
      Frames(1);
    }
    float fromTurning = Quaternion::Angle(shoulder->targetRotation().normalized(), turning);
    if (c.armsSwingOut) EXPECT_LT(fromTurning, 10.0f);
    else EXPECT_GT(fromTurning, 30.0f);
    if (c.carrying) EXPECT_EQ(player->suanBeniTutan.get(), opponent) << "still carried";
  }
}

}  // namespace

namespace {

/// The fastest any body of these fighters moves over `frames` frames.
float FastestPart(World& world, std::initializer_list<PlayerController_A*> fighters, int frames) {
  float fastest = 0;
  for (int i = 0; i < frames; ++i) {
    world.Frame(kFrame);
    for (auto* f : fighters)
      for (auto* rb : f->transform().root().gameObject().GetComponentsInChildren<Rigidbody>())
        fastest = std::max(fastest, rb->velocity().magnitude());
  }
  return fastest;
}

// Two holders carrying their fighters overhead walk into each other: held bodies pass through held
// bodies and holders, so the meeting is of the holders alone, at walking speeds.
TEST_F(GrabSandboxScene, TwoCarriedPairsWalkingIntoEachOtherFlingNoOne) {
  OpenWalking();
  auto spawn = [&](const char* name, Vector3 at) {
    auto* prefab = SceneFile::Template(name);
    GameObject* copy = world->Instantiate(*prefab->root(), at, Quaternion::Euler(0, 180, 0), nullptr);
    auto* f = copy->transform().GetChild(0)->gameObject().GetComponent<PlayerController_A>();
    TutunmaDonanimi::Donat(*f, 0.3f);  // the kit fits the scene's fighters as it loads
    return f;
  };
  // Facing the player's pair 4 m ahead, with its own victim straight ahead of it.
  PlayerController_A* holder = spawn("fighter/PlayerAI_7", {0, 0, 4});
  PlayerController_A* victim = spawn("fighter/PlayerAI_8", {0, 0, 3.4f});
  for (int i = 0; i < 40; ++i) {
    player->grab = holder->grab = true;
    Frames(1);
  }
  ASSERT_EQ(opponent->suanBeniTutan.get(), player);
  ASSERT_EQ(victim->suanBeniTutan.get(), holder);
  holder->currentTarget = &player->transform();
  float fastest = FastestPart(*world, {player, opponent, holder, victim}, 90);
  EXPECT_LT(fastest, 30.0f);
  EXPECT_EQ(opponent->suanBeniTutan.get(), player) << "both still carried";
  EXPECT_EQ(victim->suanBeniTutan.get(), holder);
}

// An opponent grabbed in the middle of its flying kick: the kick's recovery, a second after the strike,
// set it upright a metre higher while it hung from its holder's hands, and as it came loose the hands'
// joints pulled it back at over a hundred metres a second. Held, it is left where its holder has it.
TEST_F(GrabSandboxScene, AFighterGrabbedDuringItsKickStaysInItsHoldersHandsThroughTheKicksRecovery) {
  struct Case {
    const char* name;
    bool grabbed;
  } cases[] = {{"kicking alone", false}, {"grabbed mid-kick", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenWalking();
    // Kicking back at the player, who grabs it as it comes.
    opponent->TekmeAt(&player->transform());
    if (c.grabbed) {
      ASSERT_TRUE(PlayerGrabs());
    }
    ASSERT_TRUE(FramesUntil([&] { return opponent->IsInvoking(&PlayerController_A::TekmeToparla); }, 120));
    float fastest = FastestPart(*world, {player, opponent}, 150);
    EXPECT_TRUE(opponent->tekmeAtabilir) << "the kick is over";
    EXPECT_FALSE(opponent->tekme_havada);
    EXPECT_EQ(opponent->suanBeniTutan.get() == player, c.grabbed);
    EXPECT_LT(fastest, 30.0f);
    if (c.grabbed) {
      ASSERT_TRUE(player->kollarhavada);
      EXPECT_GT(opponent->transform().position().y, player->transform().position().y + 0.8f) << "still overhead";
    }
  }
}

}  // namespace
