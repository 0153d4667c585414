/*
 * ShowBanner and ShowNative leave the shield check to MyAdManager, while ShowBox reads
 * ShieldAddress itself, once, when enabled; a change during its one-second wait does not alter the
 * choice.
 */
#include "game/frontend/ShownAds.hpp"

#include "game/frontend/AdManager.hpp"
#include "game/frontend/CheckTouch.hpp"
#include "game/frontend/MyAdManager.hpp"

void ShowBanner::OnEnable() { MyAdManager::Instance()->MyShowBanner(); }

void ShowNative::OnEnable() { MyAdManager::Instance()->MyShowNative(1.0f); }

void ShowBox::OnEnable() {
  if (AdManager::Instance()->ShieldAddress)
    AdManager::Instance()->ShowNative(0.0f);
  else
    Invoke(&ShowBox::BoxAfterWait, 1.0f);
}

void ShowBox::BoxAfterWait() { CheckTouch::Show(nullptr); }

REGISTER_COMPONENT(ShowBanner) {}
REGISTER_COMPONENT(ShowNative) {}
REGISTER_COMPONENT(ShowBox) { t.Method("BoxAfterWait", &ShowBox::BoxAfterWait); }
