#pragma once
// A box collider standing in a test world as a piece of floor, for the floor maps' fixtures.

#include "engine/core/math.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace brawl::testing {

inline engine::BoxCollider* AddSlab(engine::World& world, const char* name, engine::Vector3 at, engine::Vector3 size) {
  engine::GameObject* go = world.CreateObject(name);
  go->transform().SetPosition(at);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  return box;
}

}  // namespace brawl::testing
