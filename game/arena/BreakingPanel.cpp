/*
 * Two collision handlers decide when a panel breaks and hand the work to BreakPanel, which frees
 * its direct children. They differ in the condition and in the collider type they look up.
 */
#include "game/arena/BreakingPanel.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/player/PlayerController_A.hpp"

namespace {
// Impulse on each piece, along its own left.
constexpr float kPiecePush = 0.5f;
}  // namespace

namespace arena {

void BreakPanel(engine::Transform& panel, engine::Collider* whole) {
  // Comes before the pieces are freed, so the whole panel's collider does not block them as they
  // turn dynamic.
  if (whole) whole->SetIsTrigger(true);
  for (engine::Transform* piece : panel.children()) {
    auto* body = piece->gameObject().GetComponent<engine::Rigidbody>();
    if (!body) continue;
    // Must precede the push, because a kinematic body does not respond to forces.
    body->SetIsKinematic(false);
    body->AddForce(piece->right() * -kPiecePush, engine::ForceMode::Impulse);
  }
}

}  // namespace arena

void kirilma::OnCollisionEnter(const engine::Collision& collision) {
  auto* fighter = collision.gameObject().GetComponent<PlayerController_A>();
  // A standing fighter leaves the panel whole.
  if (!fighter || !fighter->dustu) return;
  arena::BreakPanel(transform(), GetComponent<engine::MeshCollider>());
}

void kirilma_surekli::OnCollisionEnter(const engine::Collision&) {
  arena::BreakPanel(transform(), GetComponent<engine::BoxCollider>());
}

REGISTER_COMPONENT(kirilma) {}
REGISTER_COMPONENT(kirilma_surekli) {}
