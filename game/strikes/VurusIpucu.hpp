#pragma once
// The strike hint: the first time an opponent stands within punching reach ahead of the player's
// fighter, a hint strip says how to punch and kick, once per player (saved under "tutorialVurus"). It
// waits while another hint holds the strip, gives the strip up when the grab hints need it, and never
// stops the fight.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class GameObject;
}

class VurusIpucu : public engine::Component {
 public:
  /// The saved key that says the hint has been shown.
  static constexpr const char* kShownKey = "tutorialVurus";

  engine::Ref<engine::GameObject> panel;

  void Update() override;

 private:
  bool StripTaken() const;
};
