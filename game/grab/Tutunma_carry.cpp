// Carrying a lifted fighter overhead. The held fighter hangs from both hands while its own body keeps
// the holder's heading (a rigid orientation the two hands cannot both follow), so the arms alone let it
// sink to the ground. The right hand therefore carries it: from the start of the lift until the hands
// let go, the held body is pulled to a point above the holder's chest, along the chest's up axis, so it
// follows the holder's walking, turning and the throw's swing.
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "game/grab/Tutunma.hpp"
#include "game/player/PlayerController_A.hpp"

using engine::Vector3;

PlayerController_A* Tutunma::CarriedFighter() const {
  if (!sagKol || !pc || !pc->carrying || !kafa || !HasHoldJoint()) return nullptr;
  auto* held = PlayerController_A::Of(kafa->transform());
  if (!held || held == pc.get() || !held->dustu || held->oldu || held->suanBeniTutan.get() != pc.get()) return nullptr;
  return held;
}

Vector3 Tutunma::CarryPoint() const {
  const engine::Transform& chest = pc->gogus ? pc->gogus->transform() : pc->transform();
  return chest.position() + chest.up() * carryHeight + chest.right() * carrySide;
}

void Tutunma::CarryHeld() {
  PlayerController_A* held = CarriedFighter();
  engine::Rigidbody* body = held ? held->body() : nullptr;
  if (!body) return;
  float mass = 0;
  for (auto* part : held->GetComponentsInChildren<engine::Rigidbody>()) mass += part->mass();
  Vector3 holderVelocity = pc->body() ? pc->body()->velocity() : Vector3::zero();
  Vector3 pull = (CarryPoint() - body->position()) * carryStiffness + (holderVelocity - body->velocity()) * carryDamping;
  // The whole held fighter's weight hangs from this body, so it is carried here.
  body->AddForce((pull + Vector3::up() * 9.81f) * mass, engine::ForceMode::Force);
}
