#pragma once
// A menu figure that wobbles: every few seconds its hinge gets a new random spring strength.

#include "engine/scene/type_registry.hpp"

class menu_adam : public engine::Component {
 public:
  static constexpr float kFirstDelay = 2.0f, kRepeat = 4.0f;
  static constexpr int kSpringFrom = 30, kSpringBelow = 90;

  void Start() override;
  void Wobble();
};
