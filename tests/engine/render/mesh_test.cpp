// Built-in primitives: their sizes, and the coarse stand-ins the shadow pass draws for the round ones.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/mesh.hpp"

using namespace engine;

namespace {

// Distance of a point outside the primitive's true surface (negative inside).
float OutsideSphere(Vector3 p) { return p.magnitude() - 0.5f; }
float OutsideCapsule(Vector3 p) {
  float y = std::clamp(p.y, -0.5f, 0.5f);
  return Vector3(p.x, p.y - y, p.z).magnitude() - 0.5f;
}
float OutsideCylinder(Vector3 p) {
  return std::max(std::sqrt(p.x * p.x + p.z * p.z) - 0.5f, std::fabs(p.y) - 1.0f);
}

TEST(Primitives, RoundOnesHaveAShadowStandInThatIsCheaperAndNeverLarger) {
  struct Case {
    const char* name;
    std::function<float(Vector3)> outside;
    Vector3 boundsMax;
  };
  const Case cases[] = {
      {"sphere", OutsideSphere, {0.5f, 0.5f, 0.5f}},
      {"capsule", OutsideCapsule, {0.5f, 1.0f, 0.5f}},
      {"cylinder", OutsideCylinder, {0.5f, 1.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    const Mesh* mesh = Mesh::Primitive(c.name);
    ASSERT_NE(mesh, nullptr) << c.name;
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR((&mesh->boundsMax.x)[axis], (&c.boundsMax.x)[axis], 1e-4f) << c.name << " axis " << axis;
    for (const MeshVertex& v : mesh->vertices) ASSERT_NEAR(c.outside(v.position), 0.0f, 1e-4f) << c.name;

    const Mesh& caster = mesh->shadowCaster();
    ASSERT_NE(&caster, mesh) << c.name;
    EXPECT_LE(caster.triangleCount() * 3, mesh->triangleCount() * 2) << c.name << ": at most two thirds of the triangles";
    // A caster poking out of the drawn surface would shadow the lit side of its own object.
    for (const MeshVertex& v : caster.vertices) ASSERT_LE(c.outside(v.position), 1e-4f) << c.name;
  }
  const Mesh* box = Mesh::Primitive("box");
  EXPECT_EQ(&box->shadowCaster(), box) << "flat-sided shapes cast with themselves";
}

}  // namespace
