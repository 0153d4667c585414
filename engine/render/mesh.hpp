#pragma once
// Triangle meshes with smooth normals, and the built-in primitives, sized like every engine user expects:
// box 1 x 1 x 1, sphere 1 across, capsule 2 tall and 1 across (along Y), cylinder 2 tall and 1 across,
// plane 10 x 10 on XZ facing +Y, quad 1 x 1 on XY facing -Z (towards a default camera).

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

struct MeshVertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
};

class Mesh {
 public:
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Vector3 boundsMin, boundsMax;

  /// A shared built-in primitive by name ("box", "sphere", "capsule", "cylinder", "disc", "plane", "quad"), or
  /// null for an unknown name.
  static const Mesh* Primitive(std::string_view name);
  static Mesh Box();
  static Mesh Sphere(int slices = 24, int stacks = 16);
  static Mesh Capsule(int slices = 24, int capStacks = 8);
  static Mesh Cylinder(int slices = 24);
  /// A flat round face looking up, of diameter 1.
  static Mesh Disc(int slices = 24);
  static Mesh Plane(int divisions = 10);
  static Mesh Quad();

  void RecalculateBounds();
  size_t triangleCount() const { return indices.size() / 3; }
  /// A coarser mesh inside this one that the sun's shadow pass draws instead (the round primitives have
  /// one): the shadow map is too coarse to show the difference, and the software rasteriser pays for
  /// every vertex. Null = draw this mesh.
  const Mesh* shadowProxy = nullptr;
  const Mesh& shadowCaster() const { return shadowProxy ? *shadowProxy : *this; }

  // GPU copy, made on first draw by the renderer.
  mutable unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
  mutable unsigned glGeneration = 0;  // the GL context the copy belongs to
  // The outline's copy, made on first outlined draw: the same vertices with normals averaged over every
  // vertex at one position, so a box's shell stays closed at its corners.
  mutable unsigned outlineArray = 0, outlineNormalBuffer = 0;
  mutable unsigned outlineGeneration = 0;
};

}  // namespace engine
