/*
 * Turns a hard collision into a one-time break. OnCollisionEnter passes the impact speed and the
 * toughness factor to the shatter rule, and Parcala then swaps the whole look for the pieces.
 * Parcala is also registered by name, so a break can start without a collision; kirildi_ covers
 * both ways in.
 */
#include "game/grab/FirlatianObje.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/grab/grab_rules.hpp"
#include "game/player/PlayerController_A.hpp"

void FirlatianObje::OnCollisionEnter(const engine::Collision& collision) {
  if (grab_rules::Shatters(collision.relativeVelocity.magnitude(), dayaniklilikcarpani)) Parcala();
}

void FirlatianObje::Parcala() {
  // Set before any other work and not reset here, so later hits do not switch the pieces on again.
  if (kirildi_) return;
  kirildi_ = true;
  engine::Log::Debug("parcalandi " + gameObject().name);
  auto& look = gorunum ? *gorunum : gameObject();
  for (auto* mesh : look.GetComponents<engine::MeshRenderer>()) mesh->SetEnabled(false);
  // The colliders come from this object even when gorunum names another one for the mesh. The
  // object itself stays active.
  for (auto* collider : gameObject().GetComponents<engine::Collider>()) collider->SetEnabled(false);
  for (auto& piece : icObjeler)
    if (piece) piece->SetActive(true);
}

REGISTER_COMPONENT(FirlatianObje) {
  t.Field("icObjeler", &FirlatianObje::icObjeler);
  t.Field("ilkTutan", &FirlatianObje::ilkTutan);
  t.Field("tutuldu", &FirlatianObje::tutuldu);
  t.Field("kaldirildi", &FirlatianObje::kaldirildi);
  t.Field("dayaniklilikcarpani", &FirlatianObje::dayaniklilikcarpani);
  t.Field("gorunum", &FirlatianObje::gorunum);
  t.Method("Parcala", &FirlatianObje::Parcala);
}
