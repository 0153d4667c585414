#pragma once
// A world with physics for the arena components, run frame by frame at 60 frames a second, with
// builders for the bodies the hazards act on and for a bare fighter: a root whose child 0 carries a
// (switched off) fighter record on a body, as the real templates are laid out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "engine/scene/world.hpp"
#include "game/player/PlayerController_A.hpp"

namespace arena_test {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

class ArenaTest : public ::testing::Test {
 public:
  void SetUp() override {
    Time::Reset();
    Log::SetConsole(false);
    Random::InitState(11);
    ProjectSettings::Get().ResetToDefaults();
  }
  void TearDown() override {
    ProjectSettings::Get().ResetToDefaults();
    Time::Reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  /// Frames for `seconds` of game time.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  GameObject* Object(const std::string& name, Vector3 position = {}, Transform* parent = nullptr) {
    GameObject* go = world.CreateObject(name, parent);
    go->transform().SetPosition(position);
    return go;
  }
  /// A box body, floating (no gravity) unless told otherwise.
  Rigidbody* Body(const std::string& name, Vector3 position, Vector3 size = {0.2f, 0.2f, 0.2f}, float mass = 1,
                  bool gravity = false) {
    GameObject* go = Object(name, position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    auto* body = go->AddComponent<Rigidbody>();
    body->SetMass(mass);
    body->SetUseGravity(gravity);
    return body;
  }
  /// A static floor whose top is at y = 0.
  void Floor() { Object("Floor", {0, -0.5f, 0})->AddComponent<BoxCollider>()->SetSize({80, 1, 80}); }

  struct Fighter {
    GameObject* root;
    GameObject* body;
    Rigidbody* rb;
    PlayerController_A* record;
  };
  /// Root "name" with child 0 "Body" (the record, a body and a solid box) and child 1 "Label".
  Fighter MakeFighter(const std::string& name, Vector3 at, float mass = 10) {
    GameObject* root = Object(name, at);
    GameObject* body = world.CreateObject("Body", &root->transform());
    body->transform().SetLocalPosition({});
    body->AddComponent<BoxCollider>()->SetSize({0.4f, 0.8f, 0.3f});
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(false);
    auto* record = body->AddComponent<PlayerController_A>();
    record->SetEnabled(false);
    world.CreateObject("Label", &root->transform());
    return {root, body, rb, record};
  }

  /// A copy of an arena template ("arena/glove") placed at `at`, turned by `yaw`.
  GameObject* Place(const std::string& name, Vector3 at = {}, float yaw = 0) {
    std::vector<std::string> errors;
    PrefabResource* prefab = SceneFile::Template(name, &errors);
    EXPECT_NE(prefab, nullptr) << name;
    if (!prefab) return nullptr;
    return world.Instantiate(*prefab->root(), at, Quaternion::Euler(0, yaw, 0));
  }

  template <typename T> T* Find(const std::string& path) {
    GameObject* go = world.Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<T>() : nullptr;
  }

  World world;
};

}  // namespace arena_test
