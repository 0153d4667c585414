#pragma once
// Triangles of the scene's static colliders for the navigation bake.

#include <vector>

#include "engine/scene/world.hpp"

namespace engine::detail {

/// A volume left out of the mesh: its outline seen from above (a convex polygon, x, y, z per corner
/// with y unused, as Recast takes it) and the heights it takes in.
struct CarveVolume {
  std::vector<float> outline;
  float bottom = 0, top = 0;
};

struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices each
  std::vector<unsigned char> walkableSource;  // per triangle: from a NavMeshWalkable object
  float bmin[3]{1e30f, 1e30f, 1e30f};
  float bmax[3]{-1e30f, -1e30f, -1e30f};
  bool anyWalkable = false;
  std::vector<CarveVolume> carves;
};

/// Static, solid, enabled colliders of the loaded scenes; boxes exactly, spheres and capsules by
/// their bounding boxes, meshes by their triangles. And the boxes of every enabled NavMeshCarve.
NavGeometry GatherNavGeometry(const World& world);

}  // namespace engine::detail
