/*
 * Hooks the click sound onto the button beside it at start; the listener captures nothing and
 * looks SFXManager up at each click, so it does not depend on this component.
 */
#include "game/frontend/ButtonClick.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/button.hpp"
#include "game/frontend/Const.hpp"
#include "game/frontend/SFXManager.hpp"

void ButtonClick::Start() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::ErrorF("ButtonClick on \"{}\": no button on the same object", gameObject().name);
    return;
  }
  button->AddListener([] { SFXManager::Instance()->PlaySFX(Const::ButtonSFX); });
}

REGISTER_COMPONENT(ButtonClick) {}
