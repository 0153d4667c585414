/*
 * Two kinds of piece wait as kinematic bodies until a fast enough hit makes them dynamic and adds
 * a partly random impulse. A block tests the speed of the body entering it, a shatter piece the
 * relative speed of the contact.
 */
#include "game/arena/LoosePieces.hpp"

#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"

using engine::Random;
using engine::Vector3;

namespace {
constexpr float kBlockBreakSpeed = 5, kBlockLift = 10, kBlockScatter = 5;
constexpr float kPieceBreakSpeed = 3, kPieceWindow = 0.1f;
}  // namespace

void Kiril::OnTriggerEnter(engine::Collider& other) {
  auto* entering = other.gameObject().GetComponent<engine::Rigidbody>();
  auto* own = GetComponent<engine::Rigidbody>();
  // A block already loose is no longer kinematic, so it gets no second kick.
  if (!entering || !own || !own->isKinematic()) return;
  if (entering->velocity().magnitude() < kBlockBreakSpeed) return;
  own->SetIsKinematic(false);
  float u = Random::value(), v = Random::value();
  // With u 0.5 and v 0.2 the impulse is (2.5, 10, 1).
  own->AddForce(Vector3::up() * kBlockLift + Vector3{u, 0, v} * kBlockScatter, engine::ForceMode::Impulse);
}

void Parcala::OnCollisionEnter(const engine::Collision& collision) {
  if (ilkTemas_) {
    ilkTemas_ = false;
    // Removes this component, not the piece, and is scheduled before the speed test, so even a
    // gentle first contact starts the countdown.
    world().Destroy(this, kPieceWindow);
  }
  if (collision.relativeVelocity.magnitude() < kPieceBreakSpeed) return;
  auto* own = GetComponent<engine::Rigidbody>();
  if (!own) return;
  own->SetIsKinematic(false);
  float u = Random::value(), v = Random::value(), w = Random::value();
  own->AddForce({u, v, w}, engine::ForceMode::Impulse);
}

REGISTER_COMPONENT(Kiril) {}
REGISTER_COMPONENT(Parcala) {}
