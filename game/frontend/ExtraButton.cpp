/*
 * Forwards the presses of the publisher buttons to AdManager and opens the gift panel. Awake hands
 * AdManager the four button objects, and the press handlers keep no state of their own. The gift
 * button goes through CheckTouch instead: it shows the instance that started last, or makes one
 * from the template when there is none.
 */
#include "game/frontend/ExtraButton.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/resources.hpp"
#include "engine/scene/scene_file.hpp"
#include "game/frontend/AdManager.hpp"
#include "game/frontend/CheckTouch.hpp"

void ExtraButton::Awake() {
  AdManager::Instance()->AddBtn(privacyBtn.get(), moreGameBtn.get(), quitBtn.get(), addIconBtn.get());
}

void ExtraButton::PressPrivacyBtn(engine::GameObject* panel) { AdManager::Instance()->Hide(panel); }
void ExtraButton::PressMoreGamesBtn() { AdManager::Instance()->MoreGame(); }
void ExtraButton::PressAddIconBtn() { AdManager::Instance()->AddDesktopIcon(); }
void ExtraButton::PressQuitGameBtn() { AdManager::Instance()->Quit(); }
void ExtraButton::PressBuyMoney() {
  AdManager::Instance()->ShowVideo([] {});
}
void ExtraButton::PressKeFuBtn() { AdManager::Instance()->KeFu(); }

void ExtraButton::PressGiftBtn() {
  // Closing the panel only deactivates it, and its Start keeps its root object through scene
  // changes, so a panel opened once is found here again. Activating a hidden one runs its
  // OnEnable, which resets the slider and the steps.
  if (CheckTouch* panel = CheckTouch::Instance()) {
    panel->gameObject().SetActive(true);
    return;
  }
  engine::PrefabResource* prototype = engine::SceneFile::Template(kGiftPanelTemplate);
  if (!prototype || !prototype->root()) return;  // the loader has said why
  world().Instantiate(*prototype->root());
}

REGISTER_COMPONENT(ExtraButton) {
  t.Field("privacyBtn", &ExtraButton::privacyBtn);
  t.Field("moreGameBtn", &ExtraButton::moreGameBtn);
  t.Field("quitBtn", &ExtraButton::quitBtn);
  t.Field("addIconBtn", &ExtraButton::addIconBtn);
  // PressPrivacyBtn is overloaded, so the cast picks the form without arguments, which passes a
  // null panel on to Hide.
  t.Method("PressPrivacyBtn", static_cast<void (ExtraButton::*)()>(&ExtraButton::PressPrivacyBtn));
  t.Method("PressMoreGamesBtn", &ExtraButton::PressMoreGamesBtn);
  t.Method("PressAddIconBtn", &ExtraButton::PressAddIconBtn);
  t.Method("PressQuitGameBtn", &ExtraButton::PressQuitGameBtn);
  t.Method("PressBuyMoney", &ExtraButton::PressBuyMoney);
  t.Method("PressKeFuBtn", &ExtraButton::PressKeFuBtn);
  t.Method("PressGiftBtn", &ExtraButton::PressGiftBtn);
}
