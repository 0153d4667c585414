#pragma once
// Helpers of the development sandbox: keep the match manager from leaving for a level scene, and a
// camera that follows one object from a fixed offset.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class GameObject;
}

/// The sandbox is not a level: the match manager's first-run jump to the saved level is skipped. Put it
/// on the first object of the scene so it wakes before the match manager.
class SandboxKurulum : public engine::Component {
 public:
  void Awake() override;
};

class TakipKamera : public engine::Component {
 public:
  engine::Ref<engine::GameObject> hedef;
  engine::Vector3 offset{0, 9, -11};
  float hiz = 4;

  void Start() override;
  void LateUpdate() override;
};
