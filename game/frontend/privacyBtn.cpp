/*
 * Forwards a press to the AdManager singleton, handing Hide this button's own object.
 */
#include "game/frontend/privacyBtn.hpp"

#include "game/frontend/AdManager.hpp"

void privacyBtn::onPress() { AdManager::Instance()->Hide(&gameObject()); }

REGISTER_COMPONENT(privacyBtn) { t.Method("onPress", &privacyBtn::onPress); }
