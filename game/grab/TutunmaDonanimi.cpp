/*
 * On Awake, fighters are given working grab hands and liftable marks, and then collisions between
 * the held layer and the fighter layers are switched off. Donat does one fighter: FitHand joins
 * each hand to its forearm and gives it a Tutunma, and MarkLiftable tags parts with the owner that
 * a grab later looks up. Both skip what is already fitted, so a second call adds nothing.
 */
#include "game/grab/TutunmaDonanimi.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/fixed_joint.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "game/grab/ObjeTipi.hpp"
#include "game/grab/Tutunma.hpp"
#include "game/player/PlayerController_A.hpp"

namespace {

constexpr int kHeldLayer = 20;
constexpr int kFirstFighterLayer = 8, kLastFighterLayer = 18;

void FitHand(PlayerController_A& fighter, engine::GameObject* hand, engine::GameObject* forearm, bool right,
             float mass) {
  if (!hand || !forearm || hand->GetComponent<Tutunma>()) return;
  auto* forearmBody = forearm->GetComponent<engine::Rigidbody>();
  // The weld needs a body at both ends. Testing this before anything is added leaves the hand
  // unchanged when the forearm has none.
  if (!forearmBody) return;
  auto* body = hand->GetComponent<engine::Rigidbody>();
  if (!body) {
    body = hand->AddComponent<engine::Rigidbody>();
    body->SetMass(mass);
    auto* weld = forearm->AddComponent<engine::FixedJoint>();
    weld->SetConnectedBody(body);
  }
  // Tutunma learns of touches through trigger events only, and a solid hand would push away what
  // it reaches for.
  for (auto* c : hand->GetComponents<engine::Collider>()) c->SetIsTrigger(true);
  auto* grip = hand->AddComponent<Tutunma>();
  grip->sagKol = right;
  grip->pc = &fighter;
}

void MarkLiftable(PlayerController_A& fighter, engine::GameObject* part) {
  if (!part || part->GetComponent<ObjeTipi>()) return;
  auto* tip = part->AddComponent<ObjeTipi>();
  tip->objetip = ObjeTip::Kaldirilabilir;
  tip->my_PlayerController = &fighter;
}

}  // namespace

void TutunmaDonanimi::Donat(PlayerController_A& fighter, float handMass) {
  FitHand(fighter, fighter.sagKolTutucu, fighter.sagKol, true, handMass);
  FitHand(fighter, fighter.solKolTutucu, fighter.solKol, false, handMass);
  MarkLiftable(fighter, &fighter.gameObject());
  MarkLiftable(fighter, fighter.hips);
  MarkLiftable(fighter, fighter.kafa);
}

void TutunmaDonanimi::Awake() {
  for (auto* fighter : world().FindObjectsOfType<PlayerController_A>(true)) Donat(*fighter, elKutlesi);
  // Layers 8 to 18 inclusive are covered. The held layer must stay equal to the 20 that
  // Tutunma::LayerSwap assigns.
  if (tutulanCarpismaz)
    for (int layer = kFirstFighterLayer; layer <= kLastFighterLayer; ++layer)
      engine::Physics::IgnoreLayerCollision(kHeldLayer, layer, true);
}

REGISTER_COMPONENT(TutunmaDonanimi) {
  t.Field("elKutlesi", &TutunmaDonanimi::elKutlesi);
  t.Field("tutulanCarpismaz", &TutunmaDonanimi::tutulanCarpismaz);
}
