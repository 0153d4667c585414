/*
 * On being enabled, searches a sphere around itself, pulls the fighters found and schedules its
 * own removal.
 */
#include "game/arena/Patlama.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "game/player/PlayerController_A.hpp"

namespace {
constexpr float kReach = 10, kImpulse = 300, kLifetime = 2;
}  // namespace

void Patlama::OnEnable() {
  engine::Vector3 centre = transform().position();
  for (engine::Collider* c : world().service<engine::PhysicsWorld>().OverlapSphere(centre, kReach)) {
    engine::GameObject& obj = c->gameObject();
    // The component must sit on the collider's own object; a collider on a child object is passed
    // over.
    if (!obj.GetComponent<PlayerController_A>()) continue;
    auto* body = obj.GetComponent<engine::Rigidbody>();
    if (!body) continue;
    // Normalizing drops the distance, so a fighter 1 m away gets the same impulse of 300 as one 9
    // m away.
    engine::Vector3 towards = (centre - obj.transform().position()).normalized();
    body->AddForce(towards * kImpulse, engine::ForceMode::Impulse);
  }
  // A second showing schedules a second removal; the first one still comes 2 s after the first showing.
  world().Destroy(&gameObject(), kLifetime);
}

REGISTER_COMPONENT(Patlama) {}
