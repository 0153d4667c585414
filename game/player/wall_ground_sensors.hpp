#pragma once
// The fighter's two small sensors: a trigger that notices wall grips nearby, and the ground marker
// drawn under the pelvis only while it is near the ground.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

class PlayerController_A;

/// Wall grips live on this layer.
inline constexpr int kWallGripLayer = 21;

class yakinlikveduvarkontrol : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  PlayerController_A* Owner() const;
};

class YerdeTut : public engine::Component {
 public:
  /// What counts as ground.
  int layermask = 1;

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void SetDrawn(bool drawn);
  engine::Ref<PlayerController_A> plc;
  engine::Vector3 hafifyukari{0, 0.3f, 0};
};
