#pragma once
// Switches on the mesh fracture of its object when something enters its trigger volume; colliders
// on the breakables layer (the pieces themselves, for one) do not count.

#include "engine/scene/component.hpp"

class fracturee : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
