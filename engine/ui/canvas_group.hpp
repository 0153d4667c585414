#pragma once
// Fades a whole subtree: every element below draws with its alpha multiplied by the group's alpha (and
// every enclosing group's). blocksRaycasts off lets pointers pass through the subtree; interactable off
// keeps buttons and sliders below from reacting.

#include "engine/scene/component.hpp"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  /// Product of the alphas of every group at or above `object`.
  static float EffectiveAlpha(const GameObject& object);
  /// False when a group at or above `object` lets pointers through.
  static bool BlocksRaycasts(const GameObject& object);
  static bool Interactable(const GameObject& object);
};

}  // namespace engine
