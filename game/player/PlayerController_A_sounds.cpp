// The fighter's share of the match's sounds: a hard collision with another fighter, going over the
// edge and being taken by an elimination zone. Each fall and each elimination is heard once.
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/scene/game_object.hpp"
#include "game/frontend/Const.hpp"
#include "game/frontend/SFXManager.hpp"
#include "game/player/PlayerController_A.hpp"

void PlayerController_A::HitSound(const engine::Collision& collision) {
  if (!collision.collider || collision.relativeVelocity.magnitude() < hitSoundSpeed) return;
  PlayerController_A* other = Of(collision.collider->transform());
  if (!other || other == this) return;
  SFXManager::Instance()->PlaySFX(Const::hitSFX, kHitSoundGap);
}

void PlayerController_A::FallAndEliminationSounds() {
  if (!fallHeard && transform().position().y < fallSoundBelow) {
    fallHeard = true;
    SFXManager::Instance()->PlaySFX(Const::fallSFX);
  }
  if (!eliminationHeard && oldu) {
    eliminationHeard = true;
    SFXManager::Instance()->PlaySFX(Const::eliminatedSFX);
  }
}
