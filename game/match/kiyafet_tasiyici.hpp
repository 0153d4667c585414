#pragma once
// Carries a fighter's outfits on its head. The outfits hang under the fighter's root, which never moves
// (only the body parts below it are simulated), so each frame the carrier takes the head's pose.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"

namespace engine {
class Transform;
}

class kiyafet_tasiyici : public engine::Component {
 public:
  /// The body part the outfits sit on; missing once the fighter has been taken apart.
  engine::Ref<engine::Transform> hedef;

  void LateUpdate() override;

 private:
  bool carried_ = false;
  engine::Vector3 carriedPosition_{};
  engine::Quaternion carriedRotation_{};
};
