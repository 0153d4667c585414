#pragma once
// Leaves a box of the world out of the navigation mesh when it is baked, so that agents' paths go
// round it: for ground that is there to walk on but where agents should not go (a trap, a pad that
// sets something off, a zone that pushes). The box is `size` across at `center`, in this object's
// frame (its scale and turn included), and takes in the walkable surface from its bottom to its top.
// It is read at bake time; moving the object later changes nothing until the next bake.
//
// Scene file: {"type": "NavMeshCarve", "center": [0, 0.5, 0], "size": [3, 1.4, 3]}

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class NavMeshCarve : public Component {
 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
