#pragma once
// A world with physics, stepped one fixed step at a time, and builders for the usual test bodies.

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/project_settings.hpp"
#include "engine/scene/world.hpp"

namespace engine::testing {

class PhysicsTest : public ::testing::Test {
 public:
  void SetUp() override {
    Time::Reset();
    ProjectSettings::Get().ResetToDefaults();
  }
  void TearDown() override { ProjectSettings::Get().ResetToDefaults(); }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) world.FixedStepOnce();
  }

  GameObject* Object(const char* name, Vector3 position, Transform* parent = nullptr) {
    GameObject* go = world.CreateObject(name, parent);
    go->transform().SetPosition(position);
    return go;
  }
  /// A dynamic box of the given size and mass.
  Rigidbody* Box(const char* name, Vector3 position, Vector3 size, float mass = 1.0f, Transform* parent = nullptr) {
    GameObject* go = Object(name, position, parent);
    go->AddComponent<BoxCollider>()->SetSize(size);
    Rigidbody* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    return rb;
  }
  /// A static floor whose top is at y = 0.
  BoxCollider* Floor(float half = 20.0f) {
    GameObject* go = Object("floor", {0, -0.5f, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({2 * half, 1, 2 * half});
    return box;
  }

  /// Grows a moving capsule body from 1 to 2 m tall and checks it against one built 2 m tall, beside
  /// x; with offsetCentre both have their centre of mass set apart from the shape.
  void ResizedBodyMatchesOneBuiltThatSize(float x, bool offsetCentre);

  World world;
  PhysicsWorld& physics = world.service<PhysicsWorld>();
};

}  // namespace engine::testing
