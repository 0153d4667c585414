#pragma once
// An element that pulses: its scale runs from where it started to `scaleFactor` times that and back,
// as a triangle wave of game time.

#include "engine/core/math.hpp"
#include "engine/scene/type_registry.hpp"

class UIScaler : public engine::Component {
 public:
  float scaleFactor = 1.1f;
  float speed = 1.0f;

  void Start() override;
  void Update() override;

  /// 0 → 1 → 0 as `phase` runs over each 2 units.
  static float Triangle(double phase);

 private:
  engine::Vector3 start_{1, 1, 1};
};
