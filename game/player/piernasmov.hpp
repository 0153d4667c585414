#pragma once
// Leg and arm drivers: each copies the walking reference's swing into its own joint's target every
// frame, so the ragdoll's limbs walk by springs rather than by set rotations.

#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class HingeJoint;
class Transform;
}  // namespace engine

class piernasmov : public engine::Component {
 public:
  bool invertido = false;
  float targetRotMultiplier = 0;
  bool stop = false;
  bool kol = false;
  bool sag = false;

  void Start() override;
  void Update() override;

  /// The walking reference's swing in degrees, -180..180.
  static float ReferenceAngle(const engine::Transform& reference);

 private:
  engine::HingeJoint* hj = nullptr;
  engine::Ref<engine::Transform> objetivo;
};
