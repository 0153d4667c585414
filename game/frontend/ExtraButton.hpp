#pragma once
// The panel of publisher buttons under the start panel: privacy policy, more games, quit and add-icon,
// which the channel shows or hides, and the customer-service, coin and gift buttons beside them.

#include "engine/scene/ref.hpp"
#include "game/frontend/Singleton.hpp"

class ExtraButton : public Singleton<ExtraButton> {
 public:
  engine::Ref<engine::GameObject> privacyBtn, moreGameBtn, quitBtn, addIconBtn;

  /// Asks the host for the channel, which decides the buttons.
  void Awake() override;

  void PressPrivacyBtn(engine::GameObject* panel);
  void PressPrivacyBtn() { PressPrivacyBtn(nullptr); }
  void PressMoreGamesBtn();
  void PressAddIconBtn();
  void PressQuitGameBtn();
  void PressBuyMoney();
  void PressKeFuBtn();
  /// Opens the gift panel: the one kept from before, or a new one from its template.
  void PressGiftBtn();

  static constexpr const char* kGiftPanelTemplate = "frontend/gift_panel";
};
