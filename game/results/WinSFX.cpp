/*
 * Each enabling starts a routine that waits for the delay and then plays the win sound through
 * SFXManager.
 */
#include "game/results/WinSFX.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/frontend/Const.hpp"
#include "game/frontend/SFXManager.hpp"

void WinSFX::OnEnable() { StartCoroutine(PlayAfterDelay()); }

engine::Routine WinSFX::PlayAfterDelay() {
  co_await engine::WaitForSeconds(delay);
  SFXManager::Instance()->PlaySFX(Const::winSFX);
}

REGISTER_COMPONENT(WinSFX) { t.Field("delay", &WinSFX::delay); }
