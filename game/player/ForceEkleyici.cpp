/*
 * Answers a collision with one impulse on the other body, then holds itself back until a delayed
 * call re-arms it a second later. The owning fighter counts the shove and supplies the sound gap.
 */
#include "game/player/ForceEkleyici.hpp"

#include "engine/physics/physics_types.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/frontend/Const.hpp"
#include "game/frontend/SFXManager.hpp"
#include "game/player/PlayerController_A.hpp"

void ForceEkleyici::OnCollisionEnter(const engine::Collision& collision) {
  if (!plc || plc->dustu || !isEnabled || !tekrarForceUygulayabilir) return;
  auto* other = collision.gameObject().GetComponent<engine::Rigidbody>();
  if (!other || collision.contactCount == 0) return;
  // Cleared only after the checks above, so touching something without a rigidbody does not use up
  // the push.
  tekrarForceUygulayabilir = false;
  Invoke(&ForceEkleyici::TekrarForceUygulayabilir, 1.0f);
  // An impulse of 100 against the normal: a body of mass 10 changes speed by 10.
  other->AddForce(collision.GetContact(0).normal * -100.0f, engine::ForceMode::Impulse);
  ++plc->itmeSayisi;
  SFXManager::Instance()->PlaySFX(Const::hitSFX, PlayerController_A::kHitSoundGap);
}

void ForceEkleyici::TekrarForceUygulayabilir() { tekrarForceUygulayabilir = true; }

REGISTER_COMPONENT(ForceEkleyici) {
  t.Field("plc", &ForceEkleyici::plc);
  t.Field("isEnabled", &ForceEkleyici::isEnabled);
  t.Method("TekrarForceUygulayabilir", &ForceEkleyici::TekrarForceUygulayabilir);
}
