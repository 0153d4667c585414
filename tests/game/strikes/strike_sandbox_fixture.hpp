#pragma once
// The strike sandbox loaded in-process: the player's fighter with an opponent walking on 0.7 m ahead
// of it, their joints, flags and the match manager readable frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"  // before the joints, which hold body handles
#include "engine/physics/hinge_joint.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/ForceEkleyici.hpp"
#include "game/player/PlayerController_A.hpp"

namespace brawl::testing {

using namespace engine;

inline constexpr float kStrikeFrame = 1.0f / 60.0f;

class StrikeSandbox : public ::testing::Test {
 public:
  std::unique_ptr<World> world;
  PlayerController_A* player = nullptr;
  PlayerController_A* opponent = nullptr;

  void SetUp() override {
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("tutorial2", 1);
    PlayerPrefs::SetInt("tutorial3", 1);
  }
  void TearDown() override {
    Close();
    PlayerPrefs::DeleteAll();
  }
  /// A fresh sandbox, the fighters a moment into their walk.
  void Open() {
    Close();
    Log::SetConsole(false);
    Random::InitState(7);
    std::vector<std::string> faults;
    ProjectSettings::Get().Load(Assets::root() + "/project.json", faults);
    world = std::make_unique<World>();
    ASSERT_TRUE(world->service<SceneManager>().LoadNow("strike_sandbox"));
    for (auto* f : world->FindObjectsOfType<PlayerController_A>()) (f->isAI ? opponent : player) = f;
    ASSERT_TRUE(player && opponent);
    Frames(18);
  }
  void Close() {
    world.reset();
    GameManager_A::gameManager = nullptr;
    player = opponent = nullptr;
    Time::Reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(kStrikeFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s / kStrikeFrame))); }
  static JointSpring SpringOf(GameObject* part) { return part->GetComponent<HingeJoint>()->spring(); }
  static JointLimits LimitsOf(GameObject* part) { return part->GetComponent<HingeJoint>()->limits(); }
  static bool Pushing(GameObject* part) { return part->GetComponent<ForceEkleyici>()->isEnabled; }
};

}  // namespace brawl::testing
