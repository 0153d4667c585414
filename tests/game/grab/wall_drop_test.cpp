// A player's fighter that hangs from a wall-hold zone without climbing drops after 500 frames, and the
// cling is over then: it is no longer marked as clinging, so a press opens a grab window again.

#include <gtest/gtest.h>

#include <memory>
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
#include "engine/ui/pointer_events.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/player/TouchKontroller.hpp"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(WallDrop, AfterTheDropTheFighterIsNoLongerClingingAndAPressOpensAGrabWindow) {
  Time::Reset();
  Log::SetConsole(false);
  Random::InitState(7);
  PlayerPrefs::DeleteAll();
  for (const char* key : {"tutorial2", "tutorial3"}) PlayerPrefs::SetInt(key, 1);
  std::vector<std::string> faults;
  ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
  auto world = std::make_unique<World>();
  ASSERT_TRUE(world->service<SceneManager>().LoadNow("grab_sandbox"));
  PlayerController_A* player = nullptr;
  for (auto* f : world->FindObjectsOfType<PlayerController_A>())
    if (!f->isAI) player = f;
  ASSERT_NE(player, nullptr);
  // The zone where the player's left hand hangs from the start, the opponent far off.
  GameObject* wall = world->Find("WallGrip");
  ASSERT_NE(wall, nullptr);
  wall->transform().SetPosition({-0.6f, 1.0f, 0});
  wall->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  wall->transform().SetLocalScale({1.5f, 5, 2});
  world->Find("Opponent")->transform().SetPosition({20, 0, 20});
  auto* touch = world->FindObjectOfType<TouchKontroller>();
  ASSERT_NE(touch, nullptr);

  int frame = 0, clungAt = -1;
  for (; frame < 120 && clungAt < 0; ++frame) {
    world->Frame(kFrame);
    if (player->duvarda) clungAt = frame;
  }
  ASSERT_GE(clungAt, 0) << "the left hand takes hold of the zone";
  for (; frame < clungAt + 540 && player->duvarda; ++frame) world->Frame(kFrame);
  EXPECT_FALSE(player->duvarda) << "the drop ends the cling";
  EXPECT_NEAR(frame - clungAt, 500, 3) << "the drop comes 500 frames after the cling began";
  EXPECT_FALSE(player->dustu) << "a drop, not a fling";

  player->grab = false;
  PointerEventData press;
  press.position = {270, 480};
  touch->OnPointerDown(press);
  EXPECT_TRUE(player->grab) << "a press opens a grab window again";

  world.reset();
  GameManager_A::gameManager = nullptr;
  PlayerPrefs::DeleteAll();
  Time::Reset();
}

}  // namespace
