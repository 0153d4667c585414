/*
 * Polls every frame in one of two states. While the panel is showing, only the tutorial strips
 * matter, and the panel goes down once one of them appears; otherwise the saved key, the match
 * state and an opponent in reach must all agree before it is shown.
 */
#include "game/strikes/VurusIpucu.hpp"

#include "engine/core/time.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/match/GameManager_A.hpp"
#include "game/player/PlayerController_A.hpp"
#include "game/strikes/strike_choice.hpp"

namespace {
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

bool VurusIpucu::StripTaken() const {
  GameManager_A* gm = GameManager_A::gameManager;
  return gm && (Shown(gm->tutorial) || Shown(gm->tutorial2) || Shown(gm->tutorial3));
}

void VurusIpucu::Update() {
  if (Shown(panel)) {
    if (StripTaken()) panel->SetActive(false);
    return;
  }
  if (!panel || engine::PlayerPrefs::HasKey(kShownKey)) return;
  GameManager_A* gm = GameManager_A::gameManager;
  PlayerController_A* me = gm ? gm->me.get() : nullptr;
  if (!me || !gm->gameStarted || gm->gameOver || engine::Time::timeScale <= 0 || StripTaken()) return;
  if (!strikes::MayStrike(*me) || !strikes::OpponentAhead(*me, me->yumrukMenzili)) return;
  // Saved as the panel goes up, so a hint cut short by a tutorial strip still counts as shown.
  engine::PlayerPrefs::SetInt(kShownKey, 1);
  panel->SetActive(true);
}

REGISTER_COMPONENT(VurusIpucu) { t.Field("panel", &VurusIpucu::panel); }
