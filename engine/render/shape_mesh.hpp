#pragma once
// Gives the renderer on the same object a round mesh built from a few numbers, for shapes the
// primitives draw too coarsely: a round floor, a ring, a rim trim (see round_meshes.hpp). Meshes with
// the same numbers are built once and shared for the run.
//
// Scene file: {"type": "ShapeMesh", "shape": "ringSlab", "radius": 17, "innerRadius": 8,
//              "height": 1, "slices": 96}      shapes: "roundSlab", "ringSlab"

#include <string>

#include "engine/scene/component.hpp"

namespace engine {

class Mesh;

class ShapeMesh : public Component {
 public:
  std::string shape = "roundSlab";
  float radius = 0.5f, innerRadius = 0.25f, height = 1;
  int slices = 64;

  void Awake() override;
  /// The mesh these numbers describe, or null for an unknown shape.
  const Mesh* Build() const;
};

}  // namespace engine
