#pragma once
// Cutting a solid mesh into pieces for a fracture: cells around seed points spread evenly through the
// solid, each the part of the solid nearer its own seed than any other (so every cell is convex, and
// the cells fill the solid without gaps). The outer faces keep the mesh's normals and texture
// coordinates; the cut faces are flat, textured by their position.
//
// The mesh is taken as a closed convex solid: the built-in box, sphere, capsule and cylinder are; a
// mesh that is not is cut as if it were (its cut faces then cover its hollows).

#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

struct FractureCell {
  /// The piece's surface, relative to `centre`.
  Mesh mesh;
  /// The corners of the piece (its convex hull), relative to `centre`.
  std::vector<Vector3> corners;
  /// Where the piece sits in the scaled mesh's frame.
  Vector3 centre;
  float volume = 0;
};

/// The mesh scaled by `scale` cut into up to `count` cells (fewer when some come out empty); the same
/// `seed` always gives the same cut. Empty when the mesh encloses no volume.
std::vector<FractureCell> CutIntoCells(const Mesh& source, Vector3 scale, int count, uint32_t seed);

/// The volume a closed mesh encloses (its faces wound as the renderer expects), scaled by `scale`.
float EnclosedVolume(const Mesh& mesh, Vector3 scale = {1, 1, 1});

}  // namespace engine
