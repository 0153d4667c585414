#pragma once
// The short celebration after an outfit is unlocked at the start panel: a banner on the screen overlay
// and confetti over the start-panel figure, both hidden again 2 s later. One instance for the whole
// run; the banner and confetti belong to the scene they were spawned in.

#include "engine/scene/ref.hpp"
#include "game/frontend/Singleton.hpp"

namespace engine {
class GameObject;
class PrefabResource;
class Transform;
}  // namespace engine

class UnLockEffect : public Singleton<UnLockEffect> {
 public:
  static constexpr const char* kBannerResource = "Image";
  static constexpr const char* kConfettiResource = "confetti_show";
  static constexpr float kShowSeconds = 2.0f;
  /// The confetti starts this far above the figure.
  static constexpr float kConfettiHeight = 3.0f;

  engine::Ref<engine::PrefabResource> unlockImageTemplate, particleEffectTemplate;
  engine::Ref<engine::GameObject> unlockImage, particleEffect;
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::Transform> player;

  void Show();
  void Hide();

 private:
  void FindSceneParts();
  void ShowBanner();
  void ShowConfetti();
};
