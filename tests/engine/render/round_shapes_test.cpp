// Round floors, rings and the sky: the round meshes enclose what their sizes say and face the right
// way, the shape component hands the renderer one shared mesh per set of numbers, and the sky's
// colours run from straight down through the horizon to straight up.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/fracture_cells.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/round_meshes.hpp"
#include "engine/render/shape_mesh.hpp"
#include "engine/render/sky_gradient.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/world.hpp"

namespace engine {
namespace {

/// The area of a regular polygon of `slices` sides round a circle of radius r.
float PolygonArea(float r, int slices) { return 0.5f * slices * r * r * std::sin(2 * Mathf::PI / slices); }

// The enclosed volume carries a sign that depends on which way the triangles face, so one number
// checks both the size of a shape and its winding.
TEST(RoundMeshes, SlabsEncloseTheirVolumeFacingOutAndTheSkyFacesIn) {
  struct Case {
    const char* name;
    Mesh mesh;
    float volume;  // enclosed, negative when the faces look inwards
    Vector3 size;
  } cases[] = {
      {"a round slab", RoundSlab(10, 1, 96), PolygonArea(10, 96) * 1, {20, 1, 20}},
      {"a ring slab", RingSlab(17, 8, 0.5f, 64), (PolygonArea(17, 64) - PolygonArea(8, 64)) * 0.5f, {34, 0.5f, 34}},
      {"a sky", InsideSphere(100, 32, 24), 0, {200, 200, 200}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    float v = EnclosedVolume(c.mesh);
    // The sky's row holds 0 as a mark that it has no exact volume to compare with, which sends it
    // to the other branch.
    if (c.volume > 0) {
      EXPECT_NEAR(v, c.volume, 1e-3f * c.volume);
    } else {
      float sphere = 4.0f / 3 * Mathf::PI * 100 * 100 * 100;
      // Flat facets with their corners on the sphere lie inside it, so the mesh encloses a little
      // less than the true sphere. Three percent is allowed for that, and the sign must be
      // negative.
      EXPECT_LT(v, -0.97f * sphere) << "faces looking inwards enclose the sphere negatively";
    }
    Vector3 extent = c.mesh.boundsMax - c.mesh.boundsMin;
    // The width and depth get one percent of slack, since the corners of a many-sided outline need
    // not fall exactly on the axes. The height has no such excuse and is held to rounding error.
    EXPECT_NEAR(extent.x, c.size.x, 0.01f * c.size.x);
    EXPECT_NEAR(extent.y, c.size.y, 1e-4f);
    EXPECT_NEAR(extent.z, c.size.z, 0.01f * c.size.z);
    for (const MeshVertex& vtx : c.mesh.vertices) EXPECT_NEAR(vtx.normal.magnitude(), 1, 1e-4f);
  }
}

TEST(RoundMeshes, ARoundSlabIsRoundToWithinItsSlices) {
  Mesh m = RoundSlab(16, 1, 96);
  for (const MeshVertex& v : m.vertices) {
    float r = std::hypot(v.position.x, v.position.z);
    // Vertices on the axis, such as the middle of a cap, have no radius to check and are passed
    // over.
    if (r > 1e-4f) EXPECT_NEAR(r, 16, 1e-3f) << "every rim corner on the circle";
  }
}

TEST(ShapeMeshes, GiveTheirRendererOneSharedMeshPerSetOfNumbers) {
  Time::Reset();
  Log::SetConsole(false);
  World world;
  // Builds the object while inactive, so that the shape's numbers are all set before it wakes and
  // gives its renderer a mesh.
  auto make = [&](const char* shape, float radius) {
    GameObject* o = world.CreateObject("Floor");
    o->SetActive(false);
    auto* r = o->AddComponent<MeshRenderer>();
    auto* s = o->AddComponent<ShapeMesh>();
    s->shape = shape;
    s->radius = radius;
    s->innerRadius = 4;
    s->height = 1;
    s->slices = 48;
    o->SetActive(true);
    return r;
  };
  MeshRenderer* a = make("ringSlab", 9);
  MeshRenderer* b = make("ringSlab", 9);
  MeshRenderer* c = make("roundSlab", 9);
  MeshRenderer* d = make("cone", 9);
  // These compare mesh pointers, not contents: two equal copies would fail the check.
  EXPECT_EQ(a->mesh(), b->mesh()) << "the same numbers share one mesh";
  EXPECT_NE(a->mesh(), c->mesh());
  EXPECT_NEAR(c->mesh()->boundsMax.x, 9, 0.01f);
  // The slab is 1 high, so its volume equals the area of the ring: about 253.7 for the outer
  // polygon less 50.1 for the hole, or 203.6.
  EXPECT_NEAR(EnclosedVolume(*a->mesh()), PolygonArea(9, 48) - PolygonArea(4, 48), 0.01f);
  // No mesh was named for this renderer, so the box is simply what it starts out with.
  EXPECT_EQ(d->mesh(), Mesh::Primitive("box")) << "an unknown shape leaves the renderer as it was";
}

TEST(SkyGradients, RunFromStraightDownThroughTheHorizonToStraightUp) {
  SkyGradient sky;
  sky.zenith = {0.1f, 0.3f, 0.8f, 1};
  sky.horizon = {0.9f, 0.9f, 0.9f, 1};
  sky.nadir = {0.4f, 0.4f, 0.3f, 1};
  sky.haze = 0.1f;
  // Compares red, green and blue only; alpha is left out.
  auto near = [](Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f;
  };
  EXPECT_TRUE(near(sky.ColourAt(90), sky.zenith));
  EXPECT_TRUE(near(sky.ColourAt(-90), sky.nadir));
  EXPECT_TRUE(near(sky.ColourAt(0), sky.horizon));
  EXPECT_TRUE(near(sky.ColourAt(3), sky.horizon)) << "inside the haze the horizon's colour holds";
  EXPECT_FALSE(near(sky.ColourAt(20), sky.horizon)) << "and fades beyond it";
  // Red suits both directions because the horizon's 0.9 is above the zenith's 0.1 and the nadir's
  // 0.4, so it should fall whether looking up or down. Equal neighbours pass, as the colour holds
  // inside the haze.
  for (float sign : {1.0f, -1.0f}) {
    float last = sky.ColourAt(0).r;
    for (float e = 5; e <= 90; e += 5) {
      float r = sky.ColourAt(sign * e).r;
      EXPECT_LE(r, last + 1e-6f) << "steadily away from the horizon's colour, at " << sign * e;
      last = r;
    }
  }
}

TEST(SkyGradients, DressTheirRendererAsAnUnlitShadowlessInsideSphere) {
  Time::Reset();
  World world;
  GameObject* o = world.CreateObject("Sky");
  o->SetActive(false);
  auto* sky = o->AddComponent<SkyGradient>();
  // Set before the object is activated, since the sphere is made to this radius on waking. No
  // renderer is added by hand, so the one found below must come from the component.
  sky->radius = 300;
  o->SetActive(true);
  auto* r = o->GetComponent<MeshRenderer>();
  ASSERT_NE(r, nullptr) << "made when missing";
  EXPECT_NEAR(r->mesh()->boundsMax.y, 300, 0.5f);
  EXPECT_LT(EnclosedVolume(*r->mesh()), 0) << "seen from inside";
  const Material* look = r->sharedMaterial();
  ASSERT_NE(look, nullptr);
  EXPECT_TRUE(look->unlit);
  EXPECT_FALSE(r->castShadows);
  EXPECT_FALSE(r->receiveShadows);
  ASSERT_TRUE(look->mainTexture);
  const Texture& picture = *look->mainTexture;
  // The index moves on by one pixel for each row, which is right for a picture one pixel wide; in
  // a wider one it would walk along the first row instead.
  auto row = [&](int y) { return Color(picture.rgba[y * 4] / 255.0f, picture.rgba[y * 4 + 1] / 255.0f, picture.rgba[y * 4 + 2] / 255.0f); };
  Color bottom = row(0), top = row(picture.height - 1);
  // The colours were stored as bytes, so they come back slightly rounded; 0.02 is about five steps
  // of 255.
  EXPECT_NEAR(bottom.b, sky->nadir.b, 0.02f) << "the picture's first row is straight down";
  EXPECT_NEAR(top.b, sky->zenith.b, 0.02f);
}

}  // namespace
}  // namespace engine
