#pragma once
// The splash and privacy-consent screen: shows the rights holder, the registration number and the age
// rating, asks once for acceptance of the privacy policy, remembers it and moves on to the scene at
// position 1 of the build list two seconds later; on later starts it accepts by itself. Refusing quits.
// Child 0 is the splash ("splansh"), child 1 the consent dialog, which carries a FadeEffect.

#include "engine/scene/type_registry.hpp"

class YinSi : public engine::Component {
 public:
  static constexpr const char* kAcceptedKey = "YinSi";
  static constexpr float kNextSceneDelay = 2.0f;
  static constexpr int kNextSceneIndex = 1;

  void Awake() override;
  void Accept();
  void Refuse();
  void LoadNextScene();

 private:
  engine::GameObject* Dialog() const;
};
