#pragma once
// Strike pusher on the head and the forearms: while a strike is under way, a contact shoves the other
// body away, at most once a second per part.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class PlayerController_A;

class ForceEkleyici : public engine::Component {
 public:
  engine::Ref<PlayerController_A> plc;
  bool isEnabled = false;

  void OnCollisionEnter(const engine::Collision& collision) override;
  void TekrarForceUygulayabilir();
  bool mayPushAgain() const { return tekrarForceUygulayabilir; }

 private:
  bool tekrarForceUygulayabilir = true;
};
