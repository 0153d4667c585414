#pragma once
// A shipped scene loaded in-process on fresh saved settings, played a frame of 1/60 s at a time.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/world.hpp"
#include "game/match/GameManager_A.hpp"

class ShippedSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  std::unique_ptr<engine::World> world;

  void SetUp() override {
    engine::Log::SetConsole(false);
    engine::PlayerPrefs::DeleteAll();
    GameManager_A::firstt = false;  // stay in the scene asked for
  }
  void TearDown() override {
    world.reset();
    GameManager_A::gameManager = nullptr;
    engine::PlayerPrefs::DeleteAll();
    engine::Time::Reset();
  }
  /// A fresh world with `scene` loaded (the saved settings are kept).
  void Load(const std::string& scene, uint64_t seed) {
    world.reset();
    engine::Time::Reset();
    engine::Random::InitState(seed);
    std::vector<std::string> faults;
    engine::ProjectSettings::Get().Load(engine::Assets::root() + "/project.json", faults);
    world = std::make_unique<engine::World>();
    ASSERT_TRUE(world->service<engine::SceneManager>().LoadNow(scene));
  }
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kFrame + 0.5f); i < n; ++i) world->Frame(kFrame);
  }
};
