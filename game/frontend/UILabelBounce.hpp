#pragma once
// A label that bobs up and down around where it started, on game time.

#include "engine/core/math.hpp"
#include "engine/scene/ref.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {
class RectTransform;
}

class UILabelBounce : public engine::Component {
 public:
  float bounceHeight = 10.0f;
  float bounceSpeed = 2.0f;

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> rect_;
  engine::Vector3 start_{};
};
