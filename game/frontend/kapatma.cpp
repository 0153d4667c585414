/*
 * Each enable starts a coroutine that waits `speed` real seconds, then deactivates the object, so
 * a larger `speed` hides it later.
 */
#include "game/frontend/kapatma.hpp"

#include "engine/scene/game_object.hpp"

void kapatma::OnEnable() { StartCoroutine(HideLater()); }

engine::Routine kapatma::HideLater() {
  co_await engine::WaitForSecondsRealtime(speed);
  gameObject().SetActive(false);
}

REGISTER_COMPONENT(kapatma) { t.Field("speed", &kapatma::speed); }
