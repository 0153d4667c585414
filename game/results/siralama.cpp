/*
 * Start launches a routine that sets zemin_deg after a second, the flag Update waits for before
 * easing the blocks' y scale, and one second later brings the confetti and sound.
 */
#include "game/results/siralama.hpp"

#include "engine/core/math.hpp"
#include "engine/core/time.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/frontend/Const.hpp"
#include "game/frontend/SFXManager.hpp"

void siralama::Start() { StartCoroutine(Sequence()); }

engine::Routine siralama::Sequence() {
  co_await engine::WaitForSeconds(1.0);
  zemin_deg = true;
  co_await engine::WaitForSeconds(1.0);
  if (confettis) confettis->SetActive(true);
  SFXManager::Instance()->PlaySFX(Const::winSFX);
}

void siralama::Update() {
  if (!zemin_deg) return;
  // At 0.02 s a frame t is 0.01, closing 1% of the remaining gap; the clamp stops a long frame
  // from overshooting.
  float t = engine::Mathf::Clamp01(kGrowthRate * engine::Time::deltaTime);
  for (size_t i = 0; i < zemin.size() && i < kBlockHeights.size(); ++i) {
    if (!zemin[i]) continue;
    engine::Vector3 scale = zemin[i]->localScale();
    zemin[i]->SetLocalScale({scale.x, engine::Mathf::Lerp(scale.y, kBlockHeights[i], t), scale.z});
  }
}

REGISTER_COMPONENT(siralama) {
  t.Field("zemin", &siralama::zemin);
  t.Field("zemin_deg", &siralama::zemin_deg);
  t.Field("confettis", &siralama::confettis);
}
