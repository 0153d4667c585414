// The grab sandbox run in-process, where the hands and the match manager's panels can be read
// directly: the tutorial pauses of the player's first grab and first time being grabbed, and a right
// hand that lets go taking no one new until its arm has settled.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"  // before the joints, which hold body handles
#include "engine/physics/configurable_joint.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/graphic.hpp"
#include "game/grab/Tutunma.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"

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
    std::vector<std::string> faults;
    ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
    auto list = ProjectSettings::Get().buildList();
    list.push_back("grab_sandbox");
    ProjectSettings::Get().SetBuildList(list);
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

}  // namespace
