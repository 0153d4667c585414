/*
 * Shows a banner and confetti together and hides both after a fixed time. Show refreshes the
 * templates and scene references first, because both spawn steps depend on them, then schedules
 * Hide. Hide only deactivates the two objects, so a later Show can switch them on again instead of
 * spawning new ones.
 */
#include "game/results/UnLockEffect.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/canvas.hpp"
#include "game/match/GameManager_A.hpp"

namespace {

// A prefab without a root counts as missing, since the spawn steps dereference root() without
// checking it.
engine::PrefabResource* LoadTemplate(const char* path) {
  auto* prefab = engine::Resources::Load<engine::PrefabResource>(path);
  return prefab && prefab->root() ? prefab : nullptr;
}

}  // namespace

// Repeated on every Show, as one instance serves the whole run while the canvas and the player
// belong to the current scene.
void UnLockEffect::FindSceneParts() {
  unlockImageTemplate = LoadTemplate(kBannerResource);
  particleEffectTemplate = LoadTemplate(kConfettiResource);
  engine::Canvas* overlay = world().FindObjectOfType<engine::Canvas>();
  canvas = overlay ? &overlay->gameObject() : nullptr;
  GameManager_A* manager = GameManager_A::gameManager;
  player = manager && manager->player_bas ? &manager->player_bas->transform() : nullptr;
}

void UnLockEffect::Show() {
  FindSceneParts();
  ShowBanner();
  ShowConfetti();
  Invoke(&UnLockEffect::Hide, kShowSeconds);
}

void UnLockEffect::ShowBanner() {
  if (unlockImage) {
    unlockImage->SetActive(true);
    return;
  }
  if (!unlockImageTemplate || !canvas) return;
  unlockImage = world().Instantiate(*unlockImageTemplate->root(), &canvas->transform());
  // Activated explicitly, so the banner appears even if its template was saved inactive.
  if (unlockImage) unlockImage->SetActive(true);
}

void UnLockEffect::ShowConfetti() {
  // Reused confetti stays where it was spawned; the player's position is read only when a new one
  // is made.
  if (particleEffect) {
    particleEffect->SetActive(true);
    return;
  }
  if (!particleEffectTemplate) return;
  // Without a player the confetti appears unrotated, 3 units above the world origin.
  engine::Vector3 at = player ? player->position() : engine::Vector3::zero();
  engine::Quaternion turn = player ? player->rotation() : engine::Quaternion::identity();
  particleEffect = world().Instantiate(*particleEffectTemplate->root(), at + engine::Vector3(0, kConfettiHeight, 0), turn);
  if (particleEffect) particleEffect->SetActive(true);
}

void UnLockEffect::Hide() {
  if (unlockImage) unlockImage->SetActive(false);
  if (particleEffect) particleEffect->SetActive(false);
}

REGISTER_COMPONENT(UnLockEffect) {
  t.Field("unlockImage", &UnLockEffect::unlockImage);
  t.Field("particleEffect", &UnLockEffect::particleEffect);
  t.Field("canvas", &UnLockEffect::canvas);
  t.Field("player", &UnLockEffect::player);
  t.Method("Show", &UnLockEffect::Show);
  t.Method("Hide", &UnLockEffect::Hide);
}
