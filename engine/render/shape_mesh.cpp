/*
 * Turns the numbers of a scene component into a mesh kept in a process-wide cache, and hands that
 * mesh to the renderer on the same object when the component awakes.
 */
#include "engine/render/shape_mesh.hpp"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/log.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/round_meshes.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/type_registry.hpp"

namespace engine {

namespace {
// Shape, then radius, inner radius and height in millimetres, then slices.
using ShapeKey = std::tuple<std::string, long, long, long, int>;
long Millimetres(float metres) { return std::lround(metres * 1000.0f); }
}  // namespace

const Mesh* ShapeMesh::Build() const {
  // Owns the meshes until the program ends, so the pointers given to renderers stay valid after
  // the component is gone.
  static std::map<ShapeKey, std::unique_ptr<Mesh>> built;
  if (shape != "roundSlab" && shape != "ringSlab") return nullptr;
  // Rounding to millimetres makes near-equal sizes share a mesh: radius 0.5001 and 0.5004 both
  // give 500, and the first one built serves both. The inner radius counts as 0 for a roundSlab,
  // which ignores it.
  ShapeKey key{shape, Millimetres(radius), Millimetres(shape == "ringSlab" ? innerRadius : 0), Millimetres(height),
               slices};
  auto& mesh = built[key];
  if (!mesh)
    mesh = std::make_unique<Mesh>(shape == "ringSlab" ? RingSlab(radius, innerRadius, height, slices)
                                                      : RoundSlab(radius, height, slices));
  return mesh.get();
}

void ShapeMesh::Awake() {
  auto* renderer = GetComponent<MeshRenderer>();
  const Mesh* mesh = Build();
  if (!mesh) {
    Log::ErrorF("ShapeMesh on \"{}\": unknown shape \"{}\"", gameObject().name, shape);
    return;
  }
  if (!renderer) {
    Log::ErrorF("ShapeMesh on \"{}\": no renderer to give the mesh to", gameObject().name);
    return;
  }
  renderer->SetMesh(mesh);
}

REGISTER_COMPONENT(ShapeMesh) {
  t.Field("shape", &ShapeMesh::shape);
  t.Field("radius", &ShapeMesh::radius);
  t.Field("innerRadius", &ShapeMesh::innerRadius);
  t.Field("height", &ShapeMesh::height);
  t.Field("slices", &ShapeMesh::slices);
}

}  // namespace engine
