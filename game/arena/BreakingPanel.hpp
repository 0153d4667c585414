#pragma once
// Panels made of pieces that fall apart when hit: `kirilma` only by a knocked-down fighter (one thrown
// into it), `kirilma_surekli` by anything. The whole panel's collider stops colliding and every child
// piece, kinematic until then, drops loose with a small push to its left.

#include "engine/scene/component.hpp"

namespace engine {
class Collider;
}

namespace arena {
/// Lets the panel's pieces go: `whole` becomes a trigger, each child piece dynamic and pushed.
void BreakPanel(engine::Transform& panel, engine::Collider* whole);
}  // namespace arena

class kirilma : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};

class kirilma_surekli : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};
