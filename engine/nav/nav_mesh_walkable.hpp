#pragma once
// Marks the static colliders on this object and below as ground that agents may walk on. Every other
// static, solid collider in the scene is an obstacle for the navigation mesh.

#include "engine/scene/component.hpp"

namespace engine {

class NavMeshWalkable : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
