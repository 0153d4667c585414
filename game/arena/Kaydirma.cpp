/*
 * Pushes bodies inside the zone and marks fighters as fallen and sliding. The push comes first and
 * needs only a Rigidbody on the collider's own object; the fighter is then looked for at the top
 * of that object's hierarchy.
 */
#include "game/arena/Kaydirma.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/player/PlayerController_A.hpp"

namespace {
// The recovery threshold of a fighter knocked over by a push zone.
constexpr int kSlidingWakeCount = 10;
}  // namespace

void Kaydirma::OnTriggerStay(engine::Collider& other) {
  auto* body = other.gameObject().GetComponent<engine::Rigidbody>();
  if (!body) return;
  engine::Vector3 direction = sag ? transform().right() * -1.0f : transform().forward();
  body->AddForce(direction * force);
  engine::Transform& root = other.transform().root();
  // The fighter is expected on the first child of a root with at least two children; trigger
  // colliders are pushed but never knock it over.
  if (other.isTrigger() || root.childCount() < 2) return;
  engine::GameObject& first = root.GetChild(0)->gameObject();
  auto* fighter = first.GetComponent<PlayerController_A>();
  if (!fighter) return;
  if (auto* fighterBody = first.GetComponent<engine::Rigidbody>())
    fighterBody->SetConstraints(engine::RigidbodyConstraints::FreezeRotationZ);
  fighter->dustu = true;
  fighter->kaydir = true;
  // Written again on each call, so the threshold stays at this value while the fighter remains in
  // the zone.
  fighter->uyanis_sure = kSlidingWakeCount;
}

REGISTER_COMPONENT(Kaydirma) {
  t.Field("sag", &Kaydirma::sag);
  t.Field("force", &Kaydirma::force);
}
